// Rankloom: opens the chart file named on the command line in a window and expands it.

#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include "chart/TdxRankloom.h"
#include "platform/ByteReader.h"
#include "platform/PlatformErrors.h"

int main(int argc, char *argv[]) {
    QApplication App(argc, argv);
    QApplication::setApplicationName("Rankloom");
    QApplication::setApplicationVersion(RANKLOOM_VERSION);

    TdxRankloom Chart;
    Chart.setWindowTitle("Rankloom");
    Chart.resize(1000, 700);
    const QStringList Args = QApplication::arguments();
    if (Args.size() > 1) {
        QFile File(Args[1]);
        try {
            if (!File.open(QIODevice::ReadOnly))
                throw EPlatformError("Cannot open file \"" + Args[1].toStdString() + "\".");
            const QByteArray Bytes = File.readAll();
            ByteReader Reader(Bytes);
            Chart.LoadFromStream(Reader);
            Chart.FullExpand();
            Chart.setWindowTitle("Rankloom - " + Args[1]);
        } catch (const std::exception &E) {
            QMessageBox::critical(nullptr, "Rankloom", QString::fromStdString(E.what()));
        }
    }
    Chart.show();
    return App.exec();
}
