#pragma once

#include <exception>
#include <utility>

#include "platform/Prompts.h"

// The application's default error handler: every command runs inside it. A failure shows its
// text in an error box and abandons the command; no exception reaches the event loop.
template <class Command> void RunGuarded(Command &&Run) {
    try {
        std::forward<Command>(Run)();
    } catch (const std::exception &E) {
        try {
            CurrentPrompts().MessageDlg(QString::fromUtf8(E.what()), mtError, mbOK);
        } catch (...) {
            // The error box itself failed (a test without an answer queued): nothing more
            // can be said to the user.
        }
    }
}
