#include "platform/PromptsScope.h"

namespace {
// One GUI thread asks the user anything, so a plain pointer is enough.
Prompts *InstalledPrompts = nullptr;
} // namespace

PromptsScope::PromptsScope(Prompts &Use) : previous_(InstalledPrompts) {
    InstalledPrompts = &Use;
}

PromptsScope::~PromptsScope() {
    InstalledPrompts = previous_;
}

Prompts *PromptsScope::Installed() {
    return InstalledPrompts;
}
