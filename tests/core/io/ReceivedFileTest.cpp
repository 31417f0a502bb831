/*
 * Checks that ReceivedFile::read accepts a file up to a byte limit and refuses anything larger, or
 * anything that is not a regular file, from its metadata without reading it. Sparse files stand in
 * for huge ones, and time bounds catch a reader that reads them. PipeWithoutWriter catches a
 * reader that blocks on a FIFO. The table of Reader entries then sends a huge file and a pipe
 * through the word list, configuration import and settings loaders. Each loader's refusal text
 * must contain the messages built by tooLargeMessage and notRegularMessage. Each entry gets a
 * fresh ConfigSandbox, and place and refusal decide where the file goes and how its loader is run.
 */
#include "core/io/ReceivedFile.h"

#include "core/config/AppSettings.h"
#include "core/config/ConfigImport.h"
#include "core/config/IniFile.h"
#include "core/create/WordListText.h"

#include "support/ConfigSandbox.h"
#include "support/HostileFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(ReceivedFile, AFileUpToTheLimitIsReadAndALargerOneRefusedUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    test::writeFile(path, QByteArray(1000, 'a'));
    // A limit equal to the size (1000 of 1000) is accepted and the bytes come back whole.
    const auto whole = ReceivedFile::read(path, 1000, QStringLiteral("word list"));
    ASSERT_TRUE(whole) << whole.error().message.toStdString();
    EXPECT_EQ(*whole, QByteArray(1000, 'a'));

    // One byte under the size is refused. The message writes the size with a thousands separator
    // and the limit as plain bytes.
    const auto over = ReceivedFile::read(path, 999, QStringLiteral("word list"));
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error().message,
        QStringLiteral(
            "\"%1\" is too large for a word list: it holds 1,000 bytes, and a word list may hold at most 999 "
            "bytes.")
            .arg(path));

    // A file of 2 GB is refused before a byte of it is read.
    const QString huge = dir.filePath(QStringLiteral("huge.txt"));
    // qint64(2) << 30 is 2147483648 bytes. Because the file is sparse it takes almost no disk
    // space, and reading all of it would not fit the one-second bound below.
    test::makeSparseFile(huge, qint64(2) << 30);
    QElapsedTimer timer;
    timer.start();
    const auto refused = ReceivedFile::read(huge, 4 << 20, QStringLiteral("word list"));
    EXPECT_LT(timer.elapsed(), 1000);
    ASSERT_FALSE(refused);
    // 4 << 20 is 4194304 bytes, which sizeText writes as 4 MB.
    EXPECT_TRUE(refused.error().message.endsWith(QStringLiteral("a word list may hold at most 4 MB.")));
}

TEST(ReceivedFile, WhatIsNoRegularFileIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe.txt"));
    // Opening a FIFO for reading blocks until a writer appears. The check at the end requires the
    // pipe to be refused without any reader waiting on it.
    test::PipeWithoutWriter writerless(pipe);
    struct Case
    {
        QString path;
        QString message;
    };
    const Case cases[] = {
        {pipe, QStringLiteral("\"%1\" is not a regular file.").arg(pipe)},
        {dir.path(), QStringLiteral("\"%1\" is not a regular file.").arg(dir.path())},
        // Endless: read whole, it fills the memory.
        {QStringLiteral("/dev/zero"), QStringLiteral("\"/dev/zero\" is not a regular file.")},
        {dir.filePath(QStringLiteral("none.txt")), qt_error_string(ENOENT)},
    };
    for (const Case &c : cases) {
        const auto read = ReceivedFile::read(c.path, 1 << 20, QStringLiteral("word list"));
        ASSERT_FALSE(read) << c.path.toStdString();
        EXPECT_EQ(read.error().message, c.message);
    }
    EXPECT_FALSE(writerless.readerWaited());
}

TEST(ReceivedFile, LimitsAreGivenInTheirUnit)
{
    // Units are powers of 1024: 312 stays in bytes, 1536 is 1.5 KB, and 262144 is 256 KB.
    const std::pair<qint64, const char *> cases[] = {{312, "312 bytes"}, {256 * 1024, "256 KB"},
        {4 * 1024 * 1024, "4 MB"}, {1536, "1.5 KB"}, {16 * 1024 * 1024, "16 MB"}};
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(ReceivedFile::sizeText(bytes), QLatin1String(text));
}

