/*
 * Converts between stored Windows colour values and QColor: plain values are unpacked byte by
 * byte, and system colours are looked up in the given palette through SystemRole. The reverse
 * direction only yields plain values.
 */
#include "platform/WinColor.h"

namespace {
// Any index the switch does not list falls back to the window colour.
QPalette::ColorRole SystemRole(uint32_t Index) {
    switch (Index) {
    case 5:
        return QPalette::Base; // window background
    case 8:
        return QPalette::Text; // window text
    case 13:
        return QPalette::Highlight; // selection
    case 14:
        return QPalette::HighlightedText;
    case 15:
        return QPalette::Button; // button face
    case 18:
        return QPalette::ButtonText;
    case 16:
        return QPalette::Mid; // button shadow
    case 20:
        return QPalette::Light; // button highlight
    case 1:
        return QPalette::Window; // desktop
    case 4:
        return QPalette::Window; // menu
    case 7:
        return QPalette::WindowText; // menu text
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    default:
        return QPalette::Window;
    }
}
} // namespace

QColor ToQColor(TColor Color, const QPalette &Palette) {
    // The high bit marks a system colour whose low byte is the index: 0x8000000F gives 15, the
    // palette's button face. Otherwise red is the low byte: 0x00336699 paints as red 0x99, green
    // 0x66, blue 0x33.
    if (Color & 0x80000000u) return Palette.color(SystemRole(Color & 0xFFu));
    return QColor(static_cast<int>(Color & 0xFF), static_cast<int>((Color >> 8) & 0xFF),
                  static_cast<int>((Color >> 16) & 0xFF));
}

TColor FromQColor(const QColor &Color) {
    // toRgb first converts colours given in other specs, such as HSV.
    const QColor Rgb = Color.toRgb();
    return static_cast<TColor>(Rgb.red()) | static_cast<TColor>(Rgb.green()) << 8 |
           static_cast<TColor>(Rgb.blue()) << 16;
}
