/*
 * Implements the shared helpers of UiServices and QtUiServices, which shows real Qt dialogs.
 * instance returns the services set with install, or a built-in QtUiServices when none are set, so
 * other services can be swapped in. Filters arrive as "description|patterns" pairs, and qtFilter
 * turns them into Qt's ";;" list. nameFilterFor and filterExtension map a file name or a chosen
 * filter back to an extension, which withDefaultExtension adds to names that have none. The font
 * helpers keep a stored family name when the dialog shows a different, resolved family.
 */
#include "ui/common/UiServices.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QUrl>

namespace gw {

namespace {
// Not owned here; install(nullptr) goes back to the built-in services.
UiServices *g_installed = nullptr;
}

UiServices &UiServices::instance()
{
    // Created on the first call and used whenever nothing is installed.
    static QtUiServices real;
    return g_installed ? *g_installed : real;
}

void UiServices::install(UiServices *services) { g_installed = services; }

QString UiServices::qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Steps over description and pattern pairs; an odd last part with no patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // The patterns in both letter cases: file names on Linux are case
        // sensitive, the extensions of the program's files are not meant to be.
        QStringList patterns;
        for (const QString &p : parts[i + 1].split(QLatin1Char(';'))) {
            patterns << p.toLower();
            if (p.toUpper() != p.toLower())
                patterns << p.toUpper();
        }
        // Covers a pattern that the input already gives in both letter cases.
        patterns.removeDuplicates();
        const qsizetype open = description.indexOf(QLatin1Char('('));
        if (open >= 0)
            description = description.left(open).trimmed();
        // For example, "Puzzle Collections (*.gw3)|*.gw3" becomes "Puzzle Collections (*.gw3
        // *.GW3)".
        out << QStringLiteral("%1 (%2)").arg(description, patterns.join(u' '));
    }
    return out.join(QStringLiteral(";;"));
}

QString UiServices::withDefaultExtension(const QString &file, const QString &extension)
{
    // A name that already has a suffix keeps it even when it differs, so "a.txt" stays "a.txt".
    // "a" with "gw3" or ".gw3" becomes "a.gw3".
    if (file.isEmpty() || extension.isEmpty() || !QFileInfo(file).suffix().isEmpty())
        return file;
    QString ext = extension;
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return file + QLatin1Char('.') + ext;
}

QString UiServices::filterExtension(const QString &nameFilter)
{
    // Takes the first "*.ext" in the filter, lower-cased; a filter holding only "*" or "*.*" gives
    // an empty string.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch m = pattern.match(nameFilter);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

QString UiServices::nameFilterFor(const QString &qtFilters, const QString &file)
{
    // A name without a suffix selects no filter, which leaves the dialog on its first filter.
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix.isEmpty())
        return {};
    for (const QString &nameFilter : qtFilters.split(QStringLiteral(";;"))) {
        if (filterExtension(nameFilter) == suffix)
            return nameFilter;
    }
    return {};
}

MessageAnswer QtUiServices::message(QWidget *parent, const MessageRequest &r)
{
    QMessageBox box(parent);
    box.setWindowTitle(r.caption);
    // Stored texts break lines with \r\n; the box gets plain newlines instead.
    box.setText(QString(r.text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    switch (r.icon) {
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    default:
        break;
    }
    switch (r.buttons) {
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        // Any other result maps to Ok.
        return MessageAnswer::Ok;
    }
}

std::optional<QString> QtUiServices::fileDialog(QWidget *parent, const FileDialogRequest &r)
{
    QFileDialog dialog(parent, r.title, r.initialFile, qtFilter(r.filter));
    dialog.setAcceptMode(r.mode == FileDialogRequest::Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving allows a new name, while opening accepts only an existing file.
    dialog.setFileMode(r.mode == FileDialogRequest::Mode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!r.defaultExtension.isEmpty())
        dialog.setDefaultSuffix(QString(r.defaultExtension).remove(QLatin1Char('.')));
    if (!r.promptOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!r.initialFile.isEmpty()) {
        // Selects the filter that matches the initial file's extension, so the file is not hidden
        // behind the first filter.
        if (const QString kind = nameFilterFor(qtFilter(r.filter), r.initialFile); !kind.isEmpty())
            dialog.selectNameFilter(kind);
        dialog.selectFile(r.initialFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().first();
    // The extension comes from the filter the user picked, or else from the request's default, and
    // is added only when the name has no suffix.
    if (r.extensionFromFilter)
        return withDefaultExtension(chosen, filterExtension(dialog.selectedNameFilter()));
    return withDefaultExtension(chosen, r.defaultExtension);
}

std::optional<QString> QtUiServices::folderDialog(QWidget *parent, const QString &title, const QString &initial)
{
    const QString chosen = QFileDialog::getExistingDirectory(parent, title, initial);
    // An empty result means the dialog was cancelled.
    return chosen.isEmpty() ? std::nullopt : std::optional<QString>(QDir::toNativeSeparators(chosen));
}

std::optional<QColor> QtUiServices::colorDialog(QWidget *parent, const QColor &initial)
{
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // getColor returns an invalid colour when cancelled.
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

std::optional<QFont> QtUiServices::fontDialog(QWidget *parent, const QFont &initial)
{
    const auto preset = fontDialogPreset(initial);
    QFontDialog dialog(preset, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return fontDialogResult(initial, preset, dialog.selectedFont());
}

QFont UiServices::fontDialogPreset(const QFont &stored)
{
    // A stored name the font list does not hold ("Arial", "Calibri": names
    // the system maps to a family of its own) would leave the dialog on
    // its first family, in its normal style: the dialog opens on the family
    // the name is drawn with instead, the styles kept.
    QFont preset = stored;
    if (!QFontDatabase::families().contains(stored.family())) {
        const QString resolved = QFontInfo(stored).family();
        if (!resolved.isEmpty())
            preset.setFamily(resolved);
    }
    return preset;
}

QFont UiServices::fontDialogResult(const QFont &stored, const QFont &preset, const QFont &chosen)
{
    // The family left as it was keeps the stored name, so that the
    // setting is the same after OK without a change.
    QFont out = chosen;
    // For example, a stored "Arial" opens as its resolved family; keeping that family stores
    // "Arial" again, and any other family is stored as chosen.
    if (chosen.family() == preset.family())
        out.setFamily(stored.family());
    return out;
}

bool QtUiServices::pageSetupDialog(QWidget *parent, QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtUiServices::printDialog(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    // Offers printing to a file in the dialog.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

bool QtUiServices::openUrl(const QUrl &url) { return QDesktopServices::openUrl(url); }

} // namespace gw
