#pragma once

#include <optional>

#include <QString>

#include "platform/WinColor.h"

// Colour values as text, the way node records carry them: a colour name ("clWhite",
// "clWindow", "clNone" ...) when the value has one, else "$" and eight upper-case hexadecimal
// digits. Reading takes a name or a number (decimal, or hexadecimal after "$").
QString ColorToText(TColor Color);
std::optional<TColor> TextToColor(const QString &Text);
