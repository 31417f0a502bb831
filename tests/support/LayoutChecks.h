#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace gw::test {

// Sets the application's font to `points` while it lives, as a user's
// larger text or another system's fonts would.
class AppFontSize
{
public:
    explicit AppFontSize(int points)
        : m_saved(QApplication::font())
    {
        QFont big = m_saved;
        big.setPointSize(points);
        QApplication::setFont(big);
    }
    ~AppFontSize() { QApplication::setFont(m_saved); }
    AppFontSize(const AppFontSize &) = delete;
    AppFontSize &operator=(const AppFontSize &) = delete;

private:
    QFont m_saved;
};

// Every visible button, label, edit and list of a shown window lies inside
// it, has at least the room its text needs, and overlaps no other of them.
inline void expectNothingCutOff(const QWidget &window, const char *name)
{
    std::vector<std::pair<const QWidget *, QRect>> placed;
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != &window
            || !(qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLabel *>(w)
                || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QListWidget *>(w)))
            continue;
        const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
        EXPECT_TRUE(window.rect().contains(r))
            << name << ": " << w->metaObject()->className() << " at " << r.x() << "," << r.y() << " " << r.width()
            << "x" << r.height() << " outside " << window.width() << "x" << window.height();
        const QSize needed = w->minimumSizeHint();
        EXPECT_GE(w->width(), needed.width()) << name << ": " << w->metaObject()->className() << " cut";
        EXPECT_GE(w->height(), needed.height()) << name << ": " << w->metaObject()->className() << " cut";
        for (const auto &[other, rect] : placed)
            EXPECT_FALSE(rect.intersects(r))
                << name << ": " << w->metaObject()->className() << " overlaps " << other->metaObject()->className();
        placed.emplace_back(w, r);
    }
    EXPECT_FALSE(placed.empty()) << name;
}

} // namespace gw::test
