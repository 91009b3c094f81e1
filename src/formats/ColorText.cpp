/*
 * Converts colour values to and from the text form that node records use. ColorToText tries the
 * sixteen plain names first, then the system-colour range, then clNone, and otherwise writes "$"
 * followed by eight hexadecimal digits. TextToColor accepts the same names in any case, or a
 * number in decimal or in hexadecimal after "$".
 */
#include "formats/ColorText.h"

#include <array>

namespace {
struct NamedColor {
    const char *Name;
    TColor Value;
};

// Values are 0x00BBGGRR, so clRed is 0x0000FF and clBlue is 0xFF0000.
constexpr std::array<NamedColor, 16> kPlain{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
}};

// System colours are 0x80000000 plus their position here.
constexpr std::array<const char *, 25> kSystem{
    "clScrollBar",    "clBackground",  "clActiveCaption", "clInactiveCaption",
    "clMenu",         "clWindow",      "clWindowFrame",   "clMenuText",
    "clWindowText",   "clCaptionText", "clActiveBorder",  "clInactiveBorder",
    "clAppWorkSpace", "clHighlight",   "clHighlightText", "clBtnFace",
    "clBtnShadow",    "clGrayText",    "clBtnText",       "clInactiveCaptionText",
    "clBtnHighlight", "cl3DDkShadow",  "cl3DLight",       "clInfoText",
    "clInfoBk"};
} // namespace

QString ColorToText(TColor Color) {
    for (const auto &C : kPlain)
        if (C.Value == Color) return QString::fromLatin1(C.Name);
    // With 25 names the system range runs from 0x80000000 (clScrollBar) to 0x80000018 (clInfoBk).
    if (Color >= 0x80000000u && Color < 0x80000000u + kSystem.size())
        return QString::fromLatin1(kSystem[Color - 0x80000000u]);
    if (Color == clNoColor) return QStringLiteral("clNone");
    // Anything else is padded to eight digits and upper-cased, so 0x123456 becomes "$00123456".
    return QStringLiteral("$%1").arg(Color, 8, 16, QLatin1Char('0')).toUpper();
}

std::optional<TColor> TextToColor(const QString &Text) {
    for (const auto &C : kPlain)
        if (Text.compare(QLatin1String(C.Name), Qt::CaseInsensitive) == 0) return C.Value;
    for (size_t I = 0; I < kSystem.size(); ++I)
        if (Text.compare(QLatin1String(kSystem[I]), Qt::CaseInsensitive) == 0)
            return static_cast<TColor>(0x80000000u + I);
    if (Text.compare(QLatin1String("clNone"), Qt::CaseInsensitive) == 0) return clNoColor;
    bool Ok = false;
    const QString Trimmed = Text.trimmed();
    if (Trimmed.startsWith(u'$')) {
        // After "$" the digits are read as an unsigned hexadecimal number; anything unparsable
        // gives no value.
        const uint Value = Trimmed.mid(1).toUInt(&Ok, 16);
        if (Ok) return static_cast<TColor>(Value);
        return std::nullopt;
    }
    const qint64 Value = Trimmed.toLongLong(&Ok, 10);
    // Decimal input is accepted anywhere from INT32_MIN up to UINT32_MAX and is then cast to
    // TColor.
    if (Ok && Value >= INT32_MIN && Value <= UINT32_MAX) return static_cast<TColor>(Value);
    return std::nullopt;
}
