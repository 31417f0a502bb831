#pragma once

#include "core/config/Settings.h"
#include "ui/common/HelpPages.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QStackedWidget;
class QToolButton;

namespace gw {

class PrefStore;

// A spelling dictionary the user can choose: its name in the list and the
// language number the "Dictionary" setting stores.
struct DictionaryChoice
{
    QString name;
    int language = 0;
    // Whether the thesaurus list offers the language too, and what it says
    // beside it (a language that borrows another's thesaurus).
    bool hasThesaurus = false;
    QString thesaurusNote;
    friend bool operator==(const DictionaryChoice &, const DictionaryChoice &) = default;
};

// Every dictionary language the program knows, in list order.
QList<DictionaryChoice> allDictionaryLanguages();

// "Preferences": the user-facing settings on pages. The dialog edits copies
// of the values it is given; Apply and OK hand the edited values to the
// caller, which stores them; Cancel hands nothing back.
class PreferencesDialog : public QDialog
{
    Q_OBJECT

public:
    struct Options
    {
        Settings settings; // the values shown
        Settings defaults; // what "Reset Page" puts back
        QList<DictionaryChoice> dictionaries; // the installed ones
        bool showFonts = false; // the "Select Fonts" setting
        QString programFolder; // the sound folders' parent, with a trailing separator
        // Plays a sound file (the play buttons); none: the buttons stay off.
        std::function<void(const QString &file)> playSound;
        // Where the dialog keeps its position; none: not kept.
        PrefStore *positions = nullptr;
    };
    // Stores the edited values (Apply and OK).
    using Store = std::function<void(const Settings &edited)>;

    PreferencesDialog(Options options, Store store, QWidget *parent = nullptr);

    // The values of the controls over the values given.
    Settings edited() const;
    // Copies the fields this dialog edits from `edited` into `target`.
    static void copyEdited(const Settings &edited, Settings &target);

    // Pages by their list text.
    QStringList pageNames() const;
    void showPage(const QString &name);
    QString currentPage() const;
    void resetPage();
    void apply();

private:
    struct SoundRow
    {
        QComboBox *list = nullptr;
        QToolButton *play = nullptr;
    };

    QWidget *addPage(const QString &name, HelpTopic help);
    void buildAppearance();
    void buildFileSystem();
    void buildGraphics();
    void buildKeyboard();
    void buildLanguage();
    void buildPuzzleOptions();
    void buildPuzzlePlayer();
    void buildStartup();
    void load(const Settings &s);
    void loadAppearance(const Settings::Appearance &a);
    void loadFilePaths(const Settings::FilePaths &f);
    void loadPuzzleOptions(const Settings::PuzzleOptions &p);
    void loadPlayer(const Settings::PuzzlePlayer &p);
    void showColor(int index);
    void showFontSample(int index);
    void chooseColor(int index);
    void chooseFont(int index);
    void chooseFolder(QLineEdit *edit, const QString &title);
    void chooseTemplate(QLineEdit *edit, const QString &title);
    void playSound(int index);
    void updateEnabling();

    Options m_options;
    Store m_store;
    QListWidget *m_pageList = nullptr;
    QStackedWidget *m_pages = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_apply = nullptr;
    // Appearance.
    std::array<int, 7> m_colors{};
    std::array<QLabel *, 7> m_swatches{};
    std::array<FontSetting, 3> m_fonts{}; // label, edit, button
    std::array<QLabel *, 3> m_fontSamples{};
    QWidget *m_fontSection = nullptr;
    // File System.
    QLineEdit *m_crashFolder = nullptr;
    QLineEdit *m_dataFolder = nullptr;
    QLineEdit *m_playableTemplate = nullptr;
    QLineEdit *m_printableTemplate = nullptr;
    // Graphic Options.
    QSlider *m_jpegSlider = nullptr;
    QLineEdit *m_jpegEdit = nullptr;
    // Keyboard.
    std::array<QComboBox *, 12> m_intKeys{};
    // Language.
    QComboBox *m_dictionary = nullptr;
    QComboBox *m_thesaurus = nullptr;
    // Puzzle Options.
    QLineEdit *m_acrossLabel = nullptr;
    QLineEdit *m_downLabel = nullptr;
    std::array<QCheckBox *, 5> m_separators{}; // dash, slash, plus, star, user defined
    QLineEdit *m_separatorChar = nullptr;
    QLineEdit *m_attempts = nullptr;
    // Puzzle Player.
    QCheckBox *m_showSolve = nullptr;
    QCheckBox *m_showGiveUp = nullptr;
    QCheckBox *m_showTimer = nullptr;
    QCheckBox *m_disableSounds = nullptr;
    QCheckBox *m_skipFilled = nullptr;
    std::array<SoundRow, 4> m_sounds{};
    // Startup.
    QCheckBox *m_quickStart = nullptr;
};

} // namespace gw
