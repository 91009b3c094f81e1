#pragma once

// The chart-stream fuzz targets' shared work: arbitrary bytes go to TdxOcChart::SetItems as a
// chart file would. A read error is the expected outcome for most inputs; whatever was loaded
// (all of it, or the nodes read before the error) must then lay out, hit-test and save, and a
// chart that loaded completely must save to bytes that load and save back to the very same
// bytes.
//
// Charts with the default settings check the round trip; every input is also loaded into a
// chart that fits its boxes to their texts, rotated, zoomed, with raised boxes and pictures,
// which takes the other layout and hit-test paths, the image placement and the text measuring.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "chart/model/TdxOcChart.h"
#include "chart/model/TdxOcImageList.h"
#include "chart/render/TdxOcChartPainter.h"
#include "chart/render/TdxOcPaintContext.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/PlatformErrors.h"

namespace ChartFuzz {

inline QByteArray Save(TdxOcChart &Chart) {
    QByteArray Bytes;
    ByteWriter Writer(Bytes);
    Chart.SaveToStream(Writer);
    return Bytes;
}

// Loads Bytes; returns whether the whole chart was read.
inline bool Load(TdxOcChart &Chart, const QByteArray &Bytes) {
    try {
        Chart.SetItems(Bytes);
        return true;
    } catch (const EPlatformError &) {
        return false;
    }
}

[[noreturn]] inline void Fail(const char *What, const QByteArray &A, const QByteArray &B) {
    std::fprintf(stderr, "%s\nfirst:  %s\nsecond: %s\n", What, A.toHex(' ').constData(),
                 B.toHex(' ').constData());
    std::abort();
}

// Paints the view of the chart, in its own zoom and zoomed to fit, then the whole chart as
// exports do, when that fits a picture of modest size.
inline void Paint(TdxOcChart &Chart) {
    static QImage Picture(400, 300, QImage::Format_ARGB32_Premultiplied);
    const bool Zoomed = Chart.Zoom();
    for (bool Fit : {Zoomed, !Zoomed}) {
        Chart.SetZoom(Fit);
        QPainter Canvas(&Picture);
        TdxOcPaintContext Context;
        Context.Clip = TRect(0, 0, Picture.width(), Picture.height());
        TdxOcChartPainter::Paint(Chart, Canvas, Context);
    }
    Chart.SetZoom(Zoomed);
    if (int64_t(Chart.ChartWidth()) * Chart.ChartHeight() <= 2'000'000) {
        QImage Whole(std::max(1, Chart.ChartWidth()), std::max(1, Chart.ChartHeight()),
                     QImage::Format_ARGB32_Premultiplied);
        QPainter Canvas(&Whole);
        TdxOcPaintContext Context;
        Context.WholeChart = true;
        TdxOcChartPainter::Paint(Chart, Canvas, Context);
    }
}

// Expands everything, lays the chart out and hit-tests a few points: the middle of the first
// and of the last box, the corners of the client area and the middle of the chart; paints it
// when Painted.
inline void Exercise(TdxOcChart &Chart, bool Painted) {
    Chart.FullExpand();
    const int W = Chart.ChartWidth();
    const int H = Chart.ChartHeight();
    if (W < 0 || H < 0) Fail("negative chart size", QByteArray::number(W), QByteArray::number(H));
    TdxOcNode *Last = Chart.GetFirstNode();
    for (TdxOcNode *N = Last; N; N = N->GetNext())
        Last = N;
    for (TdxOcNode *N : {Chart.GetFirstNode(), Last, Chart.Selected()}) {
        if (!N) continue;
        const TRect R = Chart.NodeRect(N);
        const int X = R.Left + R.Width() / 2, Y = R.Top + R.Height() / 2;
        (void)Chart.GetNodeAt(X, Y);
        (void)Chart.GetHitTestInfoAt(X, R.Bottom - 1);
    }
    (void)Chart.GetNodeAt(0, 0);
    (void)Chart.GetNodeAt(W / 2, H / 2);
    (void)Chart.GetHitTestInfoAt(399, 299);
    if (Painted) Paint(Chart);
    Chart.FullCollapse();
    (void)Chart.ChartWidth();
}

// One fuzz input: loaded, saved, reloaded and exercised in both charts; painted as well when
// Painted.
inline void TryChartInput(const uint8_t *Data, size_t Size, bool Painted) {
    const QByteArray Input(reinterpret_cast<const char *>(Data), static_cast<qsizetype>(Size));

    TdxOcChart Chart;
    Chart.SetClientSize({400, 300});
    const bool Complete = Load(Chart, Input);
    // A loaded chart (whole or partial) never holds more than the 16-bit fields can store, so
    // saving it cannot fail.
    const QByteArray First = Save(Chart);
    if (Complete) {
        TdxOcChart Again;
        if (!Load(Again, First)) Fail("saved chart does not load", Input, First);
        if (Again.Count() != Chart.Count()) Fail("reloaded chart differs in size", Input, First);
        const QByteArray Second = Save(Again);
        if (Second != First) Fail("save, load and save changed the bytes", First, Second);
    }
    Exercise(Chart, Painted);

    {
        static TdxOcImageList *Pictures = [] {
            auto *List = new TdxOcImageList(12, 10);
            List->Add(QImage(12, 10, QImage::Format_RGB32));
            return List;
        }();
        TdxOcChart Fitted;
        Fitted.SetClientSize({300, 400});
        Fitted.SetEditMode(emGrow | emCenter | emVCenter);
        Fitted.SetRotated(true);
        Fitted.SetZoom(true);
        Fitted.SetOptions(Fitted.Options() | ocRect3D);
        Fitted.SetImages(Pictures);
        Load(Fitted, Input);
        Exercise(Fitted, Painted);
        (void)Save(Fitted);
    }
}

} // namespace ChartFuzz
