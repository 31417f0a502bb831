/*
 * Maps each HelpTopic to a help keyword through a table indexed by the enum, and turns a keyword
 * into a page in the "help" folder beside the program. Windows record their keyword in a property
 * through setTopic. keywordOf finds it by walking up the parents, and HelpKey, installed as an
 * event filter, uses it to open the page on F1. show checks that the page exists and is readable
 * before handing it to the desktop's browser, and each failure names the file and folder.
 */
#include "ui/common/HelpPages.h"

#include "ui/common/UiServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QUrl>
#include <QWidget>

#include <iterator>

namespace gw {

namespace {

// The keywords by topic, in the order of HelpTopic. A keyword names a page
// of the help folder: itself when it holds ".htm", else keyword + ".htm".
constexpr const char *kKeywords[] = {
    "contents", // Contents.htm
    "main_window",
    "Tutorials_Introduction",
    "Creating_a_Puzzle",
    "created_puzzle",
    "manually_add_words",
    "importing_puzzle_words_and_clues",
    "Export_Puzzle_Words_and_Clues",
    "import_puzzles",
    "export_puzzles",
    "puzzle_shape_editor",
    "puzzle_shape_design",
    "page_layout",
    "page_creator",
    "Printing",
    "Puzzle_Preview",
    "Create_Playable_Puzzle_Page",
    "Create_Printable_Puzzle_Page",
    "Templates",
    "dictionary",
    "thesaurus",
    "add_to_dictionary",
    "Colors",
    "IDH_Topic170",
    "Graphics_Options",
    "PrefInternational_Characters",
    "Dictionary_Type",
    "Clue_Headers",
    "IDH_Topic230.htm",
    "IDH_Topic320.htm",
};
// Ties the table length to the last enum value, so a topic added without a keyword, or the
// reverse, fails to compile; this holds only while PrefStartup stays last.
static_assert(std::size(kKeywords) == std::size_t(HelpTopic::PrefStartup) + 1, "a keyword for every topic");

} // namespace

const QString HelpPages::Contents = HelpPages::keyword(HelpTopic::Contents);

// There is no range check: the topic must be one of the enum's values.
QString HelpPages::keyword(HelpTopic topic) { return QString::fromLatin1(kKeywords[std::size_t(topic)]); }

QStringList HelpPages::allKeywords()
{
    QStringList keywords;
    for (const char *k : kKeywords)
        keywords << QString::fromLatin1(k);
    return keywords;
}

void HelpPages::setTopic(QWidget *widget, HelpTopic topic) { widget->setProperty("helpKeyword", keyword(topic)); }

QString HelpPages::pagePath(const QString &programFolder, const QString &keyword)
{
    // For example, "page_layout" becomes "page_layout.htm", a keyword already holding ".htm" is
    // used as is, and an empty keyword gives "Contents.htm".
    const QString page = keyword.isEmpty()        ? QStringLiteral("Contents.htm")
        : keyword.contains(QLatin1String(".htm")) ? keyword
                                                  : keyword + QStringLiteral(".htm");
    const QDir help(QDir(programFolder).filePath(QStringLiteral("help")));
    // Scanning the folder finds a page whose letter case differs from the keyword on
    // case-sensitive file systems. With no match, the expected path is still returned, so show can
    // report it as missing.
    for (const QString &name : help.entryList(QDir::Files)) {
        if (name.compare(page, Qt::CaseInsensitive) == 0)
            return help.filePath(name);
    }
    return help.filePath(page);
}

void HelpPages::show(QWidget *parent, const QString &programFolder, const QString &keyword)
{
    const QString path = pagePath(programFolder, keyword);
    const QFileInfo page(path);
    const QString name = page.fileName();
    const QString folder = QDir::toNativeSeparators(page.absolutePath());
    const QString cannot = QStringLiteral("\r\n") + tr("Help cannot be displayed.");
    if (!page.exists()) {
        UiServices::show(parent, tr("Help Error"),
            tr("Could not locate the file \"%1\" in the folder \"%2\".").arg(name, folder) + cannot,
            MessageIcon::Error);
        return;
    }
    // Opening the file only proves it is readable. The file closes at the end of the if statement,
    // and the browser opens it by URL.
    if (QFile file(path); !file.open(QIODevice::ReadOnly)) {
        UiServices::show(parent, tr("Help Error"),
            tr("Could not read the file \"%1\" in the folder \"%2\": %3").arg(name, folder, file.errorString())
                + cannot,
            MessageIcon::Error);
        return;
    }
    if (!UiServices::instance().openUrl(QUrl::fromLocalFile(path)))
        UiServices::show(parent, tr("Help Error"),
            tr("No program to show web pages could be started for the file \"%1\" in the folder \"%2\".")
                    .arg(name, folder)
                + cannot,
            MessageIcon::Error);
}

QString HelpPages::keywordOf(const QWidget *widget)
{
    // The nearest keyword wins, so a page with its own topic inside a window overrides the
    // window's keyword.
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
            // Returning true consumes the key, so the focused widget never sees it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace gw
