/*
 * Builds print jobs from the settings or from the puzzle's layout alone. Each page is driven
 * through PageLayouter and then PagePainter on whatever canvas is given, with the result kept in
 * m_result. beginJob starts the page into m_result and drawPage lays it out and paints it, so
 * beginJob must run before the first drawPage. When the key goes on the next page, page 2 is
 * rebuilt from scratch with answerKey forced on and then put back. attachTo hands these three
 * steps to a DocumentWriter.
 */
#include "core/render/PrintJob.h"

#include "core/render/DocumentWriter.h"
#include "core/render/PageLayouter.h"
#include "core/render/PagePainter.h"
#include "core/text/Cp1252.h"

#include <algorithm>

namespace gw {

// The job keeps its own copy of the record.
PrintJob::PrintJob(const PuzzleRecord &record, const PrintOptions &printOptions)
    : options(printOptions)
    , m_record(record)
{
}

PrintJob PrintJob::fromSettings(const PuzzleRecord &record, const Settings &settings)
{
    PrintJob job(record, settings.reports);
    // Never carried over from an earlier print: a solution is printed only
    // when asked for on this one.
    job.options.answerKey = false;
    job.wordSeparators = separatorsOf(settings.puzzleOptions);
    job.pictureFolder = settings.filePaths.puzzleFilesDir;
    // The layout's header texts override the settings' labels. takeBoxes runs after the options
    // are copied, so the puzzle object replaces the reports' boxes and colour.
    job.takeLabels(settings.puzzleOptions.acrossLabel, settings.puzzleOptions.downLabel);
    job.takeBoxes();
    return job;
}

// Unlike fromSettings, the answer key is left as passed in.
PrintJob PrintJob::fromLayout(const PuzzleRecord &record, const PrintOptions &options)
{
    PrintJob job(record, options);
    job.takeLabels(QStringLiteral("Across"), QStringLiteral("Down"));
    job.takeBoxes();
    return job;
}

// The characters come in a fixed order, so dash and star on gives "-*".
QByteArray PrintJob::separatorsOf(const Settings::PuzzleOptions &o)
{
    QByteArray separators;
    if (o.wordSepDash)
        separators += '-';
    if (o.wordSepSlash)
        separators += '/';
    if (o.wordSepPlus)
        separators += '+';
    if (o.wordSepStar)
        separators += '*';
    // Only the first character is used, encoded to one CP-1252 byte; an empty choice gives a
    // space.
    if (o.wordSepOther)
        separators += char(Cp1252::encodeChar(o.wordSepChar.isEmpty() ? QLatin1Char(' ') : o.wordSepChar.front()));
    return separators;
}

// Objects are scanned in slot order and a later header overrides an earlier one.
void PrintJob::takeLabels(const QString &acrossDefault, const QString &downDefault)
{
    const PageLayout layout = m_record.pageLayout();
    acrossLabel = acrossDefault.left(25);
    downLabel = downDefault.left(25);
    for (int slot = 1; slot <= layout.validObjectCount(); ++slot) {
        const LayoutObject o = layout.object(slot);
        if (o.kind() == ObjKind::AcrossHeader) {
            acrossLabel = o.text().left(25);
        } else if (o.kind() == ObjKind::DownHeader) {
            downLabel = o.text().left(25);
        } else if (o.kind() == ObjKind::CombinedClues) {
            // "Across:Down"; a text without a colon is the down label.
            const QString text = o.text();
            // For "Across:Down", colon is 6, so the across label is left(6) = "Across" and the
            // down label is mid(7) = "Down". Without a colon, indexOf gives -1, so the across
            // label is empty and mid(0) makes the whole text the down label.
            const qsizetype colon = text.indexOf(QLatin1Char(':'));
            acrossLabel = text.left(std::max<qsizetype>(colon, 0)).left(25);
            downLabel = text.mid(colon + 1).left(25);
        }
    }
}

// The last Puzzle object in slot order decides; with none, the options stay as they were.
void PrintJob::takeBoxes()
{
    const PageLayout layout = m_record.pageLayout();
    for (int slot = 1; slot <= layout.validObjectCount(); ++slot) {
        const LayoutObject o = layout.object(slot);
        if (o.kind() == ObjKind::Puzzle) {
            options.useBoxes = !o.transparent();
            options.boxColor = int(o.fillColor());
        }
    }
}

std::vector<PrintFontEntry> PrintJob::fontEntries(const PageLayout &layout)
{
    constexpr std::size_t MaxEntries = 20;
    std::vector<PrintFontEntry> out;
    // The 20-entry cap is checked again before a Puzzle's second entry, so a Puzzle at the limit
    // adds only its answer font.
    for (int slot = 1; slot <= layout.validObjectCount() && out.size() < MaxEntries; ++slot) {
        const LayoutObject o = layout.object(slot);
        switch (o.kind()) {
        case ObjKind::Puzzle:
            out.push_back({slot, false, QStringLiteral("Puzzle Answer Font")});
            if (out.size() < MaxEntries)
                out.push_back({slot, true, QStringLiteral("Puzzle Clue Numbers Font")});
            break;
        case ObjKind::Title:
        case ObjKind::DownHeader:
        case ObjKind::AcrossHeader:
        case ObjKind::DownClues:
        case ObjKind::AcrossClues:
        case ObjKind::WordList:
        case ObjKind::BonusQuestion:
        case ObjKind::CombinedClues:
        case ObjKind::Text:
            out.push_back({slot, false, o.name() + QStringLiteral(" Font")});
            break;
        default:
            break;
        }
    }
    return out;
}

void PrintJob::beginJob(PageCanvas &canvas) { m_result = PageLayouter(*this).beginPage(canvas); }

void PrintJob::drawPage(PageCanvas &canvas, int page)
{
    // m_result holds page 1 at this point, so the key page is started afresh. answerKey is put
    // back afterwards, so the job's setting is unchanged for the next print.
    if (keyOnNextPage && page >= 2) {
        // The key page: the same page laid out afresh with every letter.
        const bool answerKey = options.answerKey;
        options.answerKey = true;
        m_result = PageLayouter(*this).beginPage(canvas);
        PageLayouter(*this).layOut(canvas, m_result);
        PagePainter(m_record).paint(m_result, canvas);
        options.answerKey = answerKey;
        return;
    }
    PageLayouter(*this).layOut(canvas, m_result);
    PagePainter(m_record).paint(m_result, canvas);
}

QString PrintJob::contentsName() const
{
    if (keyOnNextPage)
        return QStringLiteral("Puzzle and Answer Key");
    return options.answerKey ? QStringLiteral("Answer Key") : QString();
}

// Stays set for later prints of this job unless setWarnedOnce clears it.
void PrintJob::endJob() { m_warnedOnce = true; }

void PrintJob::attachTo(DocumentWriter &writer)
{
    writer.onBeforePrint = [this](DocumentWriter &w) { beginJob(w); };
    writer.onPrintPage = [this](DocumentWriter &w, int page) { drawPage(w, page); };
    // The handlers capture this job, and the page count is 2 when the key follows.
    writer.setPageCount(keyOnNextPage ? 2 : 1);
    writer.onAfterPrint = [this](DocumentWriter &) { endJob(); };
}

} // namespace gw
