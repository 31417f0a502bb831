#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace gw::test {

// Runs `step` on the next modal window of type T once it is open (the code
// under test opens it with exec()); the step is to close it. Gives up after about two seconds, so a
// window that never opens fails the test instead of hanging it, and a
// different window in its place is closed.
template <typename T> void whenModal(std::function<void(T &)> step)
{
    auto *timer = new QTimer;
    auto *tries = new int(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, step] {
        if (auto *window = qobject_cast<T *>(QApplication::activeModalWidget()); window && window->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete tries;
            QPointer<QWidget> guard(window);
            step(*window);
            // A step that leaves its window open would hang the test.
            if (guard && guard->isVisible()) {
                ADD_FAILURE() << T::staticMetaObject.className() << " was left open";
                guard->close();
            }
            return;
        }
        if (++*tries > 400) {
            timer->stop();
            timer->deleteLater();
            delete tries;
            // Another window is in the way: close it rather than hang.
            if (QWidget *other = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "expected a " << T::staticMetaObject.className() << ", found "
                              << other->metaObject()->className();
                other->close();
            }
        }
    });
    timer->start();
}

} // namespace gw::test
