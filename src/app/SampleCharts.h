#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

class TdxCustomRankloom;

// The sample charts carried inside the program, offered by the "Samples" button.
struct SampleChart {
    QString Caption;   // menu item: "Company"
    QString ChartName; // chart list name: "Company (sample)"
    QByteArray Bytes;  // the chart file
    QString FileName() const { return ChartName + QStringLiteral(".org"); }
};

// In menu order: "Company", "US Government", "Korvan".
const std::vector<SampleChart> &SampleCharts();

// Writes the sample's file into ChartFolder (always, replacing a file of that name) and loads
// it into Chart, fully expanded. Returns the path written. A folder that cannot be written
// raises EPlatformError and leaves the chart as it was.
QString OpenSampleChart(const SampleChart &Sample, const QString &ChartFolder,
                        TdxCustomRankloom &Chart);
