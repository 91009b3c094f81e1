#pragma once

#include <functional>
#include <string>

#include "platform/AutomationObject.h"

// The message of the automation error Run throws, or "<no error>" when it throws none, so that
// a test can compare a failure's text in one expectation.
inline std::string OleErrorMessage(const std::function<void()> &Run) {
    try {
        Run();
    } catch (const EOleError &E) {
        return E.what();
    }
    return "<no error>";
}
