#pragma once

// Shared pieces of the fuzz targets: a scratch folder for the readers that
// take a path, and the record mutator that drives counts, lengths, object
// kinds and bounds of packed records to the ends of their ranges.

#include "core/layout/PageLayoutFormat.h"
#include "core/puzzle/PuzzleRecordFormat.h"
#include "core/shapes/ShapeRecordFormat.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t *data, std::size_t size, std::size_t maxSize);

namespace gw::fuzz {

// Keeps a value alive so that the reads are not optimised away.
template <typename T> void use(const T &value) { asm volatile("" : : "r"(&value) : "memory"); }

// A folder that lives as long as the fuzzer process.
inline QString scratchPath(const QString &name)
{
    static QTemporaryDir dir;
    return dir.filePath(name);
}

// Writes the input to a scratch file and returns its path.
inline QString writeScratch(const QString &name, const std::uint8_t *data, std::size_t size)
{
    const QString path = scratchPath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

inline QByteArrayView bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A field of a packed record whose value decides how much is read or drawn.
enum class FieldKind {
    Integer, // little-endian, `width` bytes
    Real, // an 8-byte double
    Length, // the length byte of a string of `cap` characters
    Flag, // a boolean byte
};

struct Field
{
    std::size_t offset = 0;
    int width = 2;
    FieldKind kind = FieldKind::Integer;
    int cap = 0; // for Length
    int count = 1; // array elements
    std::size_t stride = 0; // between array elements
};

using FieldMap = std::vector<Field>;

inline void addShapeFields(FieldMap &map, std::size_t base)
{
    namespace F = ShapeRecordFormat;
    map.push_back({base + F::Name, 1, FieldKind::Length, F::NameCap});
    map.push_back({base + F::Width, 2});
    map.push_back({base + F::Height, 2});
}

inline void addLayoutFields(FieldMap &map, std::size_t base)
{
    namespace F = PageLayoutFormat;
    namespace O = PageLayoutFormat::Object;
    map.push_back({base + F::LayoutName, 1, FieldKind::Length, F::LayoutNameCap});
    map.push_back({base + F::PaperName, 1, FieldKind::Length, F::PaperNameCap});
    map.push_back({base + F::PageWidth, 8, FieldKind::Real});
    map.push_back({base + F::PageHeight, 8, FieldKind::Real});
    map.push_back({base + F::PageWidthPx, 2});
    map.push_back({base + F::PageHeightPx, 2});
    map.push_back({base + F::ObjectCount, 2});
    map.push_back({base + F::DesignZoom, 2});
    map.push_back({base + F::Portrait, 1, FieldKind::Flag});
    const std::size_t objects = base + F::objectOffset(1);
    const auto each = [&](std::size_t offset, int width, FieldKind kind = FieldKind::Integer, int cap = 0) {
        map.push_back({objects + offset, width, kind, cap, F::MaxObjects, F::ObjectSize});
    };
    each(O::Kind, 2);
    each(O::Name, 1, FieldKind::Length, O::NameCap);
    for (std::size_t side = 0; side < 4; ++side)
        each(O::Bounds + 4 * side, 4);
    each(O::FontName, 1, FieldKind::Length, O::FontNameCap);
    each(O::FontSize, 2);
    each(O::NumFontSize, 2);
    each(O::LineWidth, 4);
    each(O::TextAlign, 2);
    each(O::NumColumns, 2);
    each(O::BorderWidth, 2);
    each(O::MakeItFit, 1, FieldKind::Flag);
    each(O::SplitColumns, 1, FieldKind::Flag);
    each(O::Transparent, 1, FieldKind::Flag);
    each(O::ImagePath, 1, FieldKind::Length, O::ImagePathCap);
    each(O::RunTimeFontSize, 2);
}

inline void addPuzzleFields(FieldMap &map, std::size_t base)
{
    namespace F = PuzzleRecordFormat;
    map.push_back({base + F::VersionTag, 1, FieldKind::Length, F::VersionTagCap});
    map.push_back({base + F::Category, 1, FieldKind::Length, F::CategoryCap});
    map.push_back({base + F::Title, 1, FieldKind::Length, F::TitleCap});
    map.push_back({base + F::GridWidth, 2});
    map.push_back({base + F::GridHeight, 2});
    map.push_back({base + F::WordCount, 2});
    map.push_back({base + F::AcrossCount, 2});
    map.push_back({base + F::DownCount, 2});
    map.push_back({base + F::Words, 1, FieldKind::Length, F::WordCap, F::MaxWords, F::WordCap + 1});
    map.push_back({base + F::Clues, 1, FieldKind::Length, F::ClueCap, F::MaxWords, F::ClueCap + 1});
    map.push_back({base + F::StartCell, 2, FieldKind::Integer, 0, F::MaxWords, 2});
    map.push_back({base + F::WordLength, 2, FieldKind::Integer, 0, F::MaxWords, 2});
    map.push_back({base + F::ClueNumber, 2, FieldKind::Integer, 0, F::MaxWords, 2});
    map.push_back({base + F::Across, 1, FieldKind::Flag, 0, F::MaxWords, 1});
    map.push_back({base + F::Used, 1, FieldKind::Flag, 0, F::MaxWords, 1});
    map.push_back({base + F::Generated, 1, FieldKind::Flag});
    map.push_back({base + F::BonusQuestion, 1, FieldKind::Length, F::BonusQuestionCap});
    map.push_back({base + F::ShowLetterCount, 1, FieldKind::Flag});
    addLayoutFields(map, base + F::PageLayout);
}

// The fields of a file of puzzle records (collection and play files).
inline FieldMap puzzleFields()
{
    FieldMap map;
    addPuzzleFields(map, 0);
    return map;
}

// Writes an extreme value of the field's kind at `at`.
inline void writeExtreme(std::uint8_t *at, const Field &field, std::minstd_rand &rng)
{
    switch (field.kind) {
    case FieldKind::Integer: {
        const std::int64_t lo = field.width == 4 ? std::numeric_limits<std::int32_t>::min()
            : field.width == 2                   ? std::numeric_limits<std::int16_t>::min()
                                                 : std::numeric_limits<std::int8_t>::min();
        const std::int64_t hi = -(lo + 1);
        const std::int64_t values[]
            = {0, 1, -1, 2, lo, hi, lo + 1, hi - 1, 14, 15, 20, 21, 50, 51, 200, 201, 400, 1001, 2500, 2501};
        const std::int64_t v = values[rng() % std::size(values)];
        for (int b = 0; b < field.width; ++b)
            at[b] = std::uint8_t(std::uint64_t(v) >> (8 * b));
        break;
    }
    case FieldKind::Real: {
        const double values[]
            = {0.0, -0.0, -1.0, 0.5, 8.5, 100.0, 1e6, 1e308, -1e308, 4.9e-324, std::numeric_limits<double>::infinity(),
                -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
        const double v = values[rng() % std::size(values)];
        std::memcpy(at, &v, sizeof v);
        break;
    }
    case FieldKind::Length: {
        const int values[] = {0, 1, field.cap, field.cap + 1, 255};
        at[0] = std::uint8_t(values[rng() % std::size(values)]);
        break;
    }
    case FieldKind::Flag: {
        const std::uint8_t values[] = {0, 1, 2, 255};
        at[0] = values[rng() % std::size(values)];
        break;
    }
    }
}

// One step of the record mutator: a third of the time one field of one
// record (records of `recordSize` bytes from `start`) gets an extreme value,
// the input growing with zeros to hold it; otherwise libFuzzer's own
// mutations.
inline std::size_t mutateRecord(std::uint8_t *data, std::size_t size, std::size_t maxSize, unsigned seed,
    const FieldMap &fields, std::size_t start, std::size_t recordSize)
{
    std::minstd_rand rng(seed);
    if (fields.empty() || rng() % 3 != 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::size_t records = 1;
    if (recordSize > 0 && size > start)
        records = std::max<std::size_t>(1, (size - start + recordSize - 1) / recordSize);
    const std::size_t record = rng() % records;
    const Field &field = fields[rng() % fields.size()];
    const std::size_t element = rng() % std::size_t(field.count);
    const std::size_t at = start + record * recordSize + field.offset + element * field.stride;
    const std::size_t width = field.kind == FieldKind::Real ? 8 : std::size_t(field.width);
    if (at + width > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    if (at + width > size) {
        std::memset(data + size, 0, at + width - size);
        size = at + width;
    }
    writeExtreme(data + at, field, rng);
    return size;
}

} // namespace gw::fuzz

// Defines the target's custom mutator over records described by
// `fieldMap()` (a function returning a FieldMap).
#define GW_FUZZ_RECORD_MUTATOR(fieldMap, start, recordSize)                                                            \
    extern "C" std::size_t LLVMFuzzerCustomMutator(                                                                    \
        std::uint8_t *data, std::size_t size, std::size_t maxSize, unsigned seed)                                      \
    {                                                                                                                  \
        static const gw::fuzz::FieldMap mutatorFields = fieldMap();                                                    \
        return gw::fuzz::mutateRecord(data, size, maxSize, seed, mutatorFields, start, recordSize);                    \
    }
