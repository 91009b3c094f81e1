/*
 * Reads a suite data file line by line. Value k lies between the end of marker k and the start of
 * marker k+1, and LookupRow::Compose turns the five values into one row. SuiteUsesDataFiles
 * chooses the files whenever the suite ini sets General/DataPath.
 */
#include "external/SuiteDataFiles.h"

#include <QFile>

#include "external/LookupRow.h"
#include "external/TLookupHost.h"
#include "platform/PlatformErrors.h"

bool SuiteUsesDataFiles(TLookupHost &Host) {
    return !Host.SuiteSetting("General", "DataPath").isEmpty();
}

void ReadSuiteDataFile(const QString &Path, QStringList &Rows) {
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EPlatformError(
            ("Cannot open file \"" + Path + "\". " + File.errorString()).toStdString());
    while (!File.atEnd()) {
        const QString Line = QString::fromLocal8Bit(File.readLine()).remove(u'\n');
        // Marker k is the character 28 followed by the two digits of k.
        qsizetype Ends[7] = {};
        qsizetype Starts[7] = {};
        qsizetype From = 0;
        for (int K = 1; K <= 6; ++K) {
            const QString Marker = QChar(28) + QString::asprintf("%02d", K);
            const qsizetype At = Line.indexOf(Marker, From);
            Starts[K] = At;
            // A marker is three characters long, so a value starts three past it, and the next
            // marker is searched for from there.
            Ends[K] = At < 0 ? -1 : At + 3;
            if (At >= 0) From = At + 3;
        }
        LookupRow::Values V;
        for (int K = 1; K <= 5; ++K)
            if (Ends[K] >= 0 && Starts[K + 1] >= 0)
                V[static_cast<size_t>(K - 1)] = Line.mid(Ends[K], Starts[K + 1] - Ends[K]);
        Rows << LookupRow::Compose(V, 5);
    }
}
