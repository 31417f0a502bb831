#include "core/play/PlayFile.h"
#include "core/play/PlaySound.h"
#include "core/play/PlayerOptions.h"
#include "core/render/LayoutImage.h"

#include "support/TestPictures.h"
#include "support/TestPuzzles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(PlayFile, NameLosesTheCharactersFileNamesCannotHold)
{
    EXPECT_EQ(PlayFile::fileName(QStringLiteral("Fun/Games"), QStringLiteral("Who? \"Me\" <1|2>")),
        QStringLiteral("(FunGames) Who Me 12.gw3"));
    EXPECT_EQ(PlayFile::fileName(QStringLiteral("Animals"), QStringLiteral("Cats & Dogs")),
        QStringLiteral("(Animals) Cats & Dogs.gw3"));
}

using test::pictureBytes;

// A puzzle whose layout holds a picture, with a data folder and a folder
// for the play file.
struct PictureFixture
{
    QTemporaryDir dir;
    QString data = dir.filePath(QStringLiteral("data/"));
    QString play = dir.filePath(QStringLiteral("temp/run/(Tests) Tiny.gw3"));
    PuzzleRecord record = test::solvablePuzzle();

    // "%DIR%" in the path stands for the fixture's folder.
    explicit PictureFixture(QString picturePath)
    {
        picturePath.replace(QStringLiteral("%DIR%"), dir.path());
        QDir().mkpath(data);
        PageLayout layout = record.pageLayout();
        LayoutObject picture;
        picture.setKind(ObjKind::Image);
        picture.setName(QStringLiteral("Image1"));
        picture.setImagePath(picturePath);
        EXPECT_TRUE(layout.appendObject(picture));
        record.setPageLayout(layout);
    }
    PuzzleRecord written() const
    {
        const QByteArray bytes = test::readFile(play);
        EXPECT_EQ(bytes.size(), qsizetype(PuzzleRecord::Size)) << "one record";
        return PuzzleRecord(std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()), PuzzleRecord::Size));
    }
    QString writtenPicturePath() const
    {
        const PageLayout layout = written().pageLayout();
        return layout.object(layout.validObjectCount()).imagePath();
    }
};

TEST(PlayFile, PicturesAreCopiedBesideTheFileAndNamedWithoutTheirFolder)
{
    PictureFixture f(QStringLiteral("%DIR%/pictures/Arc de Triumph.jpg"));
    const QString picture = f.dir.filePath(QStringLiteral("pictures/Arc de Triumph.jpg"));
    QDir().mkpath(QFileInfo(picture).absolutePath());
    const QByteArray jpeg = pictureBytes("JPEG");
    test::writeFile(picture, jpeg);

    int asked = 0;
    const auto outcome = PlayFile::write(
        f.record, f.play, f.data, [&](const auto &) { return ++asked, true; }, LayoutImage::isPicture);
    EXPECT_EQ(outcome.status, PlayFile::Outcome::Status::Written);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(test::readFile(QFileInfo(f.play).absolutePath() + QStringLiteral("/Arc de Triumph.jpg")), jpeg);
    EXPECT_EQ(f.writtenPicturePath(), QStringLiteral("Arc de Triumph.jpg"));
    EXPECT_EQ(f.written().title(), QStringLiteral("Tiny"));
    EXPECT_EQ(f.record.pageLayout().object(f.record.pageLayout().validObjectCount()).imagePath(), picture)
        << "the caller's record is not changed";
}

TEST(PlayFile, APictureMissingAtItsPathIsTakenFromTheDataFolder)
{
    PictureFixture f(QStringLiteral("C:\\Old Machine\\Bookcase4.jpg"));
    const QByteArray png = pictureBytes("PNG"); // a PNG named .jpg: read by its contents
    test::writeFile(f.data + QStringLiteral("Bookcase4.jpg"), png);
    const auto outcome = PlayFile::write(
        f.record, f.play, f.data, [](const auto &) { return false; }, LayoutImage::isPicture);
    EXPECT_EQ(outcome.status, PlayFile::Outcome::Status::Written);
    EXPECT_EQ(test::readFile(QFileInfo(f.play).absolutePath() + QStringLiteral("/Bookcase4.jpg")), png);
    EXPECT_EQ(f.writtenPicturePath(), QStringLiteral("Bookcase4.jpg"));
}

