#pragma once

#include "core/errors/BugReport.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace gw {

// The bug-report program's window: the user describes what happened and
// sees the whole report (program information, paths and the error log)
// before saving it as a file to attach to an email, or copying it.
class BugReportWindow : public QDialog
{
    Q_OBJECT

public:
    // `saveFolder`: where the save dialog starts.
    BugReportWindow(BugReport report, QString saveFolder, QWidget *parent = nullptr);

    QString reportText() const;
    void setDescription(const QString &text);
    // Asks for a file and saves the report; true when saved.
    bool saveReport();
    void copyReport();
    QString savedFile() const { return m_savedFile; }

    // What the report tells about the program and the computer.
    static QList<QPair<QString, QString>> programInformation(const QString &settingsLocation);

private:
    void updatePreview();

    BugReport m_report;
    QString m_saveFolder;
    QString m_savedFile;
    QPlainTextEdit *m_description = nullptr;
    QPlainTextEdit *m_preview = nullptr;
};

// The bug-report program's set-up window: what it was given and where
// reports go.
class BugReporterSetup : public QDialog
{
    Q_OBJECT

public:
    BugReporterSetup(const QString &productLabel, const QString &webAddress, QWidget *parent = nullptr);
};

} // namespace gw
