/*
 * Checks that IniFile stores any text and reads it back, including values of several lines that it
 * writes as blocks opened by <<<TAG and closed by a line holding the tag. It also checks that
 * loading and saving odd or broken files settles after one round, which closing tag is picked and
 * how fast, and that files over MaxFileBytes are neither read nor written. The model helper
 * flattens a loaded file into lines, so two loads can be compared as lists.
 */
#include "core/config/IniFile.h"

#include "support/HostileFiles.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

// Everything a reader of the file sees: each listed section with its names
// and values, in file order.
QStringList model(const IniFile &ini)
{
    // A name that names lists but value cannot find shows as <missing>, so any mismatch between
    // listing and lookup changes the model.
    QStringList out;
    for (const QString &section : ini.sections()) {
        out << QLatin1Char('[') + section + QLatin1Char(']');
        for (const QString &name : ini.names(section))
            out << name + QLatin1Char('=') + ini.value(section, name).value_or(QStringLiteral("<missing>"));
    }
    return out;
}

class IniFileTest : public ::testing::Test
{
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Each test gets its own temporary folder, which is removed with the fixture.
    QTemporaryDir dir;
};

TEST_F(IniFileTest, EveryTextComesBackAsItWasStored)
{
    const QString texts[] = {
        QStringLiteral("plain"),
        QString(),
        QStringLiteral("  blanks around  "),
        QStringLiteral("two\nlines"),
        QStringLiteral("ends with a line break\n"),
        QStringLiteral("\nstarts with one"),
        // Lines that would end the library's block of lines early.
        QStringLiteral("first\nEND_OF_TEXT\n[$Temp\\Windows]\nLeft=-2147483648"),
        QStringLiteral("a\nend_of_text   \nb"),
        QStringLiteral("END_OF_TEXT\nEND_OF_TEXT_2\nEND_OF_TEXT_3"),
        // A value that looks like the start of a block.
        QStringLiteral("<<<END_OF_TEXT"),
        QStringLiteral("<<<"),
        QStringLiteral("caf\u00e9 \u20ac = ; # [x]"),
    };
    IniFile ini;
    int n = 0;
    // Names run Value 0, Value 1 and so on in the order of texts, which is how the read-back loop
    // below finds each value again.
    for (const QString &text : texts)
        ASSERT_TRUE(ini.setValue(QStringLiteral("Misc"), QStringLiteral("Value %1").arg(n++), text));
    // A section after the tricky values: a block that ended early or late would swallow it or turn
    // lines into sections, and the section list checked below would change.
    ASSERT_TRUE(ini.setValue(QStringLiteral("Next"), QStringLiteral("After"), QStringLiteral("still here")));
    ASSERT_TRUE(ini.save(path("a.ini")));

    IniFile back;
    ASSERT_TRUE(back.load(path("a.ini")));
    n = 0;
    for (const QString &text : texts) {
        EXPECT_EQ(
            back.value(QStringLiteral("Misc"), QStringLiteral("Value %1").arg(n)).value_or(QStringLiteral("<missing>")),
            text)
            << n;
        ++n;
    }
    EXPECT_EQ(back.sections(), (QStringList{QStringLiteral("Misc"), QStringLiteral("Next")}))
        << "no text turns into sections of its own";
    EXPECT_EQ(back.value(QStringLiteral("Next"), QStringLiteral("After")), QStringLiteral("still here"));
}

TEST_F(IniFileTest, LoadingAndSavingKeepsOddFilesAsTheyWereRead)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF[Misc]\nA=1\n"},
        {"mark before a name",
            "[Misc]\n\xEF\xBB\xBF"
            "B=2\nA=1\n"},
        {"invalid UTF-8 names", "[Mi\xFFsc]\nA=1\n[Misc]\n\xC3(=2\nB=3\n"},
        {"unterminated section", "[Misc]\nA=1\n[Broken\nB=2\n[Next]\nC=3\n"},
        {"unterminated at the end", "[Misc]\nA=1\n[Broken"},
        {"values before any section", "Loose=1\n[Misc]\nA=1\n"},
        {"comments", "; about\n[Misc]\n# note\nA=1\n"},
        {"windows line ends", "[Misc]\r\nA=1\r\nB=<<<END\r\nx\r\ny\r\nEND\r\n"},
        {"foreign block tag", "[Misc]\nA=<<<STOP\nEND_OF_TEXT\nSTOP\nB=2\n"},
        {"unended block", "[Misc]\nA=<<<END_OF_TEXT\nline\n"},
        {"empty section header", "[Misc]\nA=1\n[]\n[Next]\nB=2\n"},
        {"empty header above values", "[Misc]\nA=1\n[]\nB=2\n"},
        {"empty header above an invalid name", "[Misc]\nA=1\n[]\n\xFF=2\n"},
        // The unnamed section is written first: a byte-order mark starting
        // its first name would land at the start of the file, where the
        // reader drops it.
        {"mark before a name without a section",
            "[Misc]\nA=1\n[]\n\xEF\xBB\xBF"
            "B=2\nC=3\n"},
    };
    // Each case is loaded, saved, loaded again and saved again. The two loads must give the same
    // model and the two saves the same bytes, so the first save already reaches a form that later
    // rounds keep.
    for (const auto &c : cases) {
        test::writeFile(path("in.ini"), c.bytes);
        IniFile first;
        ASSERT_TRUE(first.load(path("in.ini"))) << c.name;
        const QStringList read = model(first);
        for (const QString &section : first.sections())
            for (const QString &name : first.names(section))
                EXPECT_TRUE(first.hasValue(section, name)) << c.name << ": every listed name is found";
        ASSERT_TRUE(first.save(path("out.ini"))) << c.name;
        IniFile second;
        ASSERT_TRUE(second.load(path("out.ini"))) << c.name;
        EXPECT_EQ(model(second), read) << c.name;
        ASSERT_TRUE(second.save(path("again.ini"))) << c.name;
        EXPECT_EQ(test::readFile(path("again.ini")), test::readFile(path("out.ini"))) << c.name;
    }
}