TEST(PlayFile, AMissingPictureAsksAndNoStops)
{
    for (const bool goOn : {false, true}) {
        PictureFixture f(QStringLiteral("/nowhere/Lost.png"));
        std::vector<PlayFile::MissingPicture> asked;
        const auto ask = [&](const PlayFile::MissingPicture &p) {
            asked.push_back(p);
            return goOn;
        };
        const auto outcome = PlayFile::write(f.record, f.play, f.data, ask, LayoutImage::isPicture);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(PlayFile::missingPictureMessage(asked.front()),
            QStringLiteral(
                "The image file:\r\n    /nowhere/Lost.png\r\n\r\nassigned to 'Image1' was not found. The puzzle "
                "will work but the image will not be displayed. \r\n\r\nDo you want to continue?"));
        EXPECT_EQ(outcome.proceed(), goOn);
        EXPECT_EQ(QFileInfo::exists(f.play), goOn);
        if (goOn) {
            EXPECT_EQ(f.writtenPicturePath(), QStringLiteral("Lost.png"));
        }
    }
}

// A layout names any path: only a file that decodes as a picture is copied
// beside the play file, and a file of the picture's name already there is
// never removed to make room.
TEST(PlayFile, OnlyPicturesAreCopiedAndNothingIsRemoved)
{
    const struct
    {
        const char *name;
        QByteArray source; // empty: no file at the picture's path
        bool copied;
    } cases[] = {
        {"a key", "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA\n", false},
        {"a drawing", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>", false},
        {"a missing picture", {}, false},
        {"a truncated PNG", pictureBytes("PNG").left(30), false},
        {"a PNG", pictureBytes("PNG"), true},
        {"a BMP", pictureBytes("BMP"), true},
    };
    for (const auto &c : cases) {
        PictureFixture f(QStringLiteral("%DIR%/elsewhere/index.html"));
        const QString source = f.dir.filePath(QStringLiteral("elsewhere/index.html"));
        if (!c.source.isEmpty()) {
            QDir().mkpath(QFileInfo(source).absolutePath());
            test::writeFile(source, c.source);
        }
        const QString beside = QFileInfo(f.play).absolutePath() + QStringLiteral("/index.html");
        QDir().mkpath(QFileInfo(beside).absolutePath());
        test::writeFile(beside, "the user's page");
        const auto outcome = PlayFile::write(f.record, f.play, f.data, {}, LayoutImage::isPicture);
        EXPECT_EQ(outcome.status, PlayFile::Outcome::Status::Written) << c.name;
        EXPECT_EQ(test::readFile(beside), c.copied ? c.source : QByteArray("the user's page")) << c.name;
        EXPECT_EQ(f.writtenPicturePath(), QStringLiteral("index.html")) << c.name;
    }

    // Without a check nothing is copied.
    PictureFixture f(QStringLiteral("%DIR%/photo.png"));
    test::writeFile(f.dir.filePath(QStringLiteral("photo.png")), pictureBytes("PNG"));
    EXPECT_TRUE(PlayFile::write(f.record, f.play, f.data, {}, {}).proceed());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(f.play).absolutePath() + QStringLiteral("/photo.png")));
}

TEST(PlayFile, APuzzleNeverGeneratedIsRefusedAndNothingIsWritten)
{
    QTemporaryDir dir;
    const QString play = dir.filePath(QStringLiteral("run/x.gw3"));
    PuzzleRecord notGenerated = test::solvablePuzzle();
    notGenerated.setGenerated(false);
    PuzzleRecord noWordUsed = test::solvablePuzzle();
    for (int i = 1; i <= 4; ++i)
        noWordUsed.setUsed(i, false);
    for (const PuzzleRecord &r : {notGenerated, noWordUsed}) {
        const auto outcome = PlayFile::write(r, play, dir.path(), {}, LayoutImage::isPicture);
        EXPECT_EQ(outcome.status, PlayFile::Outcome::Status::NotGenerated);
        EXPECT_FALSE(outcome.proceed());
        EXPECT_FALSE(QFileInfo::exists(play));
    }
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("run"))).isDir()) << "the folder is made first";
    EXPECT_EQ(PlayFile::notGeneratedMessage(),
        QStringLiteral("You must first create the puzzle before attempting to export it."));
}

