#pragma once

#include <QPalette>
#include <QString>

class TdxOcChart;

// What the output commands need of the main window, and all they may reach of it.
class TOutputHost {
public:
    virtual ~TOutputHost() = default;
    virtual TdxOcChart &OutputChart() = 0;
    // The colours the chart's system colours stand for on screen.
    virtual QPalette OutputPalette() const = 0;
    // The chart folder, and the chart list's selected entry (the chart's name).
    virtual QString OutputFolder() const = 0;
    virtual QString OutputChartName() const = 0;
    virtual void SetStatusText(const QString &Text) = 0;
    // Repaints the window and handles what is waiting, before a long command.
    virtual void RefreshChart() = 0;
};
