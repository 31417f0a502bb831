#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QPrinter;
class QUrl;
class QWidget;

namespace gw {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct MessageRequest
{
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

struct FileDialogRequest
{
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title;
    QString filter; // "Description (*.EXT)|*.EXT|..." pairs
    QString defaultExtension; // appended when the chosen name has none
    QString initialFile;
    bool promptOverwrite = false;
    // A name typed without an extension gets the extension of the filter
    // chosen in the dialog ("page" with "PNG|*.png" chosen: "page.png").
    bool extensionFromFilter = false;
};

// Message boxes and file dialogs for every window, in one place, so that
// tests can install a scripted responder instead of real dialogs.
class UiServices
{
public:
    virtual ~UiServices() = default;
    virtual MessageAnswer message(QWidget *parent, const MessageRequest &request) = 0;
    // The chosen file, or nothing when cancelled.
    virtual std::optional<QString> fileDialog(QWidget *parent, const FileDialogRequest &request) = 0;

    // A folder chosen in the folder browser titled `title`, starting in
    // `initial`; nothing when cancelled.
    virtual std::optional<QString> folderDialog(QWidget *parent, const QString &title, const QString &initial) = 0;

    // A colour, or nothing when cancelled.
    virtual std::optional<QColor> colorDialog(QWidget *parent, const QColor &initial) = 0;
    // A font, or nothing when cancelled. The dialog opens on the family a
    // stored name is drawn with (fontDialogPreset) and gives back the
    // stored name when that family is kept (fontDialogResult).
    virtual std::optional<QFont> fontDialog(QWidget *parent, const QFont &initial) = 0;
    static QFont fontDialogPreset(const QFont &stored);
    static QFont fontDialogResult(const QFont &stored, const QFont &preset, const QFont &chosen);
    // The page set-up dialog on the printer; true when confirmed (the
    // printer then holds the choices).
    virtual bool pageSetupDialog(QWidget *parent, QPrinter &printer) = 0;
    // The print dialog on the printer (every printer of the system and
    // printing to a PDF file); true when confirmed.
    virtual bool printDialog(QWidget *parent, QPrinter &printer) = 0;
    // Opens a web page or a local file in the program the system chooses
    // (help pages, the quick start guide, the vendor's pages).
    virtual bool openUrl(const QUrl &url) = 0;

    // The services in use; Qt's dialogs unless another was installed.
    static UiServices &instance();
    static void install(UiServices *services);

    // Shorthands.
    static MessageAnswer show(QWidget *parent, const QString &caption, const QString &text,
        MessageIcon icon = MessageIcon::None, MessageButtons buttons = MessageButtons::Ok)
    {
        return instance().message(parent, {caption, text, icon, buttons});
    }

    // The Qt name filter of a "Description|*.EXT" filter, matching the
    // extension in either case, and the file name with the default
    // extension added when it has none.
    static QString qtFilter(const QString &filter);
    static QString withDefaultExtension(const QString &file, const QString &extension);
    // The extension of a Qt name filter's first pattern: "png" of
    // "PNG (*.png *.PNG)"; empty for "*.*".
    static QString filterExtension(const QString &nameFilter);
    // The name filter of `qtFilters` (";;"-separated) whose first pattern
    // has the file's extension, so that a dialog opens on the kind of file
    // it proposes; empty when none has.
    static QString nameFilterFor(const QString &qtFilters, const QString &file);
};

// The real dialogs: QMessageBox, QFileDialog, QColorDialog, QFontDialog,
// QPageSetupDialog, QPrintDialog; QDesktopServices for pages.
class QtUiServices : public UiServices
{
public:
    MessageAnswer message(QWidget *parent, const MessageRequest &request) override;
    std::optional<QString> fileDialog(QWidget *parent, const FileDialogRequest &request) override;
    std::optional<QString> folderDialog(QWidget *parent, const QString &title, const QString &initial) override;
    std::optional<QColor> colorDialog(QWidget *parent, const QColor &initial) override;
    std::optional<QFont> fontDialog(QWidget *parent, const QFont &initial) override;
    bool pageSetupDialog(QWidget *parent, QPrinter &printer) override;
    bool printDialog(QWidget *parent, QPrinter &printer) override;
    bool openUrl(const QUrl &url) override;
};

} // namespace gw
