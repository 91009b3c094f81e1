// Build step: turns a readable chart outline into a chart file, written by the chart itself so
// that the sample charts carried by the program are always in the current file format.
// Usage: write_sample_chart OUTLINE.txt OUTPUT.org

#include <cstdio>
#include <exception>

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include "chart/model/TdxOcChart.h"
#include "formats/ChartOutline.h"

int main(int argc, char *argv[]) {
    QGuiApplication App(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_sample_chart OUTLINE.txt OUTPUT.org\n");
        return 2;
    }
    try {
        QFile In(QString::fromLocal8Bit(argv[1]));
        if (!In.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[1]);
            return 1;
        }
        TdxOcChart Chart;
        LoadChartOutline(Chart, In.readAll());
        const QByteArray Bytes = Chart.GetItems();
        QSaveFile Out(QString::fromLocal8Bit(argv[2]));
        if (!Out.open(QIODevice::WriteOnly) || Out.write(Bytes) != Bytes.size() || !Out.commit()) {
            std::fprintf(stderr, "cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception &E) {
        std::fprintf(stderr, "%s: %s\n", argv[1], E.what());
        return 1;
    }
    return 0;
}
