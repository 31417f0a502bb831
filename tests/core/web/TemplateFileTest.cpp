#include "core/web/TemplateFile.h"

#include "support/FailingWrites.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(TemplateText, ReadsUtf8OrWindows1252AndWritesBackTheSameWay)
{
    struct Case
    {
        QByteArray bytes;
        TemplateEncoding encoding;
        const char *text; // UTF-8
    };
    const Case cases[] = {
        {"<p>plain</p>", TemplateEncoding::Utf8, "<p>plain</p>"},
        {"", TemplateEncoding::Utf8, ""},
        {"caf\xc3\xa9 \xe2\x82\xac", TemplateEncoding::Utf8, "caf\xc3\xa9 \xe2\x82\xac"},
        {"\xef\xbb\xbf<p>\xc3\xa9</p>", TemplateEncoding::Utf8WithBom, "<p>\xc3\xa9</p>"},
        {"caf\xe9 \x80", TemplateEncoding::Windows1252, "caf\xc3\xa9 \xe2\x82\xac"},
        // a UTF-8 sequence cut short is not UTF-8
        {"ok \xc3", TemplateEncoding::Windows1252, "ok \xc3\x83"},
        // bytes Windows-1252 leaves undefined survive the round trip
        {"\x81\x8d\x8f\x90\x9d", TemplateEncoding::Windows1252, "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"},
    };
    for (const Case &c : cases) {
        const TemplateText t = decodeTemplate(c.bytes);
        EXPECT_EQ(t.encoding, c.encoding) << c.bytes.toStdString();
        EXPECT_EQ(t.text, QString::fromUtf8(c.text)) << c.bytes.toStdString();
        EXPECT_EQ(encodeTemplate(t.text, t.encoding), c.bytes) << c.bytes.toStdString();
    }
}

TEST(TemplateText, CharactersWindows1252CannotHoldBecomeCharacterReferences)
{
    EXPECT_EQ(encodeTemplate(QString::fromUtf8("\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x98\x80 \xe2\x82\xac"),
                  TemplateEncoding::Windows1252),
        QByteArray("\xe9 &#8594; &#128512; \x80"));
}

TEST(TemplateFile, AMissingFileIsAnEmptyTemplateAndSavingCreatesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PlayableHTML_Template.htm"));
    const auto read = readTemplateFile(path);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->text.isEmpty());
    EXPECT_EQ(read->encoding, TemplateEncoding::Utf8);
    ASSERT_TRUE(writeTemplateFile(path, {QString::fromUtf8("<p>\xc3\xa9</p>"), read->encoding}));
    EXPECT_EQ(test::readFile(path), QByteArray("<p>\xc3\xa9</p>"));
}

TEST(TemplateFile, FailuresCarryTheSystemsTextAndKeepTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.htm"));
    test::writeFile(path, "old");
    {
        const auto failing = test::FailingWrites::atCommit();
        const auto written = writeTemplateFile(path, {QStringLiteral("new"), TemplateEncoding::Utf8});
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().message, QStringLiteral("No space left on device"));
    }
    EXPECT_EQ(test::readFile(path), QByteArray("old"));
    const auto folder = readTemplateFile(dir.path()); // a folder cannot be read as a file
    EXPECT_FALSE(folder);
}

} // namespace
} // namespace gw
