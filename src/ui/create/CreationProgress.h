#pragma once

#include "core/create/FitProgressMailbox.h"
#include "core/create/PuzzleFitter.h"

#include <QDialog>

#include <atomic>
#include <thread>

class QLabel;
class QPushButton;
class QTimer;

namespace gw {

class AppSettings;

// What a run of the fitting gives: how it went and the four best fits.
struct FitRun
{
    FitRunResult result;
    FitSlots fits;
};

// The "Building Puzzles" window: runs the fitting of a record into a shape
// on a worker thread (which runs the attempts on every core), shows the two
// progress lines with the attempts done (looked at 20 times a second), and
// closes by itself when the run returns. Abort (or Esc) stops the run once
// the attempts under way are done; the fits found so far are kept. The
// worker has its own copies of the record, the shape and the fits: nothing
// it touches is shared.
class CreationProgress : public QDialog
{
    Q_OBJECT

public:
    CreationProgress(AppSettings &settings, const PuzzleRecord &input, const ShapeRecord &shape,
        const FitOptions &options, QWidget *parent = nullptr);
    ~CreationProgress() override;

    // Fits `input` into `shape`: in this window when more than one attempt
    // is configured, directly otherwise. Beeps when a run in the window
    // completes without an abort.
    static FitRun runFitting(AppSettings &settings, const PuzzleRecord &input, const ShapeRecord &shape,
        const FitOptions &options, QWidget *parent = nullptr);

    const FitRunResult &result() const { return m_result; }
    // The fits found; read once the run returned.
    const FitSlots &fits() const { return m_fits; }
    FitSlots takeFits() { return std::move(m_fits); }
    bool running() const { return m_worker.joinable() && !m_done; }

    // Abort while running; OK closes the window once the run returned.
    void pressButton();

    // For tests.
    QPushButton *button() const { return m_button; }
    QString firstLine() const { return m_first; }
    QString secondLine() const { return m_second; }

protected:
    void reject() override;

private:
    void start();
    void poll();
    void finish();
    void showLines(const QString &first, const QString &second);

    AppSettings &m_settings;
    const PuzzleRecord m_input;
    const ShapeRecord m_shape;
    FitOptions m_options;
    FitSlots m_fits;
    FitProgressMailbox m_mailbox;
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_returned{false};
    std::thread m_worker;
    FitRunResult m_result;
    bool m_started = false;
    bool m_done = false;
    QString m_first;
    QString m_second;
    QLabel *m_lines = nullptr;
    QPushButton *m_button = nullptr;
    QTimer *m_poll = nullptr;
};

} // namespace gw
