/*
 * Helpers for talking to the word processor through automation objects, chiefly reading a property
 * before writing it so that unchanged values are not written.
 */
#include "output/WordCalls.h"

#include <cmath>

namespace WordCalls {

// A current -1 against a wanted true does not differ, nor does a current 10.0 against a wanted 10.
// A non-numeric text against a wanted number always differs.
bool Differs(const QVariant &Current, const QVariant &Wanted) {
    if (!Current.isValid() || Current.canConvert<AutomationRef>()) return true;
    switch (Wanted.typeId()) {
    case QMetaType::Bool:
        if (Current.typeId() == QMetaType::Bool) return Current.toBool() != Wanted.toBool();
        return (Current.toDouble() != 0) != Wanted.toBool();
    case QMetaType::QString:
        return Current.toString() != Wanted.toString();
    default: {
        bool Number = false;
        const double Value = Current.toDouble(&Number);
        return !Number || Value != Wanted.toDouble();
    }
    }
}

void PutWhenDiffers(const AutomationRef &Object, const QString &Name, const QVariant &Value) {
    if (Differs(Object->Get(Name), Value)) Object->Put(Name, Value);
}

AutomationRef SelectedShapes(const AutomationRef &Word) {
    return Word->Object(QStringLiteral("Selection"))->Object(QStringLiteral("ShapeRange"));
}

void SetArialFont(const AutomationRef &Selection, double Size, int Bold) {
    const AutomationRef Font = Selection->Object("Font");
    PutWhenDiffers(Font, "Name", QStringLiteral("Arial"));
    // 10 is passed as the integer 10, and 10.5 as a double.
    PutWhenDiffers(Font, "Size", Size == std::floor(Size) ? QVariant(int(Size)) : QVariant(Size));
    PutWhenDiffers(Font, "Bold", Bold);
    PutWhenDiffers(Font, "Underline", 0);
    PutWhenDiffers(Font, "Italic", 0);
    PutWhenDiffers(Font, "SmallCaps", false);
    PutWhenDiffers(Font, "AllCaps", false);
}

} // namespace WordCalls
