#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <QStringList>

class QWidget;

namespace gw {

// Every help page the program opens. A window names its page with
// HelpPages::setTopic, never with a keyword of its own, so this list is all
// the pages the program can ask for and the shipped pages are checked
// against it.
enum class HelpTopic {
    Contents,
    MainWindow,
    Tutorial,
    CreatingAPuzzle,
    CreatedPuzzle,
    ManuallyAddWords,
    ImportWords,
    ExportWords,
    ImportPuzzles,
    ExportPuzzles,
    ShapeChooser,
    ShapeEditor,
    PageLayout,
    PageCreator,
    Printing,
    PuzzlePreview,
    PlayablePage,
    PrintablePage,
    Templates,
    Dictionary,
    Thesaurus,
    AddToDictionary,
    PrefAppearance,
    PrefFileSystem,
    PrefGraphics,
    PrefKeyboard,
    PrefLanguage,
    PrefPuzzleOptions,
    PrefPuzzlePlayer,
    PrefStartup,
};

// Help is a folder "help" beside the program with one HTML page per help
// keyword; a window's keyword is its "helpKeyword" property.
class HelpPages
{
    Q_DECLARE_TR_FUNCTIONS(HelpPages)

public:
    // The keyword of the help contents.
    static const QString Contents;

    // The keyword of a topic, as the window asks for it.
    static QString keyword(HelpTopic topic);
    // The keywords of every topic, in the order of HelpTopic.
    static QStringList allKeywords();
    // Makes `topic` the help page of a window (or of a page of one).
    static void setTopic(QWidget *widget, HelpTopic topic);

    // The page of a keyword: "Contents.htm" for none, the keyword itself when
    // it names a page, else keyword + ".htm"; found without regard to case.
    static QString pagePath(const QString &programFolder, const QString &keyword);
    // Opens the page in the browser, or reports the missing page.
    static void show(QWidget *parent, const QString &programFolder, const QString &keyword);
    // The keyword of the window a widget sits in: the nearest "helpKeyword"
    // property from the widget up.
    static QString keywordOf(const QWidget *widget);
};

// F1 without modifiers, pressed in any window of the application, opens the
// help page of that window's keyword. Installed on the application.
class HelpKey : public QObject
{
    Q_OBJECT

public:
    HelpKey(QString programFolder, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_programFolder;
};

} // namespace gw
