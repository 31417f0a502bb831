/*
 * Drives SpellCheckRun with a fixed word engine and a scripted asker that answers each question in
 * place of a user. Each test builds a Fixture whose session joins that engine to accepted and
 * refused lists in a temporary folder. Its run() hands the asker to a new SpellCheckRun. The run's
 * checkWord and checkClue return the changed text or nothing, and outcome() reports Aborted,
 * Complete or AllFound. The tests cover tokenising, answers remembered across words and clues,
 * which suggestions a puzzle word may receive, and the effect of the personal lists.
 */
#include "core/spelling/SpellCheckRun.h"
#include "core/spelling/SpellEngine.h"
#include "core/spelling/UserWordList.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace gw {
namespace {

// An engine that knows a fixed set of words (in lower case, accepted
// capitalised too, as Hunspell does) and suggests the words of a table.
class FakeEngine : public SpellEngine
{
public:
    QSet<QString> known{QStringLiteral("brother's"), QStringLiteral("keeper"), QStringLiteral("the"),
        QStringLiteral("well"), QStringLiteral("known"), QStringLiteral("new"), QStringLiteral("york"),
        QStringLiteral("cat"), QStringLiteral("dog")};
    QHash<QString, QStringList> table{{QStringLiteral("kepper"), {QStringLiteral("keeper")}},
        {QStringLiteral("knwon"), {QStringLiteral("known")}},
        {QStringLiteral("bruther's"), {QStringLiteral("brother's")}},
        // A dictionary's suggestions for a word in capitals may split it.
        {QStringLiteral("SAFIRE"),
            {QStringLiteral("S AFIRE"), QStringLiteral("SAPPHIRE"), QStringLiteral("SAF-IRE"),
                QStringLiteral("SAFIRES")}},
        {QStringLiteral("safire"), {QStringLiteral("s afire"), QStringLiteral("sapphire")}},
        {QStringLiteral("ZAFIRE"), {QStringLiteral("Z AFIRE"), QStringLiteral("ZA FIRE")}}};
    bool accepts(const QString &word) override
    {
        const QString lower = word.toLower();
        // A word counts as capitalised when everything after its first letter is already lower
        // case: Keeper is checked as keeper, but KEEPER is not. The size test keeps an empty word
        // out of the rule.
        const bool capitalised = word.size() > 0 && word.mid(1) == lower.mid(1);
        return known.contains(word) || (capitalised && known.contains(lower));
    }
    QStringList suggest(const QString &word) override { return table.value(word); }
    // Stores the word exactly as given, with no case change.
    void addWord(const QString &word) override { known.insert(word); }
};

using Kind = SpellCheckRun::Decision::Kind;

// Answers the questions in order and records them.
struct ScriptedAsker
{
    std::deque<SpellCheckRun::Decision> answers;
    QStringList asked;
    QList<QStringList> offered;
    SpellCheckRun::Decision operator()(const QString &word, const QStringList &suggestions)
    {
        asked.append(word);
        offered.append(suggestions);
        // With no answer left, the question fails the test and Cancel is returned, so the run
        // stops instead of asking again.
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question about " << word.toStdString();
            return {Kind::Cancel, {}};
        }
        auto d = answers.front();
        answers.pop_front();
        return d;
    }
};

struct Fixture
{
    // Members are initialised in declaration order, so dir and engine exist before session takes
    // its paths and engine.
    QTemporaryDir dir;
    std::shared_ptr<FakeEngine> engine = std::make_shared<FakeEngine>();
    SpellingSession session{
        engine, dir.filePath(QStringLiteral("IncEngl.tlx")), dir.filePath(QStringLiteral("ExcEngl.tlx"))};
    ScriptedAsker asker;
    Fixture() { EXPECT_TRUE(session.open()); }
    // std::ref makes the run call this fixture's asker rather than a copy, so the questions it
    // records stay readable through f.asker.
    SpellCheckRun run() { return SpellCheckRun(session, std::ref(asker)); }
};

