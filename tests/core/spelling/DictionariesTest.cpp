/*
 * Exercises the spelling layer in two ways: against the word lists and thesauri installed on the
 * machine, skipping any test whose package is absent, and against temporary folders of made-up
 * files for choosing and listing languages. Each session pairs an engine with an accepted-words
 * file and a refused-words file in a temporary folder. Those files do not exist until a test
 * writes them, so a session starts with both lists empty. The last tests cover copying personal
 * lists when the data folder moves, and the file format of a word list.
 */
#include "core/spelling/Dictionaries.h"
#include "core/program/ProgramData.h"
#include "core/spelling/SpellEngine.h"
#include "core/spelling/SpellingLoader.h"
#include "core/spelling/Thesaurus.h"
#include "core/spelling/UserWordList.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace gw {
namespace {

using namespace Dictionaries;

// The system's word lists and thesauri (scripts/test installs them).
const SearchPaths &systemPaths()
{
    // Built on the first call and then shared by every test in the file.
    static const SearchPaths paths = SearchPaths::standard(QStringLiteral("/nonexistent"));
    return paths;
}

// Yields nullptr when no dictionary is found for the code; otherwise the loader singleton supplies
// an engine at once.
std::shared_ptr<SpellEngine> systemEngine(int code)
{
    const auto files = findDictionary(code, systemPaths());
    return files ? SpellingLoader::instance().engineNow(*files) : nullptr;
}

// This is a macro rather than a function because GTEST_SKIP returns from the function it is
// written in, so it ends the test only when expanded in the test body. The package name is joined
// to the message by string-literal concatenation, so it must be a literal.
#define REQUIRE_DICTIONARY(code, package)                                                                              \
    if (!findDictionary(code, systemPaths()))                                                                          \
    GTEST_SKIP() << "the Debian package " package " is not installed"

TEST(Dictionaries, MisspeltWordsGetTheExpectedSuggestionInTwoLanguages)
{
    REQUIRE_DICTIONARY(1, "hunspell-en-us");
    REQUIRE_DICTIONARY(3, "hunspell-es");
    const struct
    {
        int code;
        QString word;
        QString expected;
    } cases[] = {
        {1, QStringLiteral("RECIEVE"), QStringLiteral("RECEIVE")},
        {1, QStringLiteral("recieve"), QStringLiteral("receive")},
        {3, QStringLiteral("ordenadro"), QStringLiteral("ordenador")},
        {3, QStringLiteral("CANCION"), QStringLiteral("CANCIÓN")},
    };
    // The list paths name files that are never created, so only the dictionary decides. A new
    // session is made per case because the cases switch language.
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SpellingSession session(
            systemEngine(c.code), dir.filePath(QStringLiteral("in")), dir.filePath(QStringLiteral("ex")));
        ASSERT_TRUE(session.open());
        // A word in capitals must be refused and get a suggestion in capitals too: RECIEVE expects
        // RECEIVE, and CANCION expects the accented CANCIÓN.
        EXPECT_FALSE(session.isAccepted(c.word)) << c.word.toStdString();
        EXPECT_TRUE(session.suggestions(c.word).contains(c.expected))
            << c.word.toStdString() << " -> " << session.suggestions(c.word).join(u',').toStdString();
    }
}

