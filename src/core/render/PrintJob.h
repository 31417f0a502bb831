#pragma once

#include "core/config/Settings.h"
#include "core/puzzle/PuzzleRecord.h"
#include "core/render/PageCanvas.h"
#include "core/render/PageResult.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

namespace gw {

class DocumentWriter;

// What a print job prints and how: the "Reports" settings group, which the
// print options edit.
using PrintOptions = Settings::Reports;

// A font the print options may change for one print: a layout object's text
// font, or the grid's number font, with the text its menu item shows.
struct PrintFontEntry
{
    int slot = 0;
    bool numberFont = false;
    QString label;
};

// One print job of a puzzle: the record, the options, the header labels and
// the partial-answer choice, wired once. Every output (preview, printer,
// picture files, SVG and PDF) runs the same two steps on its own canvas:
// the layout step measures and decides (PageLayouter), the painter draws
// the result (PagePainter).
class PrintJob
{
public:
    explicit PrintJob(const PuzzleRecord &record, const PrintOptions &options = {});

    // A job as the print options set it up: the settings' options (the
    // answer key is chosen for each print and is off here), word
    // separators, data folder and header labels, then the labels, "Use
    // Boxes" and "Box Color" the puzzle's layout overrides.
    static PrintJob fromSettings(const PuzzleRecord &record, const Settings &settings);
    // A job with the given options and what the puzzle's layout sets: the
    // header labels ("Across" and "Down" unless its header objects say
    // otherwise), "Use Boxes" and "Box Color" (for the command line, which
    // has no print options).
    static PrintJob fromLayout(const PuzzleRecord &record, const PrintOptions &options = {});

    const PuzzleRecord &record() const { return m_record; }
    PuzzleRecord &record() { return m_record; }

    PrintOptions options;
    QString acrossLabel = QStringLiteral("Across");
    QString downLabel = QStringLiteral("Down");
    std::array<bool, 200> partialSelection{}; // per word entry, index 0 = entry 1
    QByteArray wordSeparators; // the separator characters (8-bit) shown in the grid
    QString pictureFolder; // where pictures missing at their path are looked for
    // The puzzle on the first page and its answer key on the next, in one
    // print (the display picture shows the first page).
    bool keyOnNextPage = false;

    // What a print of this job holds, for the preview to say: "Answer
    // Key", "Puzzle and Answer Key", or empty for the puzzle alone.
    QString contentsName() const;

    // The header labels of a job: the given labels, overridden by the texts
    // of the layout's Across Header, Down Header and Combined Clues objects
    // (split at the first ":"; without one the whole text is the down
    // label), each up to 25 characters.
    void takeLabels(const QString &acrossDefault, const QString &downDefault);
    // "Use Boxes" and "Box Color" from the puzzle object: boxes unless it is
    // a skeleton (transparent), in its fill colour.
    void takeBoxes();
    // The fonts of a layout the print options offer, in object order: the
    // grid's answer and clue number fonts, and the text font of every
    // object that prints text ("Title Font"), at most 20.
    static std::vector<PrintFontEntry> fontEntries(const PageLayout &layout);
    // The separator characters of the puzzle options' word separators.
    static QByteArray separatorsOf(const Settings::PuzzleOptions &puzzleOptions);

    // The job's handlers: page set-up and pictures; lay out and paint the
    // page; the end (warnings are shown once per job).
    void beginJob(PageCanvas &canvas);
    void drawPage(PageCanvas &canvas, int page = 1);
    void endJob();
    // Sets the writer's handlers to this job's (the job must outlive it).
    void attachTo(DocumentWriter &writer);

    // The result of the last page drawn.
    const PageResult &result() const { return m_result; }
    bool warnedOnce() const { return m_warnedOnce; }
    void setWarnedOnce(bool on) { m_warnedOnce = on; }

private:
    PuzzleRecord m_record;
    PageResult m_result;
    bool m_warnedOnce = false;
};

} // namespace gw
