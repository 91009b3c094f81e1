/*
 * Keeps the list of charts built into the program and opens one of them by extracting its bytes to
 * a file in the chart folder, loading that file and returning its path.
 */
#include "app/SampleCharts.h"

#include <QFile>

#include "app/EmbeddedFiles.h"
#include "app/TPayload.h"
#include "chart/widget/TdxCustomRankloom.h"
#include "formats/ChartFiles.h"
#include "platform/PlatformErrors.h"

const std::vector<SampleChart> &SampleCharts() {
    // Built once on first use as a function-local static, so every later call returns the same
    // list.
    static const std::vector<SampleChart> Samples = {
        {QStringLiteral("Company"), QStringLiteral("Company (sample)"),
         EmbeddedResource(QStringLiteral(":/samples/company.org"))},
        {QStringLiteral("US Government"), QStringLiteral("US Government (sample)"),
         EmbeddedResource(QStringLiteral(":/samples/us-government.org"))},
        {QStringLiteral("Korvan"), QStringLiteral("Korvan (sample)"),
         EmbeddedResource(QStringLiteral(":/samples/korvan.org"))},
    };
    return Samples;
}

QString OpenSampleChart(const SampleChart &Sample, const QString &ChartFolder,
                        TdxCustomRankloom &Chart) {
    const QString Path = ChartFolder + u'/' + Sample.FileName();
    TPayload Payload(Sample.Bytes);
    Payload.Extract(Path);
    LoadChartFile(Chart, Path);
    // Loading alone does not open the boxes, so every box is expanded to show the whole sample.
    Chart.FullExpand();
    return Path;
}