TEST(Dictionaries, PuzzleWordsInCapitalsAreCheckedInTheCaseTheDictionaryHolds)
{
    REQUIRE_DICTIONARY(1, "hunspell-en-us");
    REQUIRE_DICTIONARY(6, "hunspell-de-de");
    QTemporaryDir dir;
    const struct
    {
        int code;
        QString word;
        bool accepted;
    } cases[] = {
        {1, QStringLiteral("PARIS"), true}, // a name
        {1, QStringLiteral("HOUSE"), true}, {1, QStringLiteral("Brother's"), true},
        {6, QStringLiteral("HAUS"), true}, // a German noun is capitalised
        {6, QStringLiteral("STRASSE"), true}, {6, QStringLiteral("haus"), false}, // typed in lower case it is wrong
    };
    for (const auto &c : cases) {
        SpellingSession session(
            systemEngine(c.code), dir.filePath(QStringLiteral("in")), dir.filePath(QStringLiteral("ex")));
        ASSERT_TRUE(session.open());
        // PARIS and HAUS are held capitalised in the dictionaries yet must be accepted in
        // capitals, while haus in lower case, which German does not hold, stays refused.
        EXPECT_EQ(session.isAccepted(c.word), c.accepted) << c.word.toStdString();
    }
}

TEST(Dictionaries, AnAddedWordIsAcceptedAfterARestartAndAnExcludedOneRefused)
{
    REQUIRE_DICTIONARY(1, "hunspell-en-us");
    QTemporaryDir dir;
    const QString accepted = dir.filePath(QStringLiteral("IncEngl.tlx"));
    const QString refused = dir.filePath(QStringLiteral("ExcEngl.tlx"));
    {
        // The session lives only in this block, so the second session below reads the lists back
        // from the files.
        SpellingSession session(systemEngine(1), accepted, refused);
        ASSERT_TRUE(session.open());
        EXPECT_FALSE(session.isAccepted(QStringLiteral("GRIDWRIGHT")));
        ASSERT_TRUE(session.addAccepted(QStringLiteral("Gridwright")));
    }
    // Written straight to the refused file rather than through a session; both COLOUR and colour
    // must be refused after it, while color stays accepted.
    ASSERT_TRUE(UserWordList::write(refused, {QStringLiteral("colour")}));
    // A fresh engine: nothing remembered but the files.
    const auto files = findDictionary(1, systemPaths());
    SpellingSession later(SpellEngine::loadHunspell(*files), accepted, refused);
    ASSERT_TRUE(later.open());
    EXPECT_TRUE(later.isAccepted(QStringLiteral("GRIDWRIGHT")));
    EXPECT_FALSE(later.isAccepted(QStringLiteral("COLOUR")));
    EXPECT_FALSE(later.isAccepted(QStringLiteral("colour")));
    EXPECT_TRUE(later.isAccepted(QStringLiteral("color")));
}

TEST(Dictionaries, ThesaurusMeaningsOfACommonWord)
{
    const auto english = findThesaurus(1, systemPaths());
    if (!english)
        GTEST_SKIP() << "the Debian package mythes-en-us is not installed";
    const auto thesaurus = SpellingLoader::instance().thesaurusNow(*english);
    ASSERT_TRUE(thesaurus);
    // HELLO is looked up in capitals and must give exactly one meaning, whose label carries its
    // part of speech in parentheses.
    const auto meanings = thesaurus->lookUp(QStringLiteral("HELLO"));
    ASSERT_EQ(meanings.size(), 1u);
    EXPECT_EQ(meanings[0].label(), QStringLiteral("hullo (noun)"));
    EXPECT_TRUE(meanings[0].synonyms.contains(QStringLiteral("howdy")));
    EXPECT_TRUE(meanings[0].synonyms.contains(QStringLiteral("greeting"))) << "annotations are removed";

    const auto good = thesaurus->lookUp(QStringLiteral("good"));
    ASSERT_FALSE(good.empty());
    // Antonyms are kept apart from synonyms: bad appears only among the antonyms of the first
    // meaning of good.
    EXPECT_EQ(good[0].partOfSpeech, Thesaurus::PartOfSpeech::Adjective);
    EXPECT_TRUE(good[0].antonyms.contains(QStringLiteral("bad")));
    EXPECT_FALSE(good[0].synonyms.contains(QStringLiteral("bad")));
    EXPECT_FALSE(thesaurus->synonymsOf(QStringLiteral("bad"), Thesaurus::PartOfSpeech::Adjective).isEmpty());

    // An unknown head word gives no meanings rather than an error; lookAlikes offers close head
    // words, so helo finds hello.
    EXPECT_TRUE(thesaurus->lookUp(QStringLiteral("xyzzyq")).empty());
    EXPECT_TRUE(thesaurus->lookAlikes(QStringLiteral("helo")).contains(QStringLiteral("hello")));
}

