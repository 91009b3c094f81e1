#pragma once

#include <QString>
#include <QVariant>

#include "platform/AutomationObject.h"

// Small pieces of the conversation with the word processor shared by the painting target and
// the export command.
namespace WordCalls {

// A screen length in points, cut to a whole point as the word processor is given it.
inline int Points(int Pixels) {
    return int(int64_t(Pixels) * 72 / 96);
}

// Whether a value read back from the word processor differs from the one about to be written:
// anything that is not a plain value (nothing, an object) differs; truth values compare by
// truth, numbers by value, texts exactly.
bool Differs(const QVariant &Current, const QVariant &Wanted);

// Object.Name := Value, after reading it, only when it differs: a write costs the word
// processor far more than a read.
void PutWhenDiffers(const AutomationRef &Object, const QString &Name, const QVariant &Value);

// Selection.Font: "Arial" at Size points (a whole number is given as one), Bold (1 or 0),
// nothing underlined, italic, small or all capitals; each property written only when it
// differs.
void SetArialFont(const AutomationRef &Selection, double Size, int Bold);

// The shape range of the current selection (Selection.ShapeRange).
AutomationRef SelectedShapes(const AutomationRef &Word);

} // namespace WordCalls
