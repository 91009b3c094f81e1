#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

// A cursor shown over every window for the life of the scope (the wait cursor during a query,
// the normal pointer while the user is asked something), or until Restore. Without a GUI
// application (a command-line tool, a test without windows) it does nothing.
class OverrideCursor {
public:
    explicit OverrideCursor(Qt::CursorShape Shape)
        : on_(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr) {
        if (on_) QGuiApplication::setOverrideCursor(QCursor(Shape));
    }
    ~OverrideCursor() { Restore(); }
    void Restore() {
        if (on_) QGuiApplication::restoreOverrideCursor();
        on_ = false;
    }
    OverrideCursor(const OverrideCursor &) = delete;
    OverrideCursor &operator=(const OverrideCursor &) = delete;

private:
    bool on_;
};
