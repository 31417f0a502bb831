#include "core/create/PuzzleFitter.h"

#include "core/config/Settings.h"
#include "core/create/EntryOrder.h"
#include "core/create/FitRandom.h"
#include "core/io/ByteFields.h"
#include "core/text/Cp1252.h"
#include "core/text/FormatNumber.h"
#include "core/text/UpcaseLetter.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace gw {

FitOptions FitOptions::fromSettings(const Settings &settings, std::optional<std::uint64_t> seed)
{
    FitOptions options;
    options.attempts = settings.puzzleOptions.creationAttempts;
    options.shrink = settings.createOptions.shrink;
    options.quickBool = settings.createOptions.quickBool;
    options.placement = placementFromSetting(settings.createOptions.placement);
    if (options.placement == FitPlacement::Dense)
        options.seconds = searchTimeFromSetting(settings.createOptions.searchTime) / 1000.0;
    options.seed = seed;
    return options;
}

std::uint64_t FitRandom::clockSeed()
{
    return static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

namespace {

namespace F = PuzzleRecordFormat;

constexpr int N = 50; // the board's side
constexpr int Cells = 2500; // cells of the board
constexpr std::uint8_t Space = 0x20;
using Bits = std::uint64_t; // one bit per column (or row), bit 0 = column 1

constexpr Bits span(int length, int first) // bits first..first+length-1 (0-based)
{
    return length <= 0 ? 0 : ((length >= 64 ? ~Bits(0) : ((Bits(1) << length) - 1)) << first);
}

// The state of one entry position: which word and clue sit there (their
// index in the input record) and the per-entry fields, which move together
// in the sorts at the end of an attempt.
struct Entry
{
    int source = 0;
    std::int16_t startCell = 0;
    std::int16_t wordLength = 0;
    std::int16_t clueNumber = 0;
    std::uint8_t across = 0; // the stored byte: entries that stay unplaced keep theirs
    bool placed = false;
};

// Everything a run computes once from the input.
struct RunInput
{
    int n = 0;
    int width = 0;
    int height = 0;
    std::array<Entry, PuzzleRecord::MaxWords + 1> initial{}; // 1-based
    std::array<QByteArray, PuzzleRecord::MaxWords + 1> letters; // LetterString per position
    std::array<int, PuzzleRecord::MaxWords + 1> guard{}; // first earlier position with the same text
    // Each distinct letter of the words gets a small index; the attempt keeps
    // one bitmask per letter and row.
    std::array<int, 256> letterIndex{};
    int letterKinds = 0;
    std::array<std::vector<int>, PuzzleRecord::MaxWords + 1> letterIds; // per position, per letter
    std::array<Bits, N + 1> shapeRow{};
    std::array<Bits, N + 1> shapeCol{};
    // The board before the first word: a blank in the shape's squares, 0
    // outside them, as a finished grid holds them.
    std::array<std::uint8_t, Cells + 1> blank{};
};

// Bit c is set when any of the bits c..c+k-1 of m is: the starts whose
// k cells include a set bit.
constexpr Bits window(Bits m, int k)
{
    if (k <= 0)
        return 0;
    int w = 1;
    for (; 2 * w <= k; w *= 2)
        m |= m >> w;
    return k > w ? m | (m >> (k - w)) : m;
}

// What an attempt leaves behind: enough to write its record if it ranks
// among the four, kept apart from the attempt so that the attempt can go on
// to the next one while its fit waits for its turn to be ranked.
struct AttemptFit
{
    int attempt = 0; // its number in the run, from 1
    std::array<Entry, PuzzleRecord::MaxWords + 1> entries{};
    std::array<std::uint8_t, Cells + 1> grid{};
    int width = 0;
    int height = 0;
    int wordCount = 0;
    int acrossCount = 0;

    void store(int n, const PuzzleRecord &input, FitSlots::Slot &slot) const;
};

// A fit as the search keeps it: where each entry position lies, before
// the entries are ordered and numbered, and how it ranks.
struct Layout
{
    struct Place
    {
        std::int16_t start = 0;
        bool across = false;
        bool placed = false;
    };
    std::array<Place, PuzzleRecord::MaxWords + 1> at{}; // 1-based
    int words = 0;
    int crossings = 0;
    int boxArea = 0;
    std::uint64_t hash = 0; // of the places, to keep one copy of each fit (see snapshot)

    // More words, then more crossings, then a smaller box.
    bool betterThan(const Layout &other) const
    {
        if (words != other.words)
            return words > other.words;
        if (crossings != other.crossings)
            return crossings > other.crossings;
        return boxArea < other.boxArea;
    }
};

// When a search stops: at its deadline (a budget in time) or on an abort.
// A budget in steps never reads the clock.
struct SearchStop
{
    bool timed = false;
    std::chrono::steady_clock::time_point deadline;
    const FitProgress *progress = nullptr;

    bool reached() const
    {
        return (progress && progress->abortRequested()) || (timed && std::chrono::steady_clock::now() >= deadline);
    }
};

class Attempt
{
public:
    Attempt(const RunInput &in, const FitOptions &options)
        : m_in(in)
        , m_options(options)
    {
    }

    // Places the entries afresh, drawing from a stream of its own.
    void run(std::uint64_t seed);
    // The same without the finishing sort and shrink, for the search.
    void place(std::uint64_t seed);
    int placedCount() const { return m_wordCount; }
    void takeFit(AttemptFit &fit) const;

    // The search's side: the board as a layout, a layout back on the board
    // (and finished, for the fit slots), and a chain of improvements.
    void snapshot(Layout &layout) const;
    void restore(const Layout &layout);
    void finishLayout(const Layout &layout, AttemptFit &fit);
    // Large-neighbourhood search from `from`: take out one to three placed
    // words that block the most, put the words that are out back in where
    // they score best, keep the change when no word is lost. The best
    // layout met is left in `best`.
    void improve(const Layout &from, std::uint64_t seed, int moves, const SearchStop &stop, Layout &best);

private:
    void clearBoard();
    // Every entry that is out, wherever it now fits, pass after pass; only
    // starts near the changed squares are tried, since the board was full
    // before the change.
    void refill(std::vector<int> &order);
    void markChanged(int start, int length, bool across);
    bool connectedWithout(const std::vector<int> &removed);
    // Large-neighbourhood moves: placed words to take out, or an entry
    // that is out with a start and the placed words in its way there.
    struct Ejection
    {
        int entry = 0; // none
        int start = 0;
        bool across = false;
        std::vector<int> blockers;
    };
    Ejection ejectionFor(int u);
    void chooseRemoval(const std::vector<int> &placed, std::vector<int> &removed);
    int blocking(int j);
    int crossingsOf(int j) const;
    bool tryEntry(int j, bool across, int minCrossings, bool firstWord);
    // The first start in reading order where entry j crosses at least
    // `minCrossings` (1 or 2) letters, on a board that holds some.
    bool placeAcross(int j, int minCrossings);
    bool placeDown(int j, int minCrossings);
    // The first start in reading order, within the rows (across) or columns
    // (down) given, where entry j may go on the empty board.
    bool scanAcross(int j, int fromRow, int toRow);
    bool scanDown(int j, int fromColumn, int toColumn);
    // The candidate test for one start, along a row (across) or a column
    // (down) from place `first` of that line: the number of letters the word
    // would cross there, or -1 where it may not go.
    int crossingsOnLine(int j, const std::array<Bits, N + 2> &lines, const std::array<Bits, N + 1> &shapeLines,
        int line, int first, bool across) const;
    void placeClassic();
    void placeDense();
    // The best place for entry j in the grid as it is (score below 0: none).
    struct Place
    {
        int score = -1;
        int start = 0;
        bool across = false;
    };
    Place bestPlace(int j);
    // Places the entries of `order` that are out where each scores best,
    // pass after pass until a pass places nothing more; `placed(j, place)`
    // follows each placement.
    template <typename Placed> void placeWhileAnyFits(const std::vector<int> &order, Placed &&placed);
    void bestInDirection(int j, bool across, Place &best);
    void bestNearChanged(int j, bool across, Place &best);
    void offerPlace(int row, int column, int len, bool across, int crossings, Place &best);
    void write(int j, int start, bool across);
    bool m_firstWord = false; // the entry being tried is the attempt's first
    void finish();

    const RunInput &m_in;
    FitRandom m_random{0};
    const FitOptions &m_options;

    std::array<std::uint8_t, Cells + 1> m_grid{}; // 1-based
    std::array<Bits, N + 2> m_rows{}; // letters per row (rows 1..50), bit c-1
    std::array<Bits, N + 2> m_cols{}; // letters per column, bit r-1
    std::vector<Bits> m_letterRows; // [letter * (N + 2) + row], bit c-1
    std::vector<Bits> m_letterCols; // [letter * (N + 2) + column], bit r-1
    // Every start of an entry in one direction where the candidate test
    // passes, per line (row across, column down; bit = place along the line
    // - 1): crossing at least one letter, and at least two. Worked out for
    // the whole board at once, with one mask operation per line and letter,
    // and kept while the board does not change: an entry that fails with two
    // crossings is tried with one on the same board.
    struct Starts
    {
        std::array<Bits, N + 2> one{};
        std::array<Bits, N + 2> two{};
        int entry = 0;
        std::uint64_t version = ~std::uint64_t(0);
    };
    const Starts &starts(int j, bool across);
    std::array<Starts, 2> m_starts; // down, across
    // Starts whose cells cross a matching letter, per row, for the entry and
    // direction Dense is scoring.
    const Bits *hits(int j, bool across);
    std::array<Bits, N + 2> m_hits{};
    int m_hitsEntry = 0;
    bool m_hitsAcross = false;
    std::uint64_t m_hitsVersion = ~std::uint64_t(0);
    std::uint64_t m_version = 0; // changes with every word written
    std::array<Entry, PuzzleRecord::MaxWords + 1> m_entries{};
    // The across and the down entry through each cell (0: none).
    std::array<std::uint8_t, Cells + 1> m_acrossAt{};
    std::array<std::uint8_t, Cells + 1> m_downAt{};
    // While the search refills a board: the changed squares, per row (bit
    // c-1), and whether the starts Dense weighs are limited to those near them.
    std::array<Bits, N + 2> m_changed{};
    std::array<Bits, N + 2> m_changedCols{}; // the same per column (bit r-1)
    int m_changedTop = N + 1; // the rows and columns the changed squares span
    int m_changedBottom = 0;
    int m_changedLeft = N + 1;
    int m_changedRight = 0;
    bool m_nearChanged = false;
    int m_width = 0;
    int m_height = 0;
    int m_letters = 0;
    bool m_firstWasAcross = false;
    int m_wordCount = 0;
    int m_acrossCount = 0;
};

void Attempt::clearBoard()
{
    m_grid = m_in.blank;
    m_rows.fill(0);
    m_cols.fill(0);
    m_letterRows.assign(std::size_t(m_in.letterKinds) * (N + 2), 0);
    m_letterCols.assign(std::size_t(m_in.letterKinds) * (N + 2), 0);
    m_acrossAt.fill(0);
    m_downAt.fill(0);
    ++m_version;
    m_entries = m_in.initial;
    m_width = m_in.width;
    m_height = m_in.height;
    m_letters = 0;
    m_firstWasAcross = false;
    m_nearChanged = false;
}

void Attempt::run(std::uint64_t seed)
{
    place(seed);
    finish();
}

void Attempt::place(std::uint64_t seed)
{
    m_random = FitRandom(seed);
    clearBoard();
    if (m_options.placement == FitPlacement::Dense)
        placeDense();
    else
        placeClassic();
}

void Attempt::placeClassic()
{
    const int n = m_in.n;
    bool firstWord = true;
    int pass = 0;
    int previous = 0;
    for (;;) {
        ++pass;
        for (int j = 1; j <= n; ++j) {
            Entry &e = m_entries[std::size_t(j)];
            if (pass > 1 && e.placed)
                continue;
            e.placed = true;
            int minCrossings = 2;
            int tries = 0;
            bool across = m_random.uniform(2) == 0;
            for (;;) {
                const bool done = tryEntry(j, across, minCrossings, firstWord);
                across = !across;
                ++tries;
                if (done)
                    break;
                if (tries == 2) {
                    if (minCrossings > (firstWord ? 0 : 1)) {
                        --minCrossings;
                        tries = 0;
                    } else {
                        e.placed = false;
                        break;
                    }
                }
            }
            firstWord = false;
        }
        if (m_options.quickBool && pass == 2)
            break;
        int count = 0;
        for (int j = 1; j <= n; ++j)
            count += m_entries[std::size_t(j)].placed ? 1 : 0;
        if (count == previous)
            break;
        previous = count;
    }
}

// Dense placement. The entries go in an order of their own for each
// attempt: those nearest in length to a length drawn for the attempt first
// (ties shuffled a little), so that across the attempts some build on long
// words and some fill with short ones; the best of the run keeps what suits
// the board. The first entry lies through the middle of the board; every
// other one goes where it scores best over both directions (most
// crossings, then nearest the middle), pass after pass until a pass places
// nothing more.
void Attempt::placeDense()
{
    const int n = m_in.n;
    std::vector<std::pair<int, int>> keyed; // (key, position), higher keys first
    keyed.reserve(std::size_t(n));
    const int target = 4 + m_random.uniform(10);
    for (int j = 1; j <= n; ++j) {
        const int len = int(m_in.letters[std::size_t(j)].size());
        keyed.emplace_back(-std::abs(len - target) * 4 + m_random.uniform(8), j);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const auto &entry : keyed)
        order.push_back(entry.second);
    m_firstWord = true;
    placeWhileAnyFits(order, [this](int, const Place &) { m_firstWord = false; });
}

template <typename Placed> void Attempt::placeWhileAnyFits(const std::vector<int> &order, Placed &&placed)
{
    for (;;) {
        bool any = false;
        for (const int j : order) {
            Entry &e = m_entries[std::size_t(j)];
            if (e.placed)
                continue;
            const Place place = bestPlace(j);
            if (place.score < 0)
                continue;
            write(j, place.start, place.across);
            e.placed = true;
            placed(j, place);
            any = true;
        }
        if (!any)
            break;
    }
}

Attempt::Place Attempt::bestPlace(int j)
{
    Place best;
    const bool acrossFirst = m_random.uniform(2) == 0;
    bestInDirection(j, acrossFirst, best);
    bestInDirection(j, !acrossFirst, best);
    return best;
}

void Attempt::bestInDirection(int j, bool across, Place &best)
{
    const int k = m_in.guard[std::size_t(j)];
    if (k > 0 && (m_entries[std::size_t(k)].across != 0) == across)
        return;
    const int len = int(m_in.letters[std::size_t(j)].size());
    const int lastStart = (across ? m_width : m_height) - len + 1;
    const int lines = across ? m_height : m_width;
    if (lastStart < 1 || len == 0)
        return;
    // On the empty board every start is a candidate; later only starts that
    // cross a matching letter.
    const bool empty = m_letters == 0;
    if (m_nearChanged && !empty) {
        bestNearChanged(j, across, best);
        return;
    }
    const Bits *hit = empty ? nullptr : hits(j, across);
    for (int row = 1; row <= (across ? lines : lastStart); ++row) {
        Bits candidates = across ? span(lastStart, 0) : span(lines, 0);
        if (!empty)
            candidates &= hit[row];
        while (candidates) {
            const int column = std::countr_zero(candidates) + 1;
            candidates &= candidates - 1;
            const int crossings = across ? crossingsOnLine(j, m_rows, m_in.shapeRow, row, column, true)
                                         : crossingsOnLine(j, m_cols, m_in.shapeCol, column, row, false);
            if (crossings < (empty ? 0 : 1))
                continue;
            offerPlace(row, column, len, across, crossings, best);
        }
    }
}

// Dense's choice while the search refills a board that was full before a
// change: a start can have become possible only where its squares, the
// squares beside them or those at its ends changed, so only the lines near
// the change are looked at, each with the mask test of `starts` (every
// valid start crossing a letter at once), cut to the starts near the
// change. The scoring is bestInDirection's.
void Attempt::bestNearChanged(int j, bool across, Place &best)
{
    const std::vector<int> &ids = m_in.letterIds[std::size_t(j)];
    const int len = int(ids.size());
    const int lineCount = across ? m_height : m_width;
    const int lastStart = (across ? m_width : m_height) - len + 1;
    const std::array<Bits, N + 2> &lines = across ? m_rows : m_cols;
    const std::array<Bits, N + 2> &changed = across ? m_changed : m_changedCols;
    const Bits *letterLines = (across ? m_letterRows : m_letterCols).data();
    const std::array<Bits, N + 1> &shape = across ? m_in.shapeRow : m_in.shapeCol;
    const int first = std::max(1, (across ? m_changedTop : m_changedLeft) - 1);
    const int last = std::min(lineCount, (across ? m_changedBottom : m_changedRight) + 1);
    const Bits allowed = span(lastStart, 0);
    for (int line = first; line <= last; ++line) {
        const std::size_t at = std::size_t(line);
        const Bits occupied = lines[at];
        const Bits near = changed[at - 1] | changed[at] | changed[at + 1];
        if (!occupied || !near)
            continue;
        Bits ones = 0;
        Bits bad = 0;
        for (int i = 0; i < len; ++i) {
            const Bits letter = letterLines[std::size_t(ids[std::size_t(i)]) * (N + 2) + at];
            ones |= letter >> i;
            bad |= (occupied & ~letter) >> i;
        }
        ones &= allowed & ~bad & ((window(near, len + 2) << 1) | (window(near, len + 1) & 1));
        if (!ones)
            continue;
        bad |= window(occupied & (occupied >> 1), len - 1) | (occupied << 1) | (occupied >> len)
            | window((lines[at - 1] | lines[at + 1]) & ~occupied, len) | window(~shape[at], len);
        for (Bits valid = ones & ~bad; valid; valid &= valid - 1) {
            const int place = std::countr_zero(valid); // 0-based along the line
            const int crossings = std::popcount(occupied & span(len, place));
            const int row = across ? line : place + 1;
            const int column = across ? place + 1 : line;
            offerPlace(row, column, len, across, crossings, best);
        }
    }
}

// Dense's score of a start: crossings first, then nearness of the word's
// middle to the board's middle, then a small random part (drawn for every
// start offered, in the order offered); the best so far is kept.
void Attempt::offerPlace(int row, int column, int len, bool across, int crossings, Place &best)
{
    // Twice the distances, so that half squares stay whole numbers.
    const int wordRow2 = across ? 2 * row : 2 * row + len - 1;
    const int wordCol2 = across ? 2 * column + len - 1 : 2 * column;
    const int distance = std::abs(wordRow2 - (m_height + 1)) + std::abs(wordCol2 - (m_width + 1));
    const int score = crossings * 1000 + std::max(0, 400 - distance * 4) + m_random.uniform(4);
    if (score > best.score) {
        best.score = score;
        best.start = (row - 1) * N + column;
        best.across = across;
    }
}

bool Attempt::tryEntry(int j, bool across, int minCrossings, bool firstWord)
{
    // The first entry's scan starts at a random row (across) or column
    // (down), drawn whether or not anything can be placed.
    m_firstWord = firstWord;
    int r = 0;
    if (firstWord)
        r = m_random.uniform(across ? m_height : m_width);
    // The duplicate guard does not depend on the start cell: when it refuses,
    // it refuses every candidate of this direction.
    const int k = m_in.guard[std::size_t(j)];
    if (k > 0 && (m_entries[std::size_t(k)].across != 0) == across)
        return false;
    // Without letters in the grid nothing crosses anything.
    if (minCrossings > 0)
        return m_letters > 0 && (across ? placeAcross(j, minCrossings) : placeDown(j, minCrossings));
    // Only the attempt's first entry is tried without a crossing, on the
    // empty board: from the drawn line on, then from the top.
    if (across)
        return scanAcross(j, r + 1, m_height) || scanAcross(j, 1, r);
    return scanDown(j, r + 1, m_width) || scanDown(j, 1, r);
}

bool Attempt::scanAcross(int j, int fromRow, int toRow)
{
    const int len = int(m_in.letters[std::size_t(j)].size());
    const int lastStart = m_width - len + 1;
    if (lastStart < 1)
        return false;
    for (int row = fromRow; row <= toRow; ++row) {
        for (Bits candidates = span(lastStart, 0); candidates; candidates &= candidates - 1) {
            const int column = std::countr_zero(candidates) + 1;
            if (crossingsOnLine(j, m_rows, m_in.shapeRow, row, column, true) >= 0) {
                write(j, (row - 1) * N + column, true);
                return true;
            }
        }
    }
    return false;
}

bool Attempt::scanDown(int j, int fromColumn, int toColumn)
{
    const int len = int(m_in.letters[std::size_t(j)].size());
    const int lastStart = m_height - len + 1;
    if (lastStart < 1 || fromColumn > toColumn)
        return false;
    const Bits columns = span(toColumn - fromColumn + 1, fromColumn - 1);
    for (int row = 1; row <= lastStart; ++row) {
        for (Bits candidates = columns; candidates; candidates &= candidates - 1) {
            const int column = std::countr_zero(candidates) + 1;
            if (crossingsOnLine(j, m_cols, m_in.shapeCol, column, row, false) >= 0) {
                write(j, (row - 1) * N + column, false);
                return true;
            }
        }
    }
    return false;
}

const Attempt::Starts &Attempt::starts(int j, bool across)
{
    Starts &s = m_starts[across ? 1 : 0];
    if (s.entry == j && s.version == m_version)
        return s;
    s.entry = j;
    s.version = m_version;
    const std::vector<int> &ids = m_in.letterIds[std::size_t(j)];
    const int len = int(ids.size());
    const std::array<Bits, N + 2> &lines = across ? m_rows : m_cols;
    const Bits *letterLines = (across ? m_letterRows : m_letterCols).data();
    const std::array<Bits, N + 1> &shape = across ? m_in.shapeRow : m_in.shapeCol;
    const int lineCount = across ? m_height : m_width;
    const int lastStart = (across ? m_width : m_height) - len + 1;
    const Bits allowed = len > 0 && lastStart >= 1 ? span(lastStart, 0) : 0;
    for (int line = 1; line <= lineCount; ++line) {
        const std::size_t at = std::size_t(line);
        s.one[at] = 0;
        s.two[at] = 0;
        const Bits occupied = lines[at];
        if (!occupied || !allowed)
            continue; // a line without letters has no crossing
        // Place i of the word at start c is cell c + i: it crosses when that
        // cell holds the word's letter i and clashes when it holds another.
        Bits ones = 0;
        Bits twos = 0;
        Bits bad = 0;
        for (int i = 0; i < len; ++i) {
            const Bits letter = letterLines[std::size_t(ids[std::size_t(i)]) * (N + 2) + at];
            const Bits match = letter >> i;
            twos |= ones & match;
            ones |= match;
            bad |= (occupied & ~letter) >> i;
        }
        ones &= allowed & ~bad;
        if (!ones)
            continue;
        // Two letters side by side within the word's cells belong to a word
        // of this direction; the cells just before the first and just after
        // the last letter must be empty; a new letter may not touch a letter
        // in the neighbouring lines; every cell lies in the shape.
        bad |= window(occupied & (occupied >> 1), len - 1) | (occupied << 1) | (occupied >> len)
            | window((lines[at - 1] | lines[at + 1]) & ~occupied, len) | window(~shape[at], len);
        s.one[at] = ones & ~bad;
        s.two[at] = twos & s.one[at];
    }
    return s;
}

bool Attempt::placeAcross(int j, int minCrossings)
{
    const Starts &s = starts(j, true);
    const std::array<Bits, N + 2> &found = minCrossings >= 2 ? s.two : s.one;
    for (int row = 1; row <= m_height; ++row) {
        if (const Bits columns = found[std::size_t(row)]) {
            write(j, (row - 1) * N + std::countr_zero(columns) + 1, true);
            return true;
        }
    }
    return false;
}

bool Attempt::placeDown(int j, int minCrossings)
{
    // Reading order: the highest start row first, then the leftmost column.
    const Starts &s = starts(j, false);
    const std::array<Bits, N + 2> &found = minCrossings >= 2 ? s.two : s.one;
    int bestRow = 64;
    int bestColumn = 0;
    for (int column = 1; column <= m_width; ++column) {
        if (const Bits rows = found[std::size_t(column)]) {
            const int row = std::countr_zero(rows);
            if (row < bestRow) {
                bestRow = row;
                bestColumn = column;
            }
        }
    }
    if (bestColumn == 0)
        return false;
    write(j, bestRow * N + bestColumn, false);
    return true;
}

const Bits *Attempt::hits(int j, bool across)
{
    if (m_hitsEntry == j && m_hitsAcross == across && m_hitsVersion == m_version)
        return m_hits.data();
    m_hitsEntry = j;
    m_hitsAcross = across;
    m_hitsVersion = m_version;
    m_hits.fill(0);
    // A start crosses a matching letter when, for some place i of the word,
    // the cell i further on (across: in the row; down: i rows lower) holds
    // the word's letter i. One pass per letter place over all rows.
    const std::vector<int> &ids = m_in.letterIds[std::size_t(j)];
    const int len = int(ids.size());
    for (int i = 0; i < len; ++i) {
        const Bits *letter = m_letterRows.data() + std::size_t(ids[std::size_t(i)]) * (N + 2);
        if (across) {
            for (int row = 1; row <= m_height; ++row)
                m_hits[std::size_t(row)] |= letter[row] >> i;
        } else {
            for (int row = 1; row + i <= m_height; ++row)
                m_hits[std::size_t(row)] |= letter[row + i];
        }
    }
    return m_hits.data();
}

int Attempt::crossingsOnLine(int j, const std::array<Bits, N + 2> &lines, const std::array<Bits, N + 1> &shapeLines,
    int line, int first, bool across) const
{
    const QByteArray &word = m_in.letters[std::size_t(j)];
    const int len = int(word.size());
    if (len == 0)
        return 0;
    const Bits cells = span(len, first - 1);
    const Bits occupied = lines[std::size_t(line)];
    const Bits cross = occupied & cells;
    // Two letters side by side belong to one word of this direction: the
    // candidate would run along it.
    if (cross & (cross >> 1))
        return -1;
    // The cells just before the first and just after the last letter.
    if (first > 1 && (occupied >> (first - 2)) & 1)
        return -1;
    const int last = first + len - 1;
    if (last < N && (occupied >> last) & 1)
        return -1;
    // A new letter may not touch a letter in the neighbouring lines.
    const Bits fresh = cells & ~occupied;
    if (line > 1 && (lines[std::size_t(line) - 1] & fresh))
        return -1;
    if (line < N && (lines[std::size_t(line) + 1] & fresh))
        return -1;
    if ((shapeLines[std::size_t(line)] & cells) != cells)
        return -1;
    for (Bits c = cross; c; c &= c - 1) {
        const int at = std::countr_zero(c) + 1;
        const int p = across ? (line - 1) * N + at : (at - 1) * N + line;
        if (m_grid[std::size_t(p)] != std::uint8_t(word[at - first]))
            return -1;
    }
    return std::popcount(cross);
}

void Attempt::write(int j, int start, bool across)
{
    if (m_firstWord)
        m_firstWasAcross = across;
    ++m_version;
    const QByteArray &word = m_in.letters[std::size_t(j)];
    const int step = across ? 1 : N;
    for (int i = 0; i < word.size(); ++i) {
        const int p = start + step * i;
        if (m_grid[std::size_t(p)] == Space) {
            const int row = (p - 1) / N + 1;
            const int col = (p - 1) % N + 1;
            m_rows[std::size_t(row)] |= Bits(1) << (col - 1);
            m_cols[std::size_t(col)] |= Bits(1) << (row - 1);
            const int id = m_in.letterIds[std::size_t(j)][std::size_t(i)];
            m_letterRows[std::size_t(id) * (N + 2) + std::size_t(row)] |= Bits(1) << (col - 1);
            m_letterCols[std::size_t(id) * (N + 2) + std::size_t(col)] |= Bits(1) << (row - 1);
            ++m_letters;
        }
        m_grid[std::size_t(p)] = std::uint8_t(word[i]);
    }
    for (int i = 0; i < word.size(); ++i)
        (across ? m_acrossAt : m_downAt)[std::size_t(start + step * i)] = std::uint8_t(j);
    Entry &e = m_entries[std::size_t(j)];
    e.startCell = std::int16_t(start);
    e.wordLength = std::int16_t(word.size());
    e.across = across ? 1 : 0;
}

void Attempt::finish()
{
    const int n = m_in.n;
    // After the mask step a cell holds a letter, a space or 0 (no square).
    auto hasLetter = [this](int p) { return m_grid[std::size_t(p)] != Space && m_grid[std::size_t(p)] != 0; };
    if (m_options.shrink) {
        for (int row = m_height; row >= 2; --row) {
            if (m_rows[std::size_t(row)] & span(m_width, 0))
                break;
            --m_height;
        }
        for (int column = m_width; column >= 2; --column) {
            if (m_cols[std::size_t(column)])
                break;
            --m_width;
        }
    }
    // The grid is finished as it stands: it began with 0 outside the shape,
    // and every letter written was upper case.
    auto *entries = m_entries.data() + 1;
    std::stable_partition(entries, entries + n, [](const Entry &e) { return e.placed; });
    m_wordCount = int(std::count_if(entries, entries + n, [](const Entry &e) { return e.placed; }));
    const int m = m_wordCount;
    m_acrossCount = orderAndNumberEntries(std::span<Entry>(entries, std::size_t(m)));

    if (m_options.shrink) {
        // The empty rows above the letters, or the empty columns left of
        // them, go too: Classic trims the side its first word was placed
        // against, Dense (whose first word lies in the middle) both.
        const bool dense = m_options.placement == FitPlacement::Dense;
        if (dense || m_firstWasAcross) {
            int first = 0;
            for (int row = 1; row <= N && !first; ++row) {
                for (int c = 1; c <= N && !first; ++c)
                    first = hasLetter((row - 1) * N + c) ? row : 0;
            }
            const int k = first > 0 ? first - 1 : 0;
            if (k > 0) {
                std::memmove(m_grid.data() + 1, m_grid.data() + 1 + N * k, std::size_t(Cells - N * k));
                m_height -= k;
                for (int i = 0; i < m; ++i)
                    entries[i].startCell = std::int16_t(entries[i].startCell - N * k);
            }
        }
        if (dense || !m_firstWasAcross) {
            int first = 0;
            for (int c = 1; c <= N && !first; ++c) {
                for (int row = 1; row <= N && !first; ++row)
                    first = hasLetter((row - 1) * N + c) ? c : 0;
            }
            const int k = first > 0 ? first - 1 : 0;
            if (k > 0) {
                std::memmove(m_grid.data() + 1, m_grid.data() + 1 + k, std::size_t(Cells - k));
                m_width -= k;
                for (int i = 0; i < m; ++i)
                    entries[i].startCell = std::int16_t(entries[i].startCell - k);
            }
        }
    }
}

void Attempt::takeFit(AttemptFit &fit) const
{
    fit.entries = m_entries;
    fit.grid = m_grid;
    fit.width = m_width;
    fit.height = m_height;
    fit.wordCount = m_wordCount;
    fit.acrossCount = m_acrossCount;
}

void Attempt::snapshot(Layout &layout) const
{
    int top = 0;
    int bottom = 0;
    for (int row = 1; row <= N; ++row) {
        if (m_rows[std::size_t(row)]) {
            top = top ? top : row;
            bottom = row;
        }
    }
    int left = 0;
    int right = 0;
    for (int column = 1; column <= N; ++column) {
        if (m_cols[std::size_t(column)]) {
            left = left ? left : column;
            right = column;
        }
    }
    layout.boxArea = top ? (bottom - top + 1) * (right - left + 1) : 0;
    // Shrinking cuts the grid to the box round the letters, so two layouts
    // that differ only in where that box lies finish as the same fit: with
    // Shrink on, the places count from the box's top-left square.
    const int shift = m_options.shrink && top ? (top - 1) * N + (left - 1) : 0;

    layout.words = 0;
    int covered = 0;
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (int j = 0; j <= PuzzleRecord::MaxWords; ++j) {
        Layout::Place &p = layout.at[std::size_t(j)];
        const Entry &e = m_entries[std::size_t(j)];
        p.placed = j >= 1 && j <= m_in.n && e.placed;
        p.start = p.placed ? e.startCell : 0;
        p.across = p.placed && e.across != 0;
        if (!p.placed)
            continue;
        ++layout.words;
        covered += e.wordLength;
        hash = (hash ^ std::uint64_t(j * 5003 + (e.startCell - shift) * 2 + e.across)) * 0x100000001b3ULL;
    }
    layout.crossings = covered - m_letters;
    layout.hash = hash;
}

void Attempt::restore(const Layout &layout)
{
    clearBoard();
    for (int j = 1; j <= m_in.n; ++j) {
        const Layout::Place &p = layout.at[std::size_t(j)];
        if (!p.placed)
            continue;
        write(j, p.start, p.across);
        m_entries[std::size_t(j)].placed = true;
    }
}

void Attempt::finishLayout(const Layout &layout, AttemptFit &fit)
{
    restore(layout);
    finish();
    takeFit(fit);
}

void Attempt::markChanged(int start, int length, bool across)
{
    for (int i = 0; i < length; ++i) {
        const int p = start + (across ? i : N * i);
        const int row = (p - 1) / N + 1;
        const int column = (p - 1) % N + 1;
        m_changed[std::size_t(row)] |= Bits(1) << (column - 1);
        m_changedCols[std::size_t(column)] |= Bits(1) << (row - 1);
        m_changedTop = std::min(m_changedTop, row);
        m_changedBottom = std::max(m_changedBottom, row);
        m_changedLeft = std::min(m_changedLeft, column);
        m_changedRight = std::max(m_changedRight, column);
    }
}

int Attempt::crossingsOf(int j) const
{
    const Entry &e = m_entries[std::size_t(j)];
    const auto &other = e.across ? m_downAt : m_acrossAt;
    int count = 0;
    for (int i = 0; i < e.wordLength; ++i)
        count += other[std::size_t(e.startCell + (e.across ? i : N * i))] != 0 ? 1 : 0;
    return count;
}

// How much room a placed word takes from the others: the squares it holds
// alone, and the lines beside them where no other word may run; a word
// crossed often holds little alone and ties the grid together.
int Attempt::blocking(int j)
{
    const Entry &e = m_entries[std::size_t(j)];
    return 3 * (e.wordLength - crossingsOf(j)) - 4 * crossingsOf(j) + m_random.uniform(6);
}

bool Attempt::connectedWithout(const std::vector<int> &removed)
{
    std::array<bool, PuzzleRecord::MaxWords + 1> gone{};
    for (const int j : removed)
        gone[std::size_t(j)] = true;
    std::array<bool, PuzzleRecord::MaxWords + 1> reached{};
    std::vector<int> todo;
    int remaining = 0;
    for (int j = 1; j <= m_in.n; ++j) {
        if (m_entries[std::size_t(j)].placed && !gone[std::size_t(j)]) {
            ++remaining;
            if (todo.empty()) {
                todo.push_back(j);
                reached[std::size_t(j)] = true;
            }
        }
    }
    int seen = int(todo.size());
    while (!todo.empty()) {
        const int j = todo.back();
        todo.pop_back();
        const Entry &e = m_entries[std::size_t(j)];
        const auto &other = e.across ? m_downAt : m_acrossAt;
        for (int i = 0; i < e.wordLength; ++i) {
            const int k = other[std::size_t(e.startCell + (e.across ? i : N * i))];
            if (k == 0 || gone[std::size_t(k)] || reached[std::size_t(k)])
                continue;
            reached[std::size_t(k)] = true;
            ++seen;
            todo.push_back(k);
        }
    }
    return seen == remaining;
}

void Attempt::refill(std::vector<int> &order)
{
    m_nearChanged = true;
    placeWhileAnyFits(order, [this](int j, const Place &place) {
        markChanged(place.start, m_entries[std::size_t(j)].wordLength, place.across);
    });
    m_nearChanged = false;
}

void Attempt::improve(const Layout &from, std::uint64_t seed, int moves, const SearchStop &stop, Layout &best)
{
    m_random = FitRandom(seed);
    Layout current = from;
    best = from;
    restore(current);
    Layout trial;
    std::vector<int> placed;
    std::vector<int> removed;
    std::vector<int> order;
    for (int move = 0; move < moves && !stop.reached(); ++move) {
        placed.clear();
        for (int j = 1; j <= m_in.n; ++j) {
            if (m_entries[std::size_t(j)].placed)
                placed.push_back(j);
        }
        if (placed.size() < 3 || int(placed.size()) == m_in.n)
            break;
        removed.clear();
        Ejection ejection;
        if (m_random.uniform(2) == 0) {
            // A word that is out goes where the fewest placed words block
            // it, and they go.
            std::vector<int> out;
            for (int j = 1; j <= m_in.n; ++j) {
                if (!m_entries[std::size_t(j)].placed)
                    out.push_back(j);
            }
            // The shorter of two drawn: it finds room more easily.
            int u = out[std::size_t(m_random.uniform(int(out.size())))];
            const int other = out[std::size_t(m_random.uniform(int(out.size())))];
            if (m_in.letters[std::size_t(other)].size() < m_in.letters[std::size_t(u)].size())
                u = other;
            ejection = ejectionFor(u);
            if (ejection.entry == 0)
                continue;
            removed = ejection.blockers;
        } else {
            chooseRemoval(placed, removed);
        }
        if (!connectedWithout(removed))
            continue; // the grid would fall apart
        trial = current;
        for (const int j : removed)
            trial.at[std::size_t(j)].placed = false;
        restore(trial);
        m_changed.fill(0);
        m_changedCols.fill(0);
        m_changedTop = N + 1;
        m_changedBottom = 0;
        m_changedLeft = N + 1;
        m_changedRight = 0;
        for (const int j : removed) {
            const Layout::Place &p = current.at[std::size_t(j)];
            markChanged(p.start, int(m_in.letters[std::size_t(j)].size()), p.across);
        }
        if (ejection.entry != 0) {
            const int u = ejection.entry;
            const int crossings = ejection.across
                ? crossingsOnLine(
                    u, m_rows, m_in.shapeRow, (ejection.start - 1) / N + 1, (ejection.start - 1) % N + 1, true)
                : crossingsOnLine(
                    u, m_cols, m_in.shapeCol, (ejection.start - 1) % N + 1, (ejection.start - 1) / N + 1, false);
            if (crossings < 1) {
                restore(current);
                continue;
            }
            write(u, ejection.start, ejection.across);
            m_entries[std::size_t(u)].placed = true;
            markChanged(ejection.start, m_entries[std::size_t(u)].wordLength, ejection.across);
        }
        // The words that are out, shorter ones first (a little shuffled):
        // every word counts the same, and a short one takes the least
        // room; the ones just taken out last, so others get the room first.
        std::vector<std::pair<int, int>> keyed;
        for (int j = 1; j <= m_in.n; ++j) {
            if (m_entries[std::size_t(j)].placed)
                continue;
            const bool justOut = std::find(removed.begin(), removed.end(), j) != removed.end();
            keyed.emplace_back(
                -int(m_in.letters[std::size_t(j)].size()) * 4 + m_random.uniform(12) - (justOut ? 1000 : 0), j);
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        order.clear();
        for (const auto &[key, j] : keyed)
            order.push_back(j);
        refill(order);
        snapshot(trial);
        // A change that keeps the count is kept too: the search walks
        // across fits of one count towards one with room for another word.
        if (trial.words >= current.words) {
            current = trial;
            if (current.betterThan(best))
                best = current;
        } else {
            restore(current);
        }
    }
}

void Attempt::chooseRemoval(const std::vector<int> &placed, std::vector<int> &removed)
{
    {
        // The first word to go: the one that blocks most of three drawn.
        int first = placed[std::size_t(m_random.uniform(int(placed.size())))];
        int firstScore = blocking(first);
        for (int k = 0; k < 2; ++k) {
            const int other = placed[std::size_t(m_random.uniform(int(placed.size())))];
            if (const int score = blocking(other); score > firstScore) {
                first = other;
                firstScore = score;
            }
        }
        removed.push_back(first);
        // Up to two more from its neighbourhood, so that a whole region opens.
        const int wanted = 1 + m_random.uniform(3);
        const Entry &f = m_entries[std::size_t(first)];
        const int fRow = (f.startCell - 1) / N + 1;
        const int fCol = (f.startCell - 1) % N + 1;
        const int fRows = f.across ? 1 : f.wordLength;
        const int fCols = f.across ? f.wordLength : 1;
        std::vector<std::pair<int, int>> near;
        for (const int j : placed) {
            if (j == first)
                continue;
            const Entry &e = m_entries[std::size_t(j)];
            const int row = (e.startCell - 1) / N + 1;
            const int col = (e.startCell - 1) % N + 1;
            const int rows = e.across ? 1 : e.wordLength;
            const int cols = e.across ? e.wordLength : 1;
            const int gapRows = std::max({0, row - (fRow + fRows), fRow - (row + rows)});
            const int gapCols = std::max({0, col - (fCol + fCols), fCol - (col + cols)});
            if (gapRows <= 2 && gapCols <= 2)
                near.emplace_back(blocking(j), j);
        }
        std::sort(near.begin(), near.end(), std::greater<>());
        for (std::size_t k = 0; k < near.size() && int(removed.size()) < wanted; ++k)
            removed.push_back(near[k].second);
    }
}

// The placed words in the way of entry u at one start: those holding
// another letter in its squares or running along it, those beside its new
// letters and those just before and after it. Of all the starts where u
// crosses a matching letter, the one with the fewest in the way (at most
// three) wins; none when every start is blocked by more.
Attempt::Ejection Attempt::ejectionFor(int u)
{
    Ejection best;
    const QByteArray &word = m_in.letters[std::size_t(u)];
    const int len = int(word.size());
    if (len == 0)
        return best;
    std::vector<int> blockers;
    int bestCost = 1 << 30;
    const int k = m_in.guard[std::size_t(u)];
    for (const bool across : {true, false}) {
        if (k > 0 && (m_entries[std::size_t(k)].across != 0) == across)
            continue;
        const int lastStart = (across ? m_width : m_height) - len + 1;
        const int lines = across ? m_height : m_width;
        if (lastStart < 1)
            continue;
        const Bits *hit = hits(u, across);
        const int step = across ? 1 : N;
        for (int row = 1; row <= (across ? lines : lastStart); ++row) {
            Bits candidates = hit[row] & (across ? span(lastStart, 0) : span(lines, 0));
            while (candidates) {
                const int column = std::countr_zero(candidates) + 1;
                candidates &= candidates - 1;
                const int start = (row - 1) * N + column;
                blockers.clear();
                const auto block = [&](int p) {
                    for (const int owner : {int(m_acrossAt[std::size_t(p)]), int(m_downAt[std::size_t(p)])}) {
                        if (owner && std::find(blockers.begin(), blockers.end(), owner) == blockers.end())
                            blockers.push_back(owner);
                    }
                };
                const auto letterAt
                    = [&](int p) { return m_grid[std::size_t(p)] != Space && m_grid[std::size_t(p)] != 0; };
                bool possible = true;
                bool crosses = false;
                for (int i = 0; i < len && possible; ++i) {
                    const int p = start + step * i;
                    const int r = (p - 1) / N + 1;
                    const int c = (p - 1) % N + 1;
                    if (m_grid[std::size_t(p)] == 0) {
                        possible = false; // outside the shape
                    } else if (letterAt(p)) {
                        const int along = across ? m_acrossAt[std::size_t(p)] : m_downAt[std::size_t(p)];
                        if (m_grid[std::size_t(p)] != std::uint8_t(word[i]) || along) {
                            block(p);
                        } else {
                            crosses = true;
                        }
                    } else {
                        // A new letter: nothing beside it across the word.
                        if (across) {
                            if (r > 1 && letterAt(p - N))
                                block(p - N);
                            if (r < N && letterAt(p + N))
                                block(p + N);
                        } else {
                            if (c > 1 && letterAt(p - 1))
                                block(p - 1);
                            if (c < N && letterAt(p + 1))
                                block(p + 1);
                        }
                    }
                    if (int(blockers.size()) > 3)
                        possible = false;
                }
                if (!possible)
                    continue;
                const bool roomBefore = across ? column > 1 : row > 1;
                if (roomBefore && letterAt(start - step))
                    block(start - step);
                const int end = start + step * len;
                const bool roomAfter = across ? column + len <= N : row + len <= N;
                if (roomAfter && letterAt(end))
                    block(end);
                if (blockers.empty() || int(blockers.size()) > 3 || !crosses)
                    continue;
                int cost = int(blockers.size()) * 100 + m_random.uniform(50);
                for (const int b : blockers)
                    cost += crossingsOf(b) * 20;
                if (cost < bestCost) {
                    bestCost = cost;
                    best.entry = u;
                    best.start = start;
                    best.across = across;
                    best.blockers = blockers;
                }
            }
        }
    }
    return best;
}

void AttemptFit::store(int n, const PuzzleRecord &input, FitSlots::Slot &slot) const
{
    PuzzleRecord &r = slot.record;
    r = input;
    const auto in = input.bytes();
    const auto out = r.bytes();
    for (int j = 1; j <= n; ++j) {
        const Entry &e = entries[std::size_t(j)];
        std::memcpy(out.data() + F::entry(F::Words, F::WordCap + 1, j),
            in.data() + F::entry(F::Words, F::WordCap + 1, e.source), F::WordCap + 1);
        std::memcpy(out.data() + F::entry(F::Clues, F::ClueCap + 1, j),
            in.data() + F::entry(F::Clues, F::ClueCap + 1, e.source), F::ClueCap + 1);
        r.setStartCell(j, e.startCell);
        r.setWordLength(j, e.wordLength);
        r.setClueNumber(j, e.clueNumber);
        out[F::entry(F::Across, 1, j)] = e.across;
    }
    std::memcpy(out.data() + F::Grid, grid.data() + 1, Cells);
    r.setGridWidth(std::int16_t(width));
    r.setGridHeight(std::int16_t(height));
    r.setWordCount(std::int16_t(wordCount));
    r.setAcrossCount(std::int16_t(acrossCount));
    r.setDownCount(std::int16_t(wordCount - acrossCount));
    for (int i = 0; i < PuzzleRecord::MaxWords; ++i)
        slot.used[std::size_t(i)] = i < wordCount;
}

void prepare(const PuzzleRecord &record, const ShapeRecord &shapeRecord, RunInput &in)
{
    in.n = record.usedWordCount();
    in.width = std::clamp<int>(record.gridWidth(), 1, N);
    in.height = std::clamp<int>(record.gridHeight(), 1, N);

    // Longest stored text first; equal lengths keep their order.
    std::vector<int> order;
    for (int i = 1; i <= in.n; ++i)
        order.push_back(i);
    std::vector<QByteArray> stored(std::size_t(in.n) + 1);
    for (int i = 1; i <= in.n; ++i)
        stored[std::size_t(i)]
            = ByteFields::shortStringBytes(record.bytes(), F::entry(F::Words, F::WordCap + 1, i), F::WordCap);
    std::stable_sort(order.begin(), order.end(),
        [&](int a, int b) { return stored[std::size_t(a)].size() > stored[std::size_t(b)].size(); });

    for (int j = 1; j <= PuzzleRecord::MaxWords; ++j) {
        Entry &e = in.initial[std::size_t(j)];
        e.source = j <= in.n ? order[std::size_t(j - 1)] : j;
        e.startCell = record.startCell(j);
        e.wordLength = record.wordLength(j);
        e.clueNumber = record.clueNumber(j);
        e.across = record.bytes()[F::entry(F::Across, 1, j)];
        e.placed = false;
    }
    std::vector<QByteArray> upper(std::size_t(in.n) + 1);
    for (int j = 1; j <= in.n; ++j) {
        const QByteArray &text = stored[std::size_t(in.initial[std::size_t(j)].source)];
        QByteArray letters;
        for (const char c : text) {
            if (std::uint8_t(c) != Space)
                letters.append(char(upcaseLetter(std::uint8_t(c))));
        }
        in.letters[std::size_t(j)] = letters;
        QByteArray up = text;
        for (char &c : up)
            c = char(Cp1252::toUpper(std::uint8_t(c)));
        upper[std::size_t(j)] = up;
        in.guard[std::size_t(j)] = 0;
        for (int k = 1; k < j; ++k) {
            if (upper[std::size_t(k)] == letters) {
                in.guard[std::size_t(j)] = k;
                break;
            }
        }
    }
    for (int j = in.n + 1; j <= PuzzleRecord::MaxWords; ++j) {
        in.letters[std::size_t(j)].clear();
        in.guard[std::size_t(j)] = 0;
    }
    in.letterIndex.fill(-1);
    in.letterKinds = 0;
    for (int j = 1; j <= PuzzleRecord::MaxWords; ++j) {
        std::vector<int> &ids = in.letterIds[std::size_t(j)];
        ids.clear();
        for (const char c : in.letters[std::size_t(j)]) {
            int &id = in.letterIndex[std::uint8_t(c)];
            if (id < 0)
                id = in.letterKinds++;
            ids.push_back(id);
        }
    }

    in.shapeRow.fill(0);
    in.shapeCol.fill(0);
    in.blank.fill(0);
    for (int p = 1; p <= Cells; ++p) {
        if (shapeRecord.mask(p) == 0)
            continue;
        const int row = (p - 1) / N + 1;
        const int col = (p - 1) % N + 1;
        in.blank[std::size_t(p)] = Space;
        in.shapeRow[std::size_t(row)] |= Bits(1) << (col - 1);
        in.shapeCol[std::size_t(col)] |= Bits(1) << (row - 1);
    }
}

// A run's attempts on a number of threads. Attempt numbers are handed out
// in order; each finished fit waits until every attempt before it has been
// ranked, so the slots, the early end after four complete fits and the
// progress lines come out as if the attempts had run one after the other.
// No attempt begins more than a few numbers ahead of the last one ranked:
// a thread that falls behind (descheduled on a busy machine) holds the
// others back instead of letting them run on unranked, so an abort, which
// the progress sees as attempts are ranked, stops the run within a few
// attempts, and the fits waiting for their turn stay few.
class ParallelRun
{
public:
    ParallelRun(const RunInput &in, const PuzzleRecord &current, const FitOptions &options, FitSlots &slots,
        const FitProgress *progress)
        : m_in(in)
        , m_current(current)
        , m_options(options)
        , m_slots(slots)
        , m_progress(configured(options) > 1 ? progress : nullptr)
        , m_configured(configured(options))
        , m_seed(options.seed.value_or(FitRandom::clockSeed()))
        , m_waiting(std::size_t(m_configured) + 1)
    {
    }

    static int configured(const FitOptions &options) { return std::max(options.attempts, 1); }
    // How far past the last ranked attempt a thread may begin one.
    static int lookAhead(int threads) { return 2 * threads; }

    FitRunResult run(int threads);

private:
    void work();
    bool abortRequested() const { return m_progress && m_progress->abortRequested(); }
    void tell(const FitProgressReport &report) const
    {
        if (m_progress && m_progress->report)
            m_progress->report(report);
    }
    // Ranks the fits that are next in order; called with the lock held.
    void rankWaiting();

    const RunInput &m_in;
    const PuzzleRecord &m_current;
    const FitOptions &m_options;
    FitSlots &m_slots;
    const FitProgress *m_progress;
    const int m_configured;
    const std::uint64_t m_seed;

    std::mutex m_mutex;
    std::condition_variable m_ranking; // signalled when attempts are ranked or the run stops
    int m_lookAhead = 1;
    int m_handedOut = 0; // attempts begun
    int m_ranked = 0; // attempts ranked, in order
    int m_last = 0; // the attempt the run ends with; 0 until known
    bool m_stop = false; // hand out no more attempts
    bool m_aborted = false;
    std::vector<std::unique_ptr<AttemptFit>> m_waiting; // by attempt number
};

FitRunResult ParallelRun::run(int threads)
{
    m_lookAhead = lookAhead(threads);
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back([this] { work(); });
    work();
    for (std::thread &helper : helpers)
        helper.join();

    FitRunResult result;
    result.aborted = m_aborted;
    result.attempts = m_last > 0 ? m_last : m_ranked;
    // A run that ends early after four complete fits reports the configured
    // number, as if it had gone on to its end.
    const int shown = m_aborted ? result.attempts : (m_last > 0 ? m_configured : m_ranked);
    if (m_aborted)
        tell({shown, true, true, QStringLiteral("Aborted on creation Attempt #") + formatNumber(shown), QString()});
    else
        tell({shown, true, false, QStringLiteral("Creation Attempt #") + formatNumber(shown),
            QStringLiteral("Completed")});
    return result;
}

void ParallelRun::work()
{
    Attempt attempt(m_in, m_options);
    std::unique_ptr<AttemptFit> fit;
    for (;;) {
        int number = 0;
        {
            std::unique_lock lock(m_mutex);
            m_ranking.wait(lock, [this] { return m_stop || m_handedOut < m_ranked + m_lookAhead; });
            // The first attempt always runs, so an abort keeps at least one fit.
            if (!m_stop && m_handedOut > 0 && abortRequested()) {
                m_aborted = true;
                m_stop = true;
                m_ranking.notify_all();
            }
            if (m_stop || m_handedOut >= m_configured)
                return;
            number = ++m_handedOut;
        }
        attempt.run(FitRandom::attemptSeed(m_seed, number));
        if (!fit)
            fit = std::make_unique<AttemptFit>();
        fit->attempt = number;
        attempt.takeFit(*fit);
        const std::lock_guard lock(m_mutex);
        m_waiting[std::size_t(number)] = std::move(fit);
        const int ranked = m_ranked;
        rankWaiting();
        if (m_ranked != ranked || m_stop)
            m_ranking.notify_all();
    }
}

void ParallelRun::rankWaiting()
{
    const int origCount = m_in.n;
    while (m_ranked < m_configured && m_waiting[std::size_t(m_ranked) + 1]) {
        std::unique_ptr<AttemptFit> next = std::move(m_waiting[std::size_t(m_ranked) + 1]);
        ++m_ranked;
        if (m_last > 0)
            continue; // after the run's last attempt: discarded
        m_slots.offer(next->wordCount, [&](FitSlots::Slot &slot) { next->store(m_in.n, m_current, slot); });
        tell({m_ranked, false, false, QStringLiteral("Creation Attempt #") + formatNumber(m_ranked), QString()});
        if (m_slots[FitSlots::Count - 1].placedCount == origCount || m_ranked == m_configured) {
            m_last = m_ranked;
            m_stop = true;
        } else if (abortRequested()) {
            m_aborted = true;
            m_stop = true;
        }
    }
}

// A Dense run with a budget. The steps are numbered and go in rounds of
// RoundSize; a round's steps start from the kept fits as they stood when
// the round began and draw from streams of their own
// (FitRandom::attemptSeed), and their results are kept in step order once
// the round is over, so a budget in steps gives the same fits on any
// number of threads. In every round the first two steps are fresh
// attempts and the others improve a kept fit, the best ones most; the
// first rounds only make fresh attempts, so that there is something to
// improve.
class SearchRun
{
public:
    static constexpr int RoundSize = 8;
    static constexpr int FreshRounds = 2;
    static constexpr int FreshPerRound = 2;
    static constexpr int MovesPerStep = 40;
    static constexpr int Kept = 8; // fits kept to improve; the best four fill the slots

    SearchRun(const RunInput &in, const PuzzleRecord &current, const FitOptions &options, FitSlots &slots,
        const FitProgress *progress)
        : m_in(in)
        , m_current(current)
        , m_options(options)
        , m_slots(slots)
        , m_progress(progress)
        , m_seed(options.seed.value_or(FitRandom::clockSeed()))
    {
        m_options.placement = FitPlacement::Dense;
        m_stop.timed = options.searchSteps <= 0;
        m_stop.deadline = std::chrono::steady_clock::now()
            + std::chrono::microseconds(std::int64_t(std::clamp(options.seconds, 0.0, 3600.0) * 1e6));
        m_stop.progress = progress;
    }

    FitRunResult run(int threads);

private:
    // One step: a fresh attempt or a chain of improvements of a kept fit.
    void step(Attempt &attempt, int number, int inRound, Layout &out) const;
    void keep(const Layout &layout);
    bool spent(int done) const
    {
        // Four fits that hold every word: nothing is left to put in.
        if (int(m_kept.size()) >= FitSlots::Count && m_kept[FitSlots::Count - 1].words == m_in.n)
            return true;
        if (m_options.searchSteps > 0)
            return done >= m_options.searchSteps || (m_progress && m_progress->abortRequested());
        return m_stop.reached();
    }
    void tell(int done, bool finished, bool aborted) const
    {
        if (!m_progress || !m_progress->report)
            return;
        const QString best = m_kept.empty() ? QString()
                                            : QStringLiteral("Best fit so far: %1 words, %2 crossings")
                                                  .arg(m_kept.front().words)
                                                  .arg(m_kept.front().crossings);
        if (aborted)
            m_progress->report(
                {done, true, true, QStringLiteral("Aborted on creation Attempt #") + formatNumber(done), best});
        else
            m_progress->report(
                {done, finished, false, QStringLiteral("Creation Attempt #") + formatNumber(done), best});
    }

    const RunInput &m_in;
    const PuzzleRecord &m_current;
    FitOptions m_options;
    FitSlots &m_slots;
    const FitProgress *m_progress;
    const std::uint64_t m_seed;
    SearchStop m_stop;
    std::vector<Layout> m_kept; // best first, no two alike
};

void SearchRun::step(Attempt &attempt, int number, int inRound, Layout &out) const
{
    const std::uint64_t seed = FitRandom::attemptSeed(m_seed, number);
    const int round = (number - 1) / RoundSize;
    if (m_kept.empty() || round < FreshRounds || inRound < FreshPerRound) {
        attempt.place(seed);
        attempt.snapshot(out);
        return;
    }
    const int pick = (inRound - FreshPerRound) % std::min<int>(int(m_kept.size()), RoundSize - FreshPerRound);
    attempt.improve(m_kept[std::size_t(pick)], seed, MovesPerStep, m_stop, out);
}

void SearchRun::keep(const Layout &layout)
{
    for (const Layout &k : m_kept) {
        if (k.hash == layout.hash && k.words == layout.words)
            return;
    }
    const auto at = std::find_if(m_kept.begin(), m_kept.end(), [&](const Layout &k) { return layout.betterThan(k); });
    if (at == m_kept.end() && int(m_kept.size()) >= Kept)
        return;
    m_kept.insert(at, layout);
    if (int(m_kept.size()) > Kept)
        m_kept.pop_back();
}

FitRunResult SearchRun::run(int threads)
{
    std::vector<std::unique_ptr<Attempt>> attempts;
    for (int t = 0; t < threads; ++t)
        attempts.push_back(std::make_unique<Attempt>(m_in, m_options));
    std::vector<Layout> results(RoundSize);
    int done = 0;
    // A budget in steps runs them all; a budget in time goes on until the
    // deadline. Either way an abort stops it after the steps under way.
    bool aborted = false;
    do {
        const int first = done + 1;
        const int count = m_options.searchSteps > 0 ? std::min(RoundSize, m_options.searchSteps - done) : RoundSize;
        std::atomic<int> next{0};
        std::array<std::atomic<bool>, RoundSize> made{};
        const auto work = [&](Attempt &attempt) {
            for (;;) {
                const int i = next.fetch_add(1);
                if (i >= count)
                    return;
                // The run's first step always runs, so that there is a fit.
                if (first + i > 1 && m_stop.reached()) {
                    next = count;
                    return;
                }
                step(attempt, first + i, i, results[std::size_t(i)]);
                made[std::size_t(i)] = true;
            }
        };
        std::vector<std::thread> helpers;
        for (int t = 1; t < std::min(threads, count); ++t)
            helpers.emplace_back([&, t] { work(*attempts[std::size_t(t)]); });
        work(*attempts[0]);
        for (std::thread &helper : helpers)
            helper.join();
        // Steps are taken in order; a step cut off by the stop leaves the
        // ones after it out, so that what is kept never depends on timing
        // more than the stop itself does.
        int i = 0;
        for (; i < count && made[std::size_t(i)]; ++i)
            keep(results[std::size_t(i)]);
        done += i;
        tell(done, false, false);
        aborted = m_progress && m_progress->abortRequested();
    } while (!aborted && !spent(done));

    // The kept fits, best first, into the slots; two layouts that finish
    // as the same fit (shrunk from the same letters at different places)
    // take one slot, and the next kept fit the other.
    AttemptFit fit;
    Attempt &attempt = *attempts[0];
    for (std::size_t i = 0; i < m_kept.size() && m_slots.filled() < FitSlots::Count; ++i) {
        attempt.finishLayout(m_kept[i], fit);
        m_slots.offer(fit.wordCount, [&](FitSlots::Slot &slot) { fit.store(m_in.n, m_current, slot); });
    }
    tell(done, true, aborted);
    FitRunResult result;
    result.attempts = done;
    result.aborted = aborted;
    return result;
}

} // namespace

FitRunResult PuzzleFitter::generateFits(const PuzzleRecord &current, const ShapeRecord &shape,
    const FitOptions &options, FitSlots &slots, const FitProgress *progress)
{
    auto input = std::make_unique<RunInput>();
    prepare(current, shape, *input);
    slots.clear();
    int threads = options.threads > 0 ? options.threads : int(std::thread::hardware_concurrency());
    if (options.searches()) {
        SearchRun search(*input, current, options, slots, progress);
        return search.run(std::clamp(threads, 1, SearchRun::RoundSize));
    }
    threads = std::clamp(threads, 1, ParallelRun::configured(options));
    ParallelRun run(*input, current, options, slots, progress);
    return run.run(threads);
}

} // namespace gw
