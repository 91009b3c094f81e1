#pragma once

#include <cstdint>

#include <QColor>
#include <QPalette>

// Windows colour values are kept exactly as stored: 0x00BBGGRR, or a system colour
// (0x80000000 + index) that follows the desktop palette. They become QColor only to paint.
using TColor = uint32_t;

constexpr TColor clNoColor = 0x1FFFFFFF; // a node without a colour of its own
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clWindow = 0x80000005;
constexpr TColor clWindowText = 0x80000008;
constexpr TColor clHighlight = 0x8000000D;
constexpr TColor clHighlightText = 0x8000000E;
constexpr TColor clBlack = 0x000000;
constexpr TColor clGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;

QColor ToQColor(TColor Color, const QPalette &Palette);
// The plain colour value 0x00BBGGRR of a colour (alpha is dropped).
TColor FromQColor(const QColor &Color);
