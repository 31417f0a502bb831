#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QPlainTextEdit;

namespace gw {

// "Program Information": the diagnostics window opened by the main window's
// hidden hot key. It shows the program, where its settings and crash
// reports go and a few variables, saves all of it as text and can crash
// the program on purpose to try the crash reports.
class ProgramInformationWindow : public QDialog
{
    Q_OBJECT

public:
    using Values = QList<QPair<QString, QString>>;
    struct Facts
    {
        QString productName = QStringLiteral("Gridwright");
        QString programVersion; // name and version
        QString programFolder;
        QString settingsLocation;
        QString systemName;
        int reportNumber = 1;
        QString crashFolder;
        QString trace;
        Values otherVariables; // "Number of Uses", the printers, the scale
        Values folders; // the system folders by their names
        QStringList printers;
        int currentPrinter = 0; // 1-based; 0 when none
    };

    explicit ProgramInformationWindow(Facts facts, QWidget *parent = nullptr);
    ~ProgramInformationWindow() override;

    // The one window open, if any.
    static ProgramInformationWindow *openWindow();

    // Everything as the saved text file has it (CR LF line ends).
    static QString text(const Facts &facts);
    // Asks for a file and saves the text; true when saved.
    bool save();
    // Shows the variables of a list: 0 other flags, 1 system folders,
    // 2 printers.
    void showVariables(int list);
    QString variablesText() const;

    // What "Generate Crash" does; tests replace it.
    std::function<void()> generateCrash;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Facts m_facts;
    QComboBox *m_variableList = nullptr;
    QPlainTextEdit *m_variables = nullptr;
};

} // namespace gw