TEST(PlayFile, AFailedWriteIsReportedAndTheCommandStops)
{
    QTemporaryDir dir;
    const QString play = dir.filePath(QStringLiteral("taken.gw3"));
    QDir().mkpath(play); // a folder where the file should go
    const auto outcome = PlayFile::write(test::solvablePuzzle(), play, dir.path(), {}, LayoutImage::isPicture);
    EXPECT_EQ(outcome.status, PlayFile::Outcome::Status::WriteFailed);
    EXPECT_FALSE(outcome.error.isEmpty());
    EXPECT_FALSE(outcome.proceed()) << "no player for a file not written";
    EXPECT_TRUE(
        PlayFile::writeErrorMessage(outcome.error)
            .startsWith(QStringLiteral("The following error occurred while attempting to export the puzzle:\r\n\r\n")));
}

// A program folder with sound files in the winner's folder.
struct SoundFolder
{
    QTemporaryDir dir;
    QString program = dir.path() + QStringLiteral("/");
    QString winner = program + QStringLiteral("Multimedia/Winner/");
    SoundFolder()
    {
        QDir().mkpath(winner);
        for (const char *name : {"Congrats.wav", "Cheer.wav", "cheering crowd.WAV", "Fanfare.wav", "cheer notes.txt"})
            test::writeFile(winner + QLatin1String(name), "RIFF");
    }
};

TEST(SoundChoice, EachRuleGivesItsFile)
{
    SoundFolder f;
    const auto winner = [&](const QString &value, const SoundPicker &pick = {}) {
        return SoundChoice::resolve(value, f.program, PlaySound::Winner, pick);
    };
    EXPECT_EQ(winner(QStringLiteral("No sound")), QStringLiteral("No_Sound"));
    EXPECT_EQ(winner(QStringLiteral("Congrats (built in)")), f.winner + QStringLiteral("Congrats.wav"));
    EXPECT_EQ(SoundChoice::resolve(QStringLiteral("Taps (built in)"), f.program, PlaySound::DidNotWin),
        f.program + QStringLiteral("Multimedia/DidNotWin/Taps.wav"))
        << "the built-in file is named even when its folder is missing";
    EXPECT_EQ(winner(QStringLiteral("Taps (built in)")), QString()) << "another sound's built-in name is just a name";
    EXPECT_EQ(winner(QStringLiteral("cheer")), f.winner + QStringLiteral("cheering crowd.WAV"))
        << "the last matching .wav file, ignoring case";
    EXPECT_EQ(winner(QStringLiteral("FANFARE")), f.winner + QStringLiteral("Fanfare.wav"));
    EXPECT_EQ(winner(QStringLiteral("notes")), QString()) << "only .wav files count";
    EXPECT_EQ(winner(QStringLiteral("Trumpets")), QString());

    int offered = 0;
    const QString surprise = winner(QStringLiteral("Surprise me (let computer choose)"), [&](int count) {
        offered = count;
        return 2;
    });
    EXPECT_EQ(offered, 4) << "every .wav file of the folder";
    EXPECT_EQ(surprise, f.winner + QStringLiteral("Congrats.wav")) << "the third in name order";
    const QString random = winner(QStringLiteral("Surprise me (let computer choose)"));
    EXPECT_TRUE(random.startsWith(f.winner) && random.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive));

    for (const PlaySound s : {PlaySound::DidNotWin, PlaySound::RightAnswer})
        for (const char *value : {"Surprise me (let computer choose)", "Ding"})
            EXPECT_EQ(SoundChoice::resolve(QLatin1String(value), f.program, s), QString()) << value << ": no folder";
}

