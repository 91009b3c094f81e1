/*
 * Maps message types to captions and picks the Prompts in use: the innermost scope's object when
 * one is installed, otherwise one shared QtPrompts.
 */
#include "platform/Prompts.h"

#include "platform/PromptsScope.h"
#include "platform/QtPrompts.h"

QString MessageCaption(TMsgDlgType Type) {
    switch (Type) {
    case mtWarning:
        return QStringLiteral("Warning");
    case mtError:
        return QStringLiteral("Error");
    case mtInformation:
        return QStringLiteral("Information");
    case mtConfirmation:
        return QStringLiteral("Confirm");
    }
    // Reached only for a value outside the enum, which gets an empty caption.
    return {};
}

Prompts &CurrentPrompts() {
    if (Prompts *Installed = PromptsScope::Installed()) return *Installed;
    // Stateless: every call builds its dialog and releases it before returning.
    static QtPrompts Dialogs;
    return Dialogs;
}
