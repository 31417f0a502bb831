/*
 * Tests two small collection helpers. RecentFiles keeps five places of recently used paths: on
 * update, the file being left goes to the front and the file being opened leaves the list.
 * Reselection decides which category and title to select after a puzzle is deleted or appended.
 */
#include "core/collection/RecentFiles.h"
#include "core/collection/Reselection.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(RecentFiles, OpenAndNewMoveTheFilesDown)
{
    const QString A = QStringLiteral("/a.gw3"), B = QStringLiteral("/b.gw3"), C = QStringLiteral("/c.gw3"),
                  D = QStringLiteral("/d.gw3");
    // A is open, the list holds B and C; opening C gives (A, B).
    RecentFiles recent({B, C});
    // A, the file being left, goes first, and C, now open, is taken out, leaving A and B.
    recent.update(A, C);
    EXPECT_EQ(recent.menuEntries(), (QStringList{A, B}));
    // Then a new file D gives (C, A, B).
    recent.update(C, D);
    EXPECT_EQ(recent.menuEntries(), (QStringList{C, A, B}));
    // Here places reports five slots while menuEntries lists only the three filled ones.
    EXPECT_EQ(recent.places().size(), 5);
}

TEST(RecentFiles, KeepsFivePlacesAndComparesExactly)
{
    RecentFiles recent(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    // The list is full, so pushing 0 to the front drops 5. X is not in the list, so no other entry
    // is removed.
    recent.update(QStringLiteral("0"), QStringLiteral("X"));
    EXPECT_EQ(recent.places(),
        (QStringList{
            QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    RecentFiles cased({QStringLiteral("/A.gw3")});
    // The names are compared exactly, so /a.gw3 does not remove /A.gw3.
    cased.update(QStringLiteral("/x.gw3"), QStringLiteral("/a.gw3"));
    EXPECT_EQ(cased.menuEntries(), (QStringList{QStringLiteral("/x.gw3"), QStringLiteral("/A.gw3")}));
    EXPECT_TRUE(RecentFiles().menuEntries().isEmpty());
}

TEST(Reselection, AfterDelete)
{
    const QStringList shown{QStringLiteral("Apple"), QStringLiteral("Berry"), QStringLiteral("Cherry")};
    struct Case
    {
        QStringList titles;
        int position;
        QString expected;
    };
    // The expected title is the one before the deleted position, or the first title for position
    // 0. A one-title list gives an empty title that is still pending.
    const Case cases[] = {
        {{QStringLiteral("Only")}, 0, QString()},
        {shown, 0, QStringLiteral("Apple")},
        {shown, 1, QStringLiteral("Apple")},
        {shown, 2, QStringLiteral("Berry")},
    };
    for (const Case &c : cases) {
        const Reselection r = Reselection::afterDelete(QStringLiteral("Fruit"), c.titles, c.position);
        EXPECT_TRUE(r.pending);
        EXPECT_EQ(r.category, QStringLiteral("Fruit"));
        EXPECT_EQ(r.title, c.expected) << c.position;
    }
}

TEST(Reselection, AfterAppend)
{
    const QString cat = QStringLiteral("Sea"), title = QStringLiteral("Waves");
    const QStringList cats{QStringLiteral("Land"), QStringLiteral("Sea")};
    const QStringList titles{QStringLiteral("Hills"), QStringLiteral("Waves")};
    Reselection r = Reselection::afterAppend(&cat, cats, &title, titles);
    EXPECT_EQ(r.category, cat);
    EXPECT_EQ(r.title, title);
    // Without given names, the first entry of each list is chosen. With empty lists as well, both
    // names are empty but a reselection is still pending.
    r = Reselection::afterAppend(nullptr, cats, nullptr, titles);
    EXPECT_EQ(r.category, QStringLiteral("Land"));
    EXPECT_EQ(r.title, QStringLiteral("Hills"));
    r = Reselection::afterAppend(nullptr, {}, nullptr, {});
    EXPECT_TRUE(r.pending);
    EXPECT_TRUE(r.category.isEmpty());
    EXPECT_TRUE(r.title.isEmpty());
}

} // namespace
} // namespace gw
