// The files that come with the program, as the build made them.
#include "core/layout/PageLayoutFile.h"
#include "core/puzzle/PuzzleCollectionFile.h"
#include "core/shapes/ShapesFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

namespace gw {
namespace {

QString shipped(const char *name) { return QDir(QStringLiteral(GW_DATA_DIR)).filePath(QString::fromLatin1(name)); }

// The player's built-in sounds: 16-bit PCM WAV files that are heard (not
// silent, not clipped) and short, the winner's fanfare alone running past a
// second.
TEST(ShippedData, PlayerSounds)
{
    // Each sound names its file and the inclusive range its playing time must fall in; an upper
    // bound of 0.999 keeps the shorter sounds under one second.
    struct Sound
    {
        const char *file;
        double minSeconds;
        double maxSeconds;
    };
    const Sound sounds[] = {{"Multimedia/Winner/Congrats.wav", 1.0, 3.0}, {"Multimedia/DidNotWin/Taps.wav", 0.3, 0.999},
        {"Multimedia/RightAnswer/Ding.wav", 0.2, 0.999}, {"Multimedia/WrongAnswer/Bottle_pop.wav", 0.1, 0.999}};
    for (const Sound &sound : sounds) {
        QFile f(shipped(sound.file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << sound.file;
        const QByteArray b = f.readAll();
        // A canonical WAV header is 44 bytes, so a shorter file cannot hold the fields read below;
        // ASSERT ends the test here instead of reading past the end.
        ASSERT_GT(b.size(), 44) << sound.file;
        EXPECT_EQ(b.left(4), "RIFF");
        EXPECT_EQ(b.mid(8, 8), "WAVEfmt ");
        // Offsets follow the canonical header: 20 is the audio format (1 for PCM), 22 the channel
        // count, 24 the sample rate, 34 the bits per sample and 40 the data chunk size.
        EXPECT_EQ(qFromLittleEndian<quint16>(b.constData() + 20), 1) << "PCM";
        EXPECT_EQ(qFromLittleEndian<quint16>(b.constData() + 34), 16) << "16-bit";
        const auto rate = qFromLittleEndian<quint32>(b.constData() + 24);
        const auto channels = qFromLittleEndian<quint16>(b.constData() + 22);
        const auto dataSize = qFromLittleEndian<quint32>(b.constData() + 40);
        // The data chunk must begin right after the 44-byte header and run to the end of the file,
        // so no other chunk may come before or after it.
        EXPECT_EQ(qsizetype(dataSize) + 44, b.size());
        // Each sample takes two bytes per channel: 88200 data bytes of stereo at 44100 Hz give
        // 88200 / (2 * 2 * 44100) = 0.5 seconds.
        const double seconds = double(dataSize) / (2.0 * channels * rate);
        EXPECT_GE(seconds, sound.minSeconds) << sound.file;
        EXPECT_LE(seconds, sound.maxSeconds) << sound.file;
        int peak = 0;
        // Scans every 16-bit sample of all channels for the largest magnitude; over 8000 is about
        // a quarter of full scale, and under 32000 leaves headroom below 32767.
        for (qsizetype i = 44; i + 1 < b.size(); i += 2)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(b.constData() + i))));
        EXPECT_GT(peak, 8000) << sound.file << " is heard";
        EXPECT_LT(peak, 32000) << sound.file << " is not clipped";
    }
}

TEST(ShippedData, ShapeLibrary)
{
    const auto shapes = ShapesFile(shipped("GWFLAY.DAT")).readAll();
    ASSERT_TRUE(shapes);
    EXPECT_GE(shapes->size(), 15u);
    QSet<QString> names;
    for (const ShapeRecord &s : *shapes) {
        EXPECT_GE(s.width(), 5) << s.name().toStdString();
        EXPECT_LE(s.width(), 49) << s.name().toStdString();
        EXPECT_GE(s.height(), 5) << s.name().toStdString();
        EXPECT_LE(s.height(), 49) << s.name().toStdString();
        int squares = 0;
        // Mask squares are numbered 1 to 2500 row by row over a grid 50 wide: k = 51 is row 2,
        // column 1, and k = 50 is row 1, column 50; any set square beyond the shape's height or
        // width fails.
        for (int k = 1; k <= 2500; ++k) {
            const int row = (k - 1) / 50 + 1;
            const int col = (k - 1) % 50 + 1;
            if (s.mask(k)) {
                ++squares;
                EXPECT_TRUE(row <= s.height() && col <= s.width()) << "no square outside the size";
            }
        }
        EXPECT_GT(squares, 20) << s.name().toStdString();
        names.insert(s.name());
    }
    for (const char *name : {"Square 13", "Square 15", "Square 17", "Square 21", "Square 25", "Circle", "Diamond",
             "Heart", "Star", "House", "Apple", "Christmas Tree", "Letter A", "Picture Frame"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
}

TEST(ShippedData, LayoutLibrary)
{
    const auto layouts = PageLayoutFile(shipped("GWFPAGE.DAT")).readAll();
    ASSERT_TRUE(layouts);
    EXPECT_GE(layouts->size(), 6u);
    QSet<int> kinds;
    for (const PageLayout &l : *layouts) {
        EXPECT_GT(l.pageWidthPx(), 0);
        EXPECT_GT(l.pageHeightPx(), 0);
        // Each object up to the layout's valid count must fit on the page in pixels, and its kind
        // is gathered across all the layouts.
        for (int slot = 1; slot <= l.validObjectCount(); ++slot) {
            const LayoutObject o = l.object(slot);
            kinds.insert(o.kindValue());
            const LayoutRect b = o.bounds();
            EXPECT_LE(b.right, l.pageWidthPx()) << l.layoutName().toStdString();
            EXPECT_LE(b.bottom, l.pageHeightPx()) << l.layoutName().toStdString();
        }
    }
    // Kinds 1 to 13 must each appear somewhere in the shipped layouts, though not all in one
    // layout.
    for (int kind = 1; kind <= 13; ++kind)
        EXPECT_TRUE(kinds.contains(kind)) << "every object kind is used, kind " << kind;
}

TEST(ShippedData, SampleCollectionAndPictures)
{
    const PuzzleCollectionFile file(shipped("Puzzles.gw3"));
    const auto index = file.buildIndex();
    EXPECT_GE(index.index.puzzleCount(), 8);
    EXPECT_GE(index.index.categoryNames().size(), 3);
    const auto all = file.readAll();
    ASSERT_TRUE(all);
    for (const PuzzleRecord &r : *all) {
        EXPECT_TRUE(r.canBeOutput()) << r.title().toStdString();
        EXPECT_EQ(r.countUsedWords(), r.wordCount()) << r.title().toStdString();
        // A sample shows a full grid: twenty words or more, and letters on
        // at least 40 % of the shape's squares.
        EXPECT_GE(r.countUsedWords(), 20) << r.title().toStdString();
        int squares = 0;
        int lettered = 0;
        for (int row = 1; row <= r.usedGridHeight(); ++row) {
            for (int column = 1; column <= r.usedGridWidth(); ++column) {
                const std::uint8_t c = r.cellAt(row, column);
                // A zero cell is not counted as a square, and a space counts as a square without a
                // letter.
                squares += c != 0;
                lettered += c != 0 && c != ' ';
            }
        }
        // Multiplying both sides keeps the 40 % test in integers: 200 squares need at least 80
        // lettered.
        EXPECT_GE(lettered * 100, squares * 40)
            << r.title().toStdString() << ": " << lettered << " of " << squares << " squares lettered";
        // A clue stands on its own: a fit renumbers the words, so "see 5
        // Across" would point at the wrong word.
        static const QRegularExpression numbered(
            QStringLiteral("\\d+\\s*(across|down)\\b"), QRegularExpression::CaseInsensitiveOption);
        for (int i = 1; i <= r.wordCount(); ++i)
            EXPECT_FALSE(numbered.match(r.clue(i)).hasMatch()) << r.clue(i).toStdString();
        // Each word, uppercased and without spaces, must be spelt out from its start cell,
        // stepping 1 for across and 50 (one grid row) for down: a down word starting at 105 reads
        // cells 105, 155 and 205.
        for (int i = 1; i <= r.wordCount(); ++i) {
            QString letters = r.word(i).toUpper();
            letters.remove(QLatin1Char(' '));
            for (int j = 0; j < letters.size(); ++j)
                ASSERT_EQ(QChar(r.cell(r.startCell(i) + (r.across(i) ? j : 50 * j))), letters[j]);
        }
    }
    EXPECT_FALSE(QImage(shipped("Arc de Triumph.jpg")).isNull());
    EXPECT_FALSE(QImage(shipped("Bookcase4.jpg")).isNull());
}

} // namespace
} // namespace gw