TEST(PlayerOptions, ArgumentsFollowTheSettings)
{
    SoundFolder f;
    Settings base;
    base.puzzlePlayer.sounds = {QStringLiteral("No sound"), QStringLiteral("Taps (built in)"), QStringLiteral("Chimes"),
        QStringLiteral("No sound")};
    base.puzzleOptions.wordSepChar = QStringLiteral(" ");
    const QString play = QStringLiteral("/tmp/run/(Tests) Tiny.gw3");
    const QString tail1 = QStringLiteral("--puzzledatafolder=/home/me/Crossword");
    const QString tail2 = QStringLiteral("--temp=/tmp");
    const QString taps = QStringLiteral("--lose=") + f.program + QStringLiteral("Multimedia/DidNotWin/Taps.wav");

    struct Case
    {
        const char *name;
        std::function<void(Settings &)> change;
        QStringList middle; // between the play file and the two folders
    };
    const Case cases[] = {
        {"sounds: No_Sound passed, unresolved left out", [](Settings &) {},
            {QStringLiteral("--win=No_Sound"), taps, QStringLiteral("--wrong=No_Sound")}},
        {"sound disabled", [](Settings &s) { s.puzzlePlayer.disableSoundEffects = true; },
            {QStringLiteral("--nosound")}},
        {"buttons and timer hidden",
            [](Settings &s) {
                s.puzzlePlayer.disableSoundEffects = true;
                s.puzzlePlayer.showSolveButton = false;
                s.puzzlePlayer.showGiveUpButton = false;
                s.puzzlePlayer.showGameTimer = false;
            },
            {QStringLiteral("--nosolve"), QStringLiteral("--nogiveup"), QStringLiteral("--notimer"),
                QStringLiteral("--nosound")}},
        {"typing skips filled squares",
            [](Settings &s) {
                s.puzzlePlayer.disableSoundEffects = true;
                s.puzzlePlayer.skipFilledSquares = true;
            },
            {QStringLiteral("--nosound"), QStringLiteral("--skipfilled")}},
        {"dash and star",
            [](Settings &s) {
                s.puzzlePlayer.disableSoundEffects = true;
                s.puzzleOptions.wordSepDash = true;
                s.puzzleOptions.wordSepStar = true;
            },
            {QStringLiteral("--nosound"), QStringLiteral("--separators=9")}},
        {"slash, plus and a blank of its own",
            [](Settings &s) {
                s.puzzlePlayer.disableSoundEffects = true;
                s.puzzleOptions.wordSepSlash = true;
                s.puzzleOptions.wordSepPlus = true;
                s.puzzleOptions.wordSepOther = true;
            },
            {QStringLiteral("--nosound"), QStringLiteral("--sepchar=%20"), QStringLiteral("--separators=22")}},
        {"a character of its own",
            [](Settings &s) {
                s.puzzlePlayer.disableSoundEffects = true;
                s.puzzleOptions.wordSepOther = true;
                s.puzzleOptions.wordSepChar = QStringLiteral("#!");
            },
            {QStringLiteral("--nosound"), QStringLiteral("--sepchar=#"), QStringLiteral("--separators=16")}},
        {"an empty character is a blank",
            [](Settings &s) {
                s.puzzlePlayer.disableSoundEffects = true;
                s.puzzleOptions.wordSepOther = true;
                s.puzzleOptions.wordSepChar.clear();
            },
            {QStringLiteral("--nosound"), QStringLiteral("--sepchar=%20"), QStringLiteral("--separators=16")}},
    };
    for (const Case &c : cases) {
        Settings s = base;
        c.change(s);
        const QStringList args = PlayerOptions::arguments(
            play, s, f.program, QStringLiteral("/home/me/Crossword/"), QStringLiteral("/tmp/"));
        EXPECT_EQ(args, (QStringList{play} + c.middle + QStringList{tail1, tail2})) << c.name;

        const PlayerOptions read = PlayerOptions::parse(args);
        EXPECT_EQ(read.playFile, play) << c.name;
        EXPECT_EQ(read.noSound, s.puzzlePlayer.disableSoundEffects) << c.name;
        EXPECT_EQ(read.noSolve, !s.puzzlePlayer.showSolveButton) << c.name;
        EXPECT_EQ(read.skipFilled, s.puzzlePlayer.skipFilledSquares) << c.name;
        EXPECT_EQ(read.dataFolder, QStringLiteral("/home/me/Crossword")) << c.name;
        EXPECT_EQ(read.tempFolder, QStringLiteral("/tmp")) << c.name;
    }
}

TEST(PlayerOptions, TheSeparatorMaskNamesItsCharacters)
{
    const PlayerOptions o = PlayerOptions::parse(
        {QStringLiteral("--sepchar=%20"), QStringLiteral("--separators=29"), QStringLiteral("p.gw3"),
            QStringLiteral("--win=No_Sound"), QStringLiteral("--unknown"), QStringLiteral("second.gw3")});
    EXPECT_EQ(o.playFile, QStringLiteral("p.gw3"));
    EXPECT_EQ(o.separatorChars(), QStringLiteral("-+* "));
    EXPECT_EQ(o.sound(PlaySound::Winner), QStringLiteral("No_Sound"));
    EXPECT_TRUE(o.sound(PlaySound::WrongAnswer).isEmpty());
    EXPECT_EQ(PlayerOptions::parse({QStringLiteral("--sepchar=#"), QStringLiteral("--separators=18")}).separatorChars(),
        QStringLiteral("/#"));
}

} // namespace
} // namespace gw
