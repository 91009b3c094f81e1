/*
 * Returns the parent's font, or the default font without a parent, swapping its family only to a
 * face that is installed.
 */
#include "app/DialogFont.h"

#include <QFontInfo>
#include <QWidget>

QFont DialogFont(const QWidget *Parent) {
    QFont Font = Parent ? Parent->font() : QFont();
    if (Font.family() == QLatin1String("MS Sans Serif")) {
        QFont Narrow = Font;
        Narrow.setFamily(QStringLiteral("Liberation Sans"));
        // QFontInfo names the face actually matched, so a missing face keeps the original font.
        if (QFontInfo(Narrow).family() == QLatin1String("Liberation Sans")) return Narrow;
    }
    return Font;
}
