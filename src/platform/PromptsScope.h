#pragma once

#include "platform/Prompts.h"

// Makes CurrentPrompts() answer with the given object while the scope lives (tests install a
// ScriptedPrompts this way), then restores what was in use before. Scopes nest and end in
// reverse order; the object must outlive the scope.
class PromptsScope {
public:
    explicit PromptsScope(Prompts &Use);
    ~PromptsScope();
    PromptsScope(const PromptsScope &) = delete;
    PromptsScope &operator=(const PromptsScope &) = delete;

    // The object of the innermost live scope, or nullptr.
    static Prompts *Installed();

private:
    Prompts *previous_;
};