// Every reader of a file from someone else: where the file lies, and the
// message its window shows when it refuses the file.
struct Reader
{
    const char *name;
    qint64 limit;
    const char *kind;
    // Returns the path where this reader looks for its file. For settings the given name is
    // ignored, because the loader reads one fixed file.
    std::function<QString(test::ConfigSandbox &, const QString &name)> place;
    // Runs the reader on the path and returns its refusal text, or a marker in angle brackets when
    // it accepted the file. The contains checks then fail for an accepted file.
    std::function<QString(test::ConfigSandbox &, const QString &path)> refusal;
};

QString anywhere(test::ConfigSandbox &sandbox, const QString &name) { return sandbox.path(name); }

QString wordListRefusal(test::ConfigSandbox &, const QString &path)
{
    const auto lines = WordListText::readFile(path);
    return lines ? QStringLiteral("<read>") : lines.error().message;
}

QString configurationRefusal(test::ConfigSandbox &sandbox, const QString &path)
{
    auto config = sandbox.manager();
    const auto message = config->importConfiguration(path);
    // An empty result means the import went through.
    return message ? message->text : QStringLiteral("<imported>");
}

// The settings file of location 1.
QString settingsFile(test::ConfigSandbox &sandbox, const QString &)
{
    // The settings path depends on the sandbox location, so the location must be set before the
    // path is built.
    sandbox.setLocation(QStringLiteral("1"));
    const QString settings = sandbox.path(QStringLiteral("config/Quillborne Software/Gridwright 5/gridwright.ini"));
    QDir().mkpath(QFileInfo(settings).absolutePath());
    // Removing any earlier file lets the test create a huge file or a pipe at that exact path.
    QFile::remove(settings);
    return settings;
}

QString settingsRefusal(test::ConfigSandbox &sandbox, const QString &)
{
    auto config = sandbox.manager();
    // The sandbox keeps messages from earlier calls, so they are cleared first. Only a message
    // from this load can then be the refusal.
    sandbox.clearMessages();
    config->load(SettingsGroup::PuzzleOptions);
    return sandbox.messages().empty() ? QStringLiteral("<read>") : sandbox.messages().front().text;
}

TEST(ReceivedFile, EveryReaderRefusesAHugeFileOrAPipeWithAMessageNamingIt)
{
    const Reader readers[] = {
        {"word list", WordListText::MaxFileBytes, "word list", anywhere, wordListRefusal},
        {"configuration import", ConfigImport::MaxFileBytes, "configuration file", anywhere, configurationRefusal},
        {"settings file", IniFile::MaxFileBytes, "settings file", settingsFile, settingsRefusal},
    };
    for (const Reader &reader : readers) {
        SCOPED_TRACE(reader.name);
        test::ConfigSandbox sandbox;
        // The limit in its unit, such as 4 MB, must appear in the refusal.
        const QString limit = ReceivedFile::sizeText(reader.limit);

        const QString huge = reader.place(sandbox, QStringLiteral("huge"));
        // 300 << 20 is 314572800 bytes, again sparse.
        const qint64 hugeSize = qint64(300) << 20;
        test::makeSparseFile(huge, hugeSize);
        QElapsedTimer timer;
        timer.start();
        const QString tooLarge = reader.refusal(sandbox, huge);
        EXPECT_LT(timer.elapsed(), 2000) << "refused unread";
        EXPECT_TRUE(tooLarge.contains(
            ReceivedFile::tooLargeMessage(huge, reader.limit, QString::fromLatin1(reader.kind), hugeSize)))
            << tooLarge.toStdString();
        EXPECT_TRUE(tooLarge.contains(limit));
        // The settings reader places the huge file and the pipe at the same path, so the huge file
        // must go before the pipe is made.
        QFile::remove(huge);

        const QString pipe = reader.place(sandbox, QStringLiteral("pipe"));
        test::PipeWithoutWriter writerless(pipe);
        const QString notAFile = reader.refusal(sandbox, pipe);
        EXPECT_TRUE(notAFile.contains(ReceivedFile::notRegularMessage(pipe))) << notAFile.toStdString();
        EXPECT_FALSE(writerless.readerWaited());
    }
}

} // namespace
} // namespace gw
