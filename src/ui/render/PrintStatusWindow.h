#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace gw {

class AppSettings;
class DocumentWriter;
class PrintJob;

// "Report Status Screen": runs a print job's page through the document
// writer once it is shown, then shows the job's warnings (on its first run
// only) and closes. A job aborted on the printer leaves it open with an OK
// button.
//
//   if (PrintStatusWindow::run(settings, writer, job, this)) ... // the page is ready
class PrintStatusWindow : public QDialog
{
    Q_OBJECT

public:
    PrintStatusWindow(AppSettings &settings, DocumentWriter &writer, PrintJob &job, QWidget *parent = nullptr);

    // True when the job ran to its end.
    static bool run(AppSettings &settings, DocumentWriter &writer, PrintJob &job, QWidget *parent = nullptr);

    QString statusText() const;

private:
    void runJob();
    void pressButton();

    AppSettings &m_settings;
    DocumentWriter &m_writer;
    PrintJob &m_job;
    QLabel *m_status = nullptr;
    QPushButton *m_button = nullptr;
    bool m_finished = false;
};

} // namespace gw
