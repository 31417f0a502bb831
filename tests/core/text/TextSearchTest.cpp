#include "core/text/TextSearch.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(findText, Table)
{
    using D = SearchDirection;
    struct Case
    {
        const char *text;
        const char *what;
        qsizetype from;
        bool matchCase, wholeWords;
        D direction;
        qsizetype expected; // -1: not found
    };
    const Case cases[] = {
        {"one Two two", "two", 0, false, false, D::Forward, 4}, // case ignored
        {"one Two two", "two", 0, true, false, D::Forward, 8},
        {"one Two two", "TWO", 0, true, false, D::Forward, -1},
        {"one Two two", "two", 5, false, false, D::Forward, 8}, // starts at `from`, not before
        {"one Two two", "two", 8, false, false, D::Forward, 8}, // a match at `from` counts
        {"one Two two", "two", 9, false, false, D::Forward, -1},
        {"one Two two", "two", 11, false, false, D::Backward, 8},
        {"one Two two", "two", 10, false, false, D::Backward, 4}, // must end at or before `from`
        {"one Two two", "two", 7, false, false, D::Backward, 4},
        {"one Two two", "two", 6, false, false, D::Backward, -1},
        {"one Two two", "two", 11, true, false, D::Backward, 8},
        {"one Two two", "Two", 11, true, false, D::Backward, 4},
        {"cat concat cat", "cat", 1, false, true, D::Forward, 11}, // "concat" is not the word
        {"cat concat cat", "cat", 0, false, true, D::Forward, 0},
        {"cat concat cat", "cat", 11, false, true, D::Backward, 0}, // skips "concat" going back
        {"cats cat_x cat9", "cat", 0, false, true, D::Forward, -1}, // letters, '_' and digits join words
        {"a <b> bold", "<b>", 0, false, true, D::Forward, 2}, // punctuation is a boundary
        {"a <b>bold", "<b>", 0, false, true, D::Forward, -1}, // ... but a letter after it is not
        {"x-ray xray", "ray", 0, false, true, D::Forward, 2},
        {"caf\xc3\xa9 cafe", "caf", 0, false, true, D::Forward, -1}, // an accented letter is a letter
        {"\xc3\x84rger \xc3\xa4rger", "\xc3\xa4rger", 0, true, false, D::Forward, 6},
        {"\xc3\x84rger", "\xc3\xa4rger", 0, false, false, D::Forward, 0},
        {"abc", "", 0, false, false, D::Forward, -1}, // an empty text is never found
        {"ab", "abc", 0, false, false, D::Forward, -1},
        {"abc", "c", 99, false, false, D::Backward, 2}, // `from` is clamped
        {"abc", "a", -5, false, false, D::Forward, 0},
        {"aaa", "aa", 0, false, false, D::Forward, 0},
        {"aaa", "aa", 3, false, false, D::Backward, 1},
    };
    for (const Case &c : cases) {
        const auto m = findText(QString::fromUtf8(c.text), QString::fromUtf8(c.what), c.from,
            {c.matchCase, c.wholeWords, false}, c.direction);
        const QString what = QString::fromUtf8(c.text) + QStringLiteral(" / ") + QString::fromUtf8(c.what)
            + QStringLiteral(" from ") + QString::number(c.from);
        if (c.expected < 0) {
            EXPECT_FALSE(m) << what.toStdString();
        } else {
            ASSERT_TRUE(m) << what.toStdString();
            EXPECT_EQ(m->start, c.expected) << what.toStdString();
            EXPECT_EQ(m->length, QString::fromUtf8(c.what).size()) << what.toStdString();
        }
    }
}

TEST(searchStart, Table)
{
    using D = SearchDirection;
    struct Case
    {
        qsizetype length, selStart, selEnd;
        bool fromCursor;
        D direction;
        qsizetype expected;
    };
    const Case cases[] = {
        {20, 5, 9, false, D::Forward, 0}, // the whole text
        {20, 5, 9, false, D::Backward, 20},
        {20, 5, 9, true, D::Forward, 9}, // after the selection (the last match)
        {20, 9, 5, true, D::Forward, 9}, // a selection made backward
        {20, 5, 9, true, D::Backward, 5}, // before it
        {20, 7, 7, true, D::Forward, 7},
        {20, 30, 30, true, D::Forward, 20},
    };
    for (const Case &c : cases)
        EXPECT_EQ(searchStart(c.length, c.selStart, c.selEnd, c.fromCursor, c.direction), c.expected)
            << c.selStart << ".." << c.selEnd << " fromCursor " << c.fromCursor;
}

