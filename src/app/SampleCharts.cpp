#include "app/SampleCharts.h"

#include <QFile>

#include "app/ChartFiles.h"
#include "app/TPayload.h"
#include "chart/TdxCustomRankloom.h"
#include "platform/PlatformErrors.h"

namespace {

QByteArray Resource(const QString &Path) {
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        throw EPlatformError("Missing embedded file " + Path.toStdString());
    return File.readAll();
}

} // namespace

const std::vector<SampleChart> &SampleCharts() {
    static const std::vector<SampleChart> Samples = {
        {QStringLiteral("Company"), QStringLiteral("Company (sample)"),
         Resource(QStringLiteral(":/samples/company.org"))},
        {QStringLiteral("US Government"), QStringLiteral("US Government (sample)"),
         Resource(QStringLiteral(":/samples/us-government.org"))},
        {QStringLiteral("Korvan"), QStringLiteral("Korvan (sample)"),
         Resource(QStringLiteral(":/samples/korvan.org"))},
    };
    return Samples;
}

QString OpenSampleChart(const SampleChart &Sample, const QString &ChartFolder,
                        TdxCustomRankloom &Chart) {
    const QString Path = ChartFolder + u'/' + Sample.FileName();
    TPayload Payload(Sample.Bytes);
    Payload.Extract(Path);
    LoadChartFile(Chart, Path);
    Chart.FullExpand();
    return Path;
}
