#include "ui/create/CreationProgress.h"
#include "ui/common/HelpPages.h"

#include "core/config/AppSettings.h"
#include "ui/common/WindowStateKeeper.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace gw {

namespace {

// How often the window looks at the run: 20 times a second.
constexpr int PollInterval = 50;

} // namespace

CreationProgress::CreationProgress(AppSettings &settings, const PuzzleRecord &input, const ShapeRecord &shape,
    const FitOptions &options, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_input(input)
    , m_shape(shape)
    , m_options(options)
{
    setObjectName(QStringLiteral("frmCreationAttempts"));
    HelpPages::setTopic(this, HelpTopic::CreatedPuzzle);
    setWindowTitle(tr("Building Puzzles"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setModal(true);

    // The two progress lines in bold, centred; wide enough for the usual
    // second line, so that the window keeps its size while the run goes on.
    m_lines = new QLabel(this);
    QFont bold = m_lines->font();
    bold.setBold(true);
    m_lines->setFont(bold);
    m_lines->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lines->setMinimumWidth(
        QFontMetrics(bold).horizontalAdvance(QStringLiteral("Best fit so far: 000 words, 000 crossings")));
    m_lines->setMinimumHeight(2 * QFontMetrics(bold).lineSpacing());

    m_button = new QPushButton(tr("&Abort"), this);
    m_button->setDefault(true);
    connect(m_button, &QPushButton::clicked, this, &CreationProgress::pressButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lines, 1);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);

    m_poll = new QTimer(this);
    m_poll->setInterval(PollInterval);
    connect(m_poll, &QTimer::timeout, this, &CreationProgress::poll);
    WindowStateKeeper::keep(m_settings, this).afterRestoring([this] {
        m_abort = false;
        // Started once the window is on the screen and its events run.
        QTimer::singleShot(0, this, &CreationProgress::start);
    });
}

CreationProgress::~CreationProgress()
{
    m_abort = true;
    if (m_worker.joinable())
        m_worker.join();
}

FitRun CreationProgress::runFitting(AppSettings &settings, const PuzzleRecord &input, const ShapeRecord &shape,
    const FitOptions &options, QWidget *parent)
{
    FitRun run;
    // A single attempt is over at once; a search takes its time, shown.
    if (options.attempts <= 1 && !options.searches()) {
        run.result = PuzzleFitter::generateFits(input, shape, options, run.fits);
        return run;
    }
    CreationProgress window(settings, input, shape, options, parent);
    window.exec();
    run.result = window.result();
    run.fits = window.takeFits();
    return run;
}

void CreationProgress::start()
{
    if (m_started)
        return;
    m_started = true;
    m_poll->start();
    m_worker = std::thread([this] {
        const FitProgress progress = m_mailbox.progress(&m_abort);
        m_result = PuzzleFitter::generateFits(m_input, m_shape, m_options, m_fits, &progress);
        m_returned = true;
    });
}

void CreationProgress::poll()
{
    if (const auto report = m_mailbox.take()) {
        showLines(report->firstLine, report->secondLine);
    }
    if (m_returned && !m_done)
        finish();
}

void CreationProgress::finish()
{
    m_worker.join();
    m_poll->stop();
    m_done = true;
    if (const auto report = m_mailbox.take()) {
        showLines(report->firstLine, report->secondLine);
    }
    if (!m_result.aborted)
        QApplication::beep();
    m_button->setText(tr("OK"));
    setResult(QDialog::Accepted);
    // Closes once the events already waiting are handled.
    QMetaObject::invokeMethod(
        this, [this] { accept(); }, Qt::QueuedConnection);
}

void CreationProgress::pressButton()
{
    if (m_done)
        accept();
    else
        m_abort = true;
}

void CreationProgress::reject()
{
    // Esc presses the button; the title bar has no close box.
    pressButton();
}

void CreationProgress::showLines(const QString &first, const QString &second)
{
    m_first = first;
    m_second = second;
    m_lines->setText(first + QLatin1Char('\n') + second);
}

} // namespace gw
