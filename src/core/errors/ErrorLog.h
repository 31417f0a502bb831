#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace gw {

// What the program knows about itself and the computer, read once at start
// and written at the head of every error log.
struct StartupFacts
{
    QString programPath; // the executable, full path
    QStringList arguments; // the command-line parameters, without the program
    QString versionText; // "5.0.0.1" and, when there is one, " [label]"
    QString systemVersion; // kernel type and version ("Linux 6.1.0-18-amd64")
    QString systemName; // the distribution's name ("Debian GNU/Linux 12 (bookworm)")
    qint64 totalMemoryKb = 0;
    qint64 availableMemoryKb = 0;

    static StartupFacts collect();
};

// Physical memory now available, in KB (0 when unknown).
qint64 availableMemoryKb();

// One unexpected error as the log describes it.
struct ErrorDetails
{
    QString className; // the exception's type, or the signal's name
    QString message;
    quintptr address = 0;
    QStringList stack; // one frame a line
};

// The error log: a text file in the error folder named after the program
// ("Error - gridwright.txt"), rewritten for every error. Everything here is
// best effort: a failure is only noted in the trace text.
class ErrorLog
{
public:
    // `exeFileName`: the program's file name with its extension, if any.
    // The folder starts as the temporary folder (the documents folder when
    // that is not writable).
    ErrorLog(StartupFacts facts, const QString &exeFileName, const QString &tempFolder,
        const QString &documentsFolder = QString());

    // "Error - " + the program's file name + ".txt".
    static QString fileNameFor(const QString &exeFileName);
    // True when a test file can be created in the folder.
    static bool isWritable(const QString &folder);

    // Creates the folder with its parents and uses it when it is writable;
    // otherwise the temporary folder, and the trace notes why (once, with
    // the system's reason).
    void setFolder(const QString &folder);
    QString folder() const { return m_folder; }
    QString logFile() const { return m_folder + fileNameFor(m_exeFileName); }
    QString tempFolder() const { return m_tempFolder; }

    const StartupFacts &facts() const { return m_facts; }
    // Parameters (exact or prefixes) that are not copied into the log.
    QStringList hiddenParameters;

    // Names of internal steps, carried along with a crash report.
    QString trace() const { return m_trace; }
    void addTrace(const QString &step);

    // The log's text, CR LF line ends.
    QByteArray format(const ErrorDetails &error, const QDateTime &now, qint64 availableNowKb) const;
    // Writes the log file anew; false (and a trace entry) on failure.
    bool write(const ErrorDetails &error);

private:
    bool hidden(const QString &argument) const;
    // Creates the folder with its parents; why it cannot hold the log, or
    // empty when it can.
    static QString folderProblem(const QString &folder);

    StartupFacts m_facts;
    QString m_exeFileName;
    QString m_tempFolder;
    QString m_folder;
    QString m_trace;
};

} // namespace gw
