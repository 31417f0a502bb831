#pragma once

#include "core/create/FitProgressMailbox.h"
#include "core/create/PuzzleFitter.h"

#include <QDialog>

#include <atomic>
#include <thread>

class QPushButton;
class QTimer;

namespace gw {

class PuzzleSession;

// The "Building Puzzles" window: runs the fitting of the session's current
// record into its shape on a worker thread (which runs the attempts on
// every core), shows the two progress lines with the attempts done (looked
// at 20 times a second), and closes by itself when the run returns. Abort
// (or Esc) stops the run once the attempts under way are done; the fits
// found so far stay in the session's slots.
class CreationProgress : public QDialog
{
    Q_OBJECT

public:
    CreationProgress(PuzzleSession &session, const FitOptions &options, QWidget *parent = nullptr);
    ~CreationProgress() override;

    // Runs the fitting for the session's current record and shape buffer
    // into its fit slots: in this window when more than one attempt is
    // configured, directly otherwise. Beeps when a run in the window
    // completes without an abort.
    static FitRunResult runFitting(PuzzleSession &session, const FitOptions &options, QWidget *parent = nullptr);

    const FitRunResult &result() const { return m_result; }
    bool running() const { return m_worker.joinable() && !m_done; }

    // Abort while running; OK closes the window once the run returned.
    void pressButton();

    // For tests.
    QPushButton *button() const { return m_button; }
    QString firstLine() const { return m_first; }
    QString secondLine() const { return m_second; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void reject() override;

private:
    void start();
    void poll();
    void finish();

    PuzzleSession &m_session;
    FitOptions m_options;
    FitProgressMailbox m_mailbox;
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_returned{false};
    std::thread m_worker;
    FitRunResult m_result;
    bool m_started = false;
    bool m_done = false;
    QString m_first;
    QString m_second;
    QPushButton *m_button = nullptr;
    QTimer *m_poll = nullptr;
};

} // namespace gw
