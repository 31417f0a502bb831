#include "ui/common/HelpPages.h"

#include "ui/common/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>
#include <QWidget>

namespace gw {

const QString HelpPages::Contents = QStringLiteral("contents");

QString HelpPages::pagePath(const QString &programFolder, const QString &keyword)
{
    const QString page = keyword.isEmpty()        ? QStringLiteral("Contents.htm")
        : keyword.contains(QLatin1String(".htm")) ? keyword
                                                  : keyword + QStringLiteral(".htm");
    const QDir help(QDir(programFolder).filePath(QStringLiteral("help")));
    for (const QString &name : help.entryList(QDir::Files)) {
        if (name.compare(page, Qt::CaseInsensitive) == 0)
            return help.filePath(name);
    }
    return help.filePath(page);
}

void HelpPages::show(QWidget *parent, const QString &programFolder, const QString &keyword)
{
    const QString path = pagePath(programFolder, keyword);
    if (!QFileInfo::exists(path)) {
        UiServices::show(parent, tr("Help Error"),
            tr("Could not locate the file, \"%1(%2).\"\r\nHelp cannot be displayed.")
                .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(path)),
            MessageIcon::Error);
        return;
    }
    UiServices::instance().openUrl(QUrl::fromLocalFile(path));
}

QString HelpPages::keywordOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        QString keyword = w->property("helpKeyword").toString();
        if (!keyword.isEmpty())
            return keyword;
    }
    return QString();
}

HelpKey::HelpKey(QString programFolder, QObject *parent)
    : QObject(parent)
    , m_programFolder(std::move(programFolder))
{
}

bool HelpKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        // A window with a help key of its own ("ownHelpKey") handles F1 itself.
        if (widget && key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier
            && !widget->window()->property("ownHelpKey").toBool()) {
            HelpPages::show(widget->window(), m_programFolder, HelpPages::keywordOf(widget));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace gw