TEST_F(IniFileTest, TheTagEndingABlockIsTheFirstNoLineTakes)
{
    // Only a line spelling a tag exactly (letter case and trailing blanks
    // aside) takes it; "END_OF_TEXT_4" is the first left.
    const QString value
        = QStringLiteral("END_OF_TEXT\nend_of_text_2  "
                         "\nEND_OF_TEXT_3\t\nEND_OF_TEXT_05\nEND_OF_TEXT_+4\nEND_OF_TEXT_4x\n END_OF_TEXT_4\n"
                         "END_OF_TEXT_99999999999999999999");
    // END_OF_TEXT, end_of_text_2 with trailing blanks and END_OF_TEXT_3 with a trailing tab take
    // the first three tags; _05, _+4, _4x, the line with a leading blank and the overlong number
    // take none.
    IniFile ini;
    ini.setValue(QStringLiteral("Misc"), QStringLiteral("Value"), value);
    ASSERT_TRUE(ini.save(path("a.ini")));
    const QByteArray bytes = test::readFile(path("a.ini"));
    // The tag follows <<< straight after the equals sign, and the block closes on a line holding
    // only the tag.
    EXPECT_TRUE(bytes.startsWith("[Misc]\nValue=<<<END_OF_TEXT_4\n")) << bytes.left(60).toStdString();
    EXPECT_TRUE(bytes.endsWith("\nEND_OF_TEXT_4\n"));
    IniFile back;
    ASSERT_TRUE(back.load(path("a.ini")));
    EXPECT_EQ(back.value(QStringLiteral("Misc"), QStringLiteral("Value")), value);
}

TEST_F(IniFileTest, AValueOfManyLinesTakingTheTagsIsSavedInOnePass)
{
    // Every tag up to END_OF_TEXT_20000 taken, the highest first: trying the
    // tags one by one against every line takes minutes.
    QStringList lines;
    for (int n = 20000; n >= 2; --n)
        lines << QStringLiteral("END_OF_TEXT_%1").arg(n);
    lines << QStringLiteral("END_OF_TEXT");
    const QString value = lines.join(QLatin1Char('\n'));
    IniFile ini;
    ini.setValue(QStringLiteral("Misc"), QStringLiteral("Long"), value);
    // A value after the long block, to check that the block ends where it should and does not
    // swallow the next name.
    ini.setValue(QStringLiteral("Misc"), QStringLiteral("After"), QStringLiteral("x"));
    QElapsedTimer timer;
    timer.start();
    for (int save = 0; save < 5; ++save)
        ASSERT_TRUE(ini.save(path("long.ini")));
    // The two-second bound covers all five saves together.
    EXPECT_LT(timer.elapsed(), 2000) << "five saves";
    // With END_OF_TEXT and _2 to _20000 all taken, the block uses END_OF_TEXT_20001.
    EXPECT_TRUE(test::readFile(path("long.ini")).contains("Long=<<<END_OF_TEXT_20001\n"));
    IniFile back;
    ASSERT_TRUE(back.load(path("long.ini")));
    EXPECT_EQ(back.value(QStringLiteral("Misc"), QStringLiteral("Long")), value);
    EXPECT_EQ(back.value(QStringLiteral("Misc"), QStringLiteral("After")), QStringLiteral("x"));
}

TEST_F(IniFileTest, NoSettingsFileOverTheLimitIsReadOrWritten)
{
    const QString big = path("big.ini");
    // A sparse file one byte over the limit. The message reports 16,777,217 bytes, which is
    // MaxFileBytes + 1, so the limit is 16,777,216 bytes, shown to the user as 16 MB.
    test::makeSparseFile(big, IniFile::MaxFileBytes + 1);
    IniFile ini;
    const auto loaded = ini.load(big);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error().message,
        QStringLiteral("\"%1\" is too large for a settings file: it holds 16,777,217 bytes, and a settings file may "
                       "hold at most 16 MB.")
            .arg(big));

    // What the file would hold is refused before it is written: the file
    // stays as it was and could never be read back.
    test::writeFile(path("kept.ini"), "[Misc]\nA=1\n");
    // 70 values of 256 × 1024 = 262,144 characters make 18,350,080 characters, above 16,777,216
    // bytes even at one byte per character.
    for (int n = 0; n < 70; ++n)
        ini.setValue(QStringLiteral("Misc"), QStringLiteral("Value %1").arg(n), QString(256 * 1024, u'v'));
    const auto saved = ini.save(path("kept.ini"));
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().message.contains(QStringLiteral("16 MB"))) << saved.error().message.toStdString();
    // The refused save leaves the file's earlier bytes untouched.
    EXPECT_EQ(test::readFile(path("kept.ini")), QByteArray("[Misc]\nA=1\n"));
}

} // namespace
} // namespace gw
