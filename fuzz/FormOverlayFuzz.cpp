// Fuzz target for form overlay files: arbitrary bytes are read as a form. A conversion error is
// the expected outcome for most inputs; what reads must draw on a printer-sized canvas without
// a fault, whatever its numbers, font names and sizes.

#include <cstdint>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "formats/FormOverlay.h"
#include "output/PrintChart.h"
#include "platform/PlatformErrors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    static int Argc = 1;
    static char Name[] = "form_overlay_fuzz";
    static char *Argv[] = {Name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication App(Argc, Argv);
    try {
        const auto Records = ReadFormOverlay(
            QByteArray(reinterpret_cast<const char *>(Data), static_cast<qsizetype>(Size)),
            QStringLiteral("fuzz"));
        // A small canvas: the drawing is clipped, but every record still goes through.
        QImage Canvas(64, 64, QImage::Format_RGB32);
        QPainter Painter(&Canvas);
        PaintFormOverlay(Painter, Records, 600, 600, 150, 150);
    } catch (const EPlatformError &) {
    }
    return 0;
}