TEST(Dictionaries, ThesauriInLatin1AreLookedUpInTheirOwnEncoding)
{
    const auto spanish = findThesaurus(3, systemPaths());
    if (!spanish)
        GTEST_SKIP() << "the Debian package mythes-es is not installed";
    // Loaded directly instead of through the loader. The key is an accented word in capitals, so
    // the lookup must match it in the file's own encoding.
    const auto thesaurus = Thesaurus::load(*spanish);
    ASSERT_TRUE(thesaurus);
    const auto meanings = thesaurus->lookUp(QStringLiteral("CANCIÓN"));
    ASSERT_FALSE(meanings.empty());
    bool accented = false;
    for (const auto &m : meanings)
        for (const QString &s : m.synonyms)
            accented = accented || s.contains(QRegularExpression(QStringLiteral("[áéíóúñ]")));
    EXPECT_TRUE(accented) << "synonyms decoded from ISO-8859-1";
}

// A folder with empty stand-ins for the files of some languages.
struct FakeInstall
{
    QTemporaryDir dir;
    SearchPaths paths;
    // Writes each named file into a new temporary folder and points both the dictionary and the
    // thesaurus searches at that folder alone, so nothing installed on the machine is seen.
    explicit FakeInstall(const QStringList &files)
    {
        for (const QString &f : files)
            test::writeFile(dir.filePath(f), "x");
        paths.dictionaryFolders = {dir.path()};
        paths.thesaurusFolders = {dir.path()};
    }
};

TEST(Dictionaries, MissingLanguagesFallBackToOnesThatArePresent)
{
    const QStringList usOnly = {QStringLiteral("en_US.aff"), QStringLiteral("en_US.dic"),
        QStringLiteral("th_en_US_v2.idx"), QStringLiteral("th_en_US_v2.dat")};
    const QStringList germanOnly = {QStringLiteral("de_DE.aff"), QStringLiteral("de_DE.dic")};
    const struct
    {
        const char *what;
        QStringList files;
        LanguageChoice chosen;
        LanguageChoice expected;
    } cases[] = {
        {"present stays", usOnly, {1, 1}, {1, 1}},
        {"missing language to English (U.S.)", usOnly, {6, 6}, {1, 1}},
        {"British to American, its thesaurus borrowed", usOnly, {2, 2}, {1, 2}},
        {"nothing present", germanOnly, {1, 1}, {0, 0}},
        {"none chosen stays none", usOnly, {0, 0}, {0, 0}},
        {"unknown code", usOnly, {42, 42}, {1, 1}},
        {"German without a thesaurus", germanOnly, {6, 6}, {6, 0}},
    };
    // Each expected pair is compared whole. A missing language falls back to {1, 1}. The case
    // named British keeps 2 as its second member because it borrows a thesaurus. With nothing
    // installed or nothing chosen the result is {0, 0}. German with no thesaurus clears only the
    // second member.
    for (const auto &c : cases) {
        FakeInstall install(c.files);
        EXPECT_EQ(correctedChoice(c.chosen, install.paths), c.expected) << c.what;
    }
}

