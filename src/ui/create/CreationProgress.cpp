#include "ui/create/CreationProgress.h"
#include "ui/common/HelpPages.h"

#include "core/config/AppSettings.h"
#include "ui/common/WindowState.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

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
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setFixedSize(323, 106);
    setModal(true);

    m_button = new QPushButton(tr("&Abort"), this);
    m_button->setObjectName(QStringLiteral("btnAbort"));
    m_button->setGeometry(124, 68, 75, 25);
    m_button->setDefault(true);
    connect(m_button, &QPushButton::clicked, this, &CreationProgress::pressButton);

    m_poll = new QTimer(this);
    m_poll->setInterval(PollInterval);
    connect(m_poll, &QTimer::timeout, this, &CreationProgress::poll);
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

void CreationProgress::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    WindowState(m_settings, this).restore();
    m_abort = false;
    // Started once the window is on the screen and its events run.
    QTimer::singleShot(0, this, &CreationProgress::start);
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
        m_first = report->firstLine;
        m_second = report->secondLine;
        update();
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
        m_first = report->firstLine;
        m_second = report->secondLine;
        update();
    }
    if (!m_result.aborted)
        QApplication::beep();
    m_button->setText(tr("OK"));
    setResult(QDialog::Accepted);
    WindowState(m_settings, this).save();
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

void CreationProgress::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    const int lineHeight = QFontMetrics(bold).boundingRect(QStringLiteral("W")).height();
    const QFontMetrics metrics(bold);
    const auto line = [&](const QString &text, int top) {
        painter.drawText(QRect(0, top, width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop, text);
    };
    line(m_first, 20);
    line(m_second, 20 + lineHeight);
}

} // namespace gw