TEST(SpellText, TokensSplitAtBlanksAndStandAlonePunctuation)
{
    const struct
    {
        const char *text;
        QStringList tokens;
    } cases[] = {
        {"(Brother's keeper)",
            {QStringLiteral("("), QStringLiteral("Brother's"), QStringLiteral("keeper"), QStringLiteral(")")}},
        {"WELL-KNOWN", {QStringLiteral("WELL"), QStringLiteral("-"), QStringLiteral("KNOWN")}},
        {"  two   blanks ", {QStringLiteral("two"), QStringLiteral("blanks")}},
        {"a@b{c}",
            {QStringLiteral("a"), QStringLiteral("@"), QStringLiteral("b"), QStringLiteral("{"), QStringLiteral("c"),
                QStringLiteral("}")}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SpellText::tokens(QString::fromLatin1(c.text)), c.tokens) << c.text;
}

TEST(SpellCheckRun, ClueReplacementRebuildsTheClueWithBlanksAroundPunctuation)
{
    Fixture f;
    f.asker.answers = {{Kind::Change, QStringLiteral("keeper")}};
    auto run = f.run();
    // The clue is rebuilt by joining the tokens with single blanks, so the brackets gain a blank
    // beside them.
    EXPECT_EQ(run.checkClue(QStringLiteral("(Brother's kepper)")), QStringLiteral("( Brother's keeper )"));
    EXPECT_EQ(f.asker.asked, QStringList{QStringLiteral("kepper")});
    EXPECT_EQ(f.asker.offered.front(), QStringList{QStringLiteral("keeper")});
    EXPECT_EQ(run.outcome(), SpellCheckRun::Outcome::Complete);
}

TEST(SpellCheckRun, WordReplacementKeepsItsBlanksAndHyphens)
{
    Fixture f;
    f.asker.answers = {{Kind::Change, QStringLiteral("KNOWN")}};
    auto run = f.run();
    // Only KNWON is replaced, and the hyphen comes back with no blanks around it. NEW YORK must
    // pass without a question, since the script is empty by then.
    EXPECT_EQ(run.checkWord(QStringLiteral("WELL-KNWON")), QStringLiteral("WELL-KNOWN"));
    EXPECT_EQ(run.checkWord(QStringLiteral("NEW YORK")), std::nullopt) << "each part in capitals is accepted";
}

// A blank in a puzzle word separates two parts of one entry, and a hyphen
// takes a square: a suggestion that splits a word is offered for clues only.
TEST(SpellCheckRun, SuggestionsThatSplitAPuzzleWordAreOfferedForCluesOnly)
{
    Fixture f;
    f.asker.answers = {{Kind::Change, QStringLiteral("SAPPHIRE")}, {Kind::Ignore, {}}, {Kind::Ignore, {}}};
    auto run = f.run();
    EXPECT_EQ(run.checkWord(QStringLiteral("SAFIRE")), QStringLiteral("SAPPHIRE"));
    EXPECT_EQ(run.checkWord(QStringLiteral("ZAFIRE")), std::nullopt);
    EXPECT_EQ(run.checkClue(QStringLiteral("the safire")), std::nullopt);
    EXPECT_EQ(
        f.asker.asked, (QStringList{QStringLiteral("SAFIRE"), QStringLiteral("ZAFIRE"), QStringLiteral("safire")}));
    ASSERT_EQ(f.asker.offered.size(), 3);
    // Trace for SAFIRE: S AFIRE holds a blank and SAF-IRE a hyphen, which leaves SAPPHIRE and
    // SAFIRES. Every suggestion for ZAFIRE splits it, yet the word is still asked about, with an
    // empty list.
    EXPECT_EQ(f.asker.offered[0], (QStringList{QStringLiteral("SAPPHIRE"), QStringLiteral("SAFIRES")}));
    EXPECT_EQ(f.asker.offered[1], QStringList()) << "only splitting suggestions: none for the word";
    EXPECT_EQ(f.asker.offered[2], (QStringList{QStringLiteral("s afire"), QStringLiteral("sapphire")}))
        << "a clue may take two words for one";
}

// Change All given in a clue is not carried into a puzzle word when it
// splits it; the word is asked about on its own.
TEST(SpellCheckRun, ASplittingChangeAllFromAClueIsNotWrittenIntoAWord)
{
    Fixture f;
    f.asker.answers = {{Kind::ChangeAll, QStringLiteral("S AFIRE")}, {Kind::Ignore, {}}};
    auto run = f.run();
    // The clue takes the split replacement, but the word is asked about again with only the
    // suggestions that do not split it.
    EXPECT_EQ(run.checkClue(QStringLiteral("the SAFIRE")), QStringLiteral("the S AFIRE"));
    EXPECT_EQ(run.checkWord(QStringLiteral("SAFIRE")), std::nullopt);
    EXPECT_EQ(f.asker.asked, (QStringList{QStringLiteral("SAFIRE"), QStringLiteral("SAFIRE")}));
    EXPECT_EQ(f.asker.offered[1], (QStringList{QStringLiteral("SAPPHIRE"), QStringLiteral("SAFIRES")}));
}

TEST(SpellCheckRun, IgnoreAllAndChangeAllAnswerLaterOccurrences)
{
    Fixture f;
    // "of" is unknown too: ignored once.
    f.asker.answers = {{Kind::IgnoreAll, {}}, {Kind::ChangeAll, QStringLiteral("keeper")}, {Kind::Ignore, {}}};
    auto run = f.run();
    std::vector<SpellCheckRun::Row> rows = {{QStringLiteral("zorp"), QStringLiteral("kepper of zorp")},
        {QStringLiteral("cat"), QStringLiteral("the kepper")}};
    // Trace: zorp is answered IgnoreAll; kepper in the first clue gets ChangeAll and of gets
    // Ignore. The second zorp and the second kepper are settled without a question.
    EXPECT_TRUE(run.checkList(rows));
    EXPECT_EQ(f.asker.asked, (QStringList{QStringLiteral("zorp"), QStringLiteral("kepper"), QStringLiteral("of")}))
        << "words first, then clues; each remembered answer asked once";
    EXPECT_EQ(rows[0].word, QStringLiteral("zorp"));
    EXPECT_EQ(rows[0].clue, QStringLiteral("keeper of zorp"));
    EXPECT_EQ(rows[1].clue, QStringLiteral("the keeper"));
}

TEST(SpellCheckRun, CancelInTheFirstWordLeavesTheCluesUnchecked)
{
    Fixture f;
    f.asker.answers = {{Kind::Cancel, {}}};
    auto run = f.run();
    std::vector<SpellCheckRun::Row> rows
        = {{QStringLiteral("zorp"), QStringLiteral("kepper")}, {QStringLiteral("blorp"), QStringLiteral("knwon")}};
    EXPECT_FALSE(run.checkList(rows));
    EXPECT_EQ(f.asker.asked, QStringList{QStringLiteral("zorp")});
    EXPECT_EQ(run.outcome(), SpellCheckRun::Outcome::Aborted);
}

TEST(SpellCheckRun, AddStoresTheWordAtOnceAndAcceptsItFromThenOn)
{
    Fixture f;
    f.asker.answers = {{Kind::Add, {}}};
    auto run = f.run();
    std::vector<SpellCheckRun::Row> rows = {
        {QStringLiteral("GRIDWRIGHT"), QStringLiteral("cat")}, {QStringLiteral("dog"), QStringLiteral("gridwright")}};
    // Add writes GRIDWRIGHT to the accepted file at once, and gridwright in the second clue passes
    // unasked. The outcome is Complete, not AllFound, because one question was asked.
    EXPECT_FALSE(run.checkList(rows));
    EXPECT_EQ(f.asker.asked.size(), 1);
    EXPECT_EQ(UserWordList::read(f.dir.filePath(QStringLiteral("IncEngl.tlx"))).value(),
        QStringList{QStringLiteral("GRIDWRIGHT")});
    EXPECT_EQ(run.outcome(), SpellCheckRun::Outcome::Complete);
}

TEST(SpellCheckRun, RefusedWordsAreReportedAndNeverSuggested)
{
    Fixture f;
    ASSERT_TRUE(UserWordList::write(f.dir.filePath(QStringLiteral("ExcEngl.tlx")), {QStringLiteral("Keeper")}));
    // The session is reopened so it reads the refused list written above. Keeper then refuses
    // keeper, and keeper, the only suggestion for kepper, is withheld.
    ASSERT_TRUE(f.session.open());
    EXPECT_FALSE(f.session.isAccepted(QStringLiteral("keeper")));
    EXPECT_TRUE(f.session.suggestions(QStringLiteral("kepper")).isEmpty());
}

TEST(SpellCheckRun, ACleanListReportsThatAllWordsWereFound)
{
    Fixture f;
    auto run = f.run();
    std::vector<SpellCheckRun::Row> rows = {{QStringLiteral(" CAT "), QStringLiteral("The dog.")}};
    // The blanks around CAT and the full stop after dog raise no question, and with no question
    // asked at all the outcome is AllFound.
    EXPECT_FALSE(run.checkList(rows));
    EXPECT_EQ(run.outcome(), SpellCheckRun::Outcome::AllFound);
}

TEST(SpellCheckRun, OverlongWordsAreNotHandedToTheEngine)
{
    Fixture f;
    auto run = f.run();
    const QString longWord(SpellingSession::MaxWordLength + 1, QLatin1Char('q'));
    // The token is one character past MaxWordLength and is skipped without a question; cat is
    // known, so the clue is unchanged.
    EXPECT_EQ(run.checkClue(longWord + QStringLiteral(" cat")), std::nullopt);
    EXPECT_TRUE(f.asker.asked.isEmpty());
}

} // namespace
} // namespace gw