TEST(Dictionaries, InstalledLanguagesListOnlyWhatIsThereAndNameABorrowedThesaurus)
{
    FakeInstall install({QStringLiteral("en_GB.aff"), QStringLiteral("en_GB.dic"), QStringLiteral("en_US.aff"),
        QStringLiteral("en_US.dic"), QStringLiteral("th_en_US_v2.idx"), QStringLiteral("th_en_US_v2.dat"),
        QStringLiteral("nl.aff"), QStringLiteral("nl.dic"), QStringLiteral("sv_SE.aff")});
    const auto installed = installedLanguages(install.paths);
    // Three entries remain, in this order: English (U.S.), code 2, then Dutch.
    ASSERT_EQ(installed.size(), 3u) << "Swedish lacks its .dic";
    EXPECT_EQ(installed[0].name, QStringLiteral("English (U.S.)"));
    EXPECT_TRUE(installed[0].hasThesaurus);
    EXPECT_TRUE(installed[0].thesaurusNote.isEmpty());
    EXPECT_EQ(installed[1].code, 2);
    EXPECT_TRUE(installed[1].hasThesaurus);
    // Code 2 has no thesaurus file of its own but still reports one, with a note naming the
    // thesaurus it borrows. English (U.S.) owns its thesaurus and carries no note.
    EXPECT_EQ(installed[1].thesaurusNote, QStringLiteral("uses the English (U.S.) thesaurus"));
    EXPECT_EQ(installed[2].name, QStringLiteral("Dutch"));
    EXPECT_FALSE(installed[2].hasThesaurus);
}

TEST(Dictionaries, PersonalListsFollowTheDataFolderWhenItMoves)
{
    QTemporaryDir dir;
    // The trailing slashes matter, because the list paths below are built by appending file names
    // straight onto these strings.
    const QString before = dir.filePath(QStringLiteral("old/"));
    const QString after = dir.filePath(QStringLiteral("new/"));
    QDir().mkpath(before);
    QDir().mkpath(after);
    test::writeFile(before + QStringLiteral("IncBrit.tlx"), "COLOUR\r\n");
    test::writeFile(before + QStringLiteral("ExcBrit.tlx"), "COLOR\r\n");
    test::writeFile(after + QStringLiteral("ExcBrit.tlx"), "mine\r\n");
    test::writeFile(before + QStringLiteral("IncEngl.tlx"), "other language\r\n");
    // With code 2, IncBrit.tlx must be copied and the ExcBrit.tlx already in the new folder left
    // as it is. IncEngl.tlx belongs to another language and must not be copied.
    ProgramData::copyPersonalLists(before, after, 2);
    EXPECT_EQ(test::readFile(after + QStringLiteral("IncBrit.tlx")), "COLOUR\r\n");
    EXPECT_EQ(test::readFile(after + QStringLiteral("ExcBrit.tlx")), "mine\r\n") << "an existing list stays";
    EXPECT_FALSE(QFileInfo::exists(after + QStringLiteral("IncEngl.tlx")));
}

TEST(UserWordList, WordsAreWindows1252LinesAndSurviveARoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("IncFrnch.tlx"));
    // A missing file reads as an engaged optional holding an empty list. Only a path that cannot
    // be read, such as the folder below, gives an empty optional.
    EXPECT_EQ(UserWordList::read(path).value(), QStringList()) << "a missing list holds no words";
    ASSERT_TRUE(UserWordList::write(path, {QStringLiteral("CAFÉ"), QStringLiteral("  "), QStringLiteral(" œuvre ")}));
    // Trace: the blank-only entry is dropped, the spaces around œuvre are trimmed, É and œ each
    // become one byte, and every line ends in CR LF, the last included.
    EXPECT_EQ(test::readFile(path), QByteArray("CAF\xC9\r\n\x9Cuvre\r\n"));
    ASSERT_TRUE(UserWordList::append(path, QStringLiteral("NAÏF")));
    EXPECT_EQ(UserWordList::read(path).value(),
        (QStringList{QStringLiteral("CAFÉ"), QStringLiteral("œuvre"), QStringLiteral("NAÏF")}));
    const auto unreadable = UserWordList::read(dir.path());
    ASSERT_FALSE(unreadable) << "a folder is no word list";
}

} // namespace
} // namespace gw