// Runs a replacement with scripted answers (the last repeated) and returns
// the text, with the occurrences that were asked about.
struct RunResult
{
    QString text;
    QList<qsizetype> asked;
    int replaced;
};
RunResult runReplace(const QString &text, const QString &what, const QString &with, qsizetype from,
    TextSearchOptions options, QList<ReplaceAnswer> answers)
{
    ReplaceRun run(text, what, with, from, options);
    RunResult r;
    while (const auto m = run.next()) {
        EXPECT_EQ(run.text().mid(m->start, m->length).compare(what, Qt::CaseInsensitive), 0);
        ReplaceAnswer a = ReplaceAnswer::All;
        if (run.asking()) {
            r.asked.append(m->start);
            a = answers.size() > 1 ? answers.takeFirst() : answers.first();
        }
        run.answer(a);
    }
    r.text = run.text();
    r.replaced = run.replaced();
    return r;
}

TEST(ReplaceRun, AnswersDecideEachOccurrence)
{
    using A = ReplaceAnswer;
    struct Case
    {
        const char *text, *what, *with;
        qsizetype from;
        bool wholeWords;
        QList<A> answers;
        const char *expected;
        QList<qsizetype> asked;
    };
    const Case cases[] = {
        {"a.a.a.a", "a", "b", 0, false, {A::Yes}, "b.b.b.b", {0, 2, 4, 6}},
        {"a.a.a.a", "a", "b", 0, false, {A::No, A::Yes, A::No}, "a.b.a.a", {0, 2, 4, 6}},
        // "all" replaces this one and every further one without asking again
        {"a.a.a.a", "a", "b", 0, false, {A::No, A::All}, "a.b.b.b", {0, 2}},
        {"a.a.a.a", "a", "b", 0, false, {A::Yes, A::Cancel}, "b.a.a.a", {0, 2}},
        {"a.a.a.a", "a", "b", 3, false, {A::Yes}, "a.a.b.b", {4, 6}}, // from the cursor on
        // a replacement holding the text it replaces is not searched again
        {"x x", "x", "xx", 0, false, {A::All}, "xx xx", {0}},
        {"x x", "x", "", 0, false, {A::Yes}, " ", {0, 1}}, // positions in the text as it is by then
        {"cat concat", "cat", "dog", 0, true, {A::All}, "dog concat", {0}},
        {"Cat cAT", "cat", "dog", 0, false, {A::All}, "dog dog", {0}},
        {"nothing", "cat", "dog", 0, false, {A::Yes}, "nothing", {}},
    };
    for (const Case &c : cases) {
        const RunResult r = runReplace(QString::fromUtf8(c.text), QString::fromUtf8(c.what), QString::fromUtf8(c.with),
            c.from, {false, c.wholeWords, true}, c.answers);
        EXPECT_EQ(r.text, QString::fromUtf8(c.expected)) << c.text << " / " << c.what;
        EXPECT_EQ(r.asked, c.asked) << c.text << " / " << c.what;
    }
}

TEST(ReplaceRun, CaseIsMatchedWhenAsked)
{
    ReplaceRun run(QStringLiteral("Cat cat"), QStringLiteral("cat"), QStringLiteral("dog"), 0, {true, false, false});
    while (run.next())
        run.answer(ReplaceAnswer::Yes);
    EXPECT_EQ(run.text(), QStringLiteral("Cat dog"));
    EXPECT_EQ(run.replaced(), 1);
    EXPECT_EQ(run.found(), 1);
}

TEST(searchHistory, NewestFirstWithoutRepeatsAndAtMostTheLimit)
{
    struct Case
    {
        QStringList history;
        const char *text;
        int limit;
        QStringList expected;
    };
    const QStringList ten = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    const Case cases[] = {
        {{}, "a", 10, {"a"}},
        {{"a", "b", "c"}, "c", 10, {"c", "a", "b"}}, // moved to the top, not repeated
        {{"a", "b"}, "B", 10, {"B", "a", "b"}}, // texts differing in case are both kept
        {{"a", "b"}, "", 10, {"a", "b"}}, // an empty text is not remembered
        {ten, "new", 10, {"new", "0", "1", "2", "3", "4", "5", "6", "7", "8"}},
        {ten, "5", 10, {"5", "0", "1", "2", "3", "4", "6", "7", "8", "9"}},
        {ten, "", 3, {"0", "1", "2"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pushHistory(c.history, QString::fromUtf8(c.text), c.limit), c.expected) << c.text;
}

TEST(searchHistory, StoredAsLines)
{
    const QStringList h = {QStringLiteral("<b>"), QStringLiteral("a b"), QStringLiteral("x")};
    EXPECT_EQ(historyToStored(h), QStringLiteral("<b>\r\na b\r\nx"));
    EXPECT_EQ(historyFromStored(historyToStored(h)), h);
    EXPECT_EQ(historyFromStored(QStringLiteral("a\nb\r\n\r\nc\r")), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(historyFromStored(QString()).isEmpty());
}

} // namespace
} // namespace gw
