// Rankloom: opens the chart file named on the command line in a window and expands it.

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include "chart/TdxRankloom.h"
#include "platform/ByteReader.h"
#include "platform/PlatformErrors.h"

int main(int argc, char *argv[]) {
    QApplication App(argc, argv);
    QApplication::setApplicationName("Rankloom");
    QApplication::setApplicationVersion(RANKLOOM_VERSION);

    // --screenshot FILE: save a picture of the window once it is shown, then quit (used to
    // look at charts from scripts).
    QStringList Args = QApplication::arguments();
    QString Screenshot;
    if (const auto At = Args.indexOf("--screenshot"); At > 0 && At + 1 < Args.size()) {
        Screenshot = Args[At + 1];
        Args.remove(At, 2);
    }

    TdxRankloom Chart;
    Chart.setWindowTitle("Rankloom");
    Chart.SetEditMode(emCenter | emVCenter | emWrap);
    Chart.SetColor(clWhite);
    Chart.resize(1000, 700);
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
    if (!Screenshot.isEmpty()) {
        QTimer::singleShot(200, &Chart, [&] {
            // Assistant connectors use positions the previous paint recorded: paint once more
            // so that the picture shows what a user sees after the first repaint.
            Chart.grab();
            Chart.grab().save(Screenshot);
            QApplication::quit();
        });
    }
    return App.exec();
}
