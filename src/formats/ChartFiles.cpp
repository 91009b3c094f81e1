#include "formats/ChartFiles.h"

#include <QFileInfo>

#include "chart/model/TdxOcChart.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/FileBytes.h"
#include "platform/PlatformErrors.h"

void LoadChartFile(TdxOcChart &Chart, const QString &FileName) {
    const QByteArray Bytes = ReadFileBytes(FileName);
    ByteReader Reader(Bytes);
    Chart.LoadFromStream(Reader);
}

void SaveChartFile(TdxOcChart &Chart, const QString &FileName) {
    QByteArray Bytes;
    ByteWriter Writer(Bytes);
    Chart.SaveToStream(Writer); // may refuse before anything reaches the disk
    WriteFileBytes(FileName, Bytes);
}

bool IsValidChartName(const QString &Name) {
    static const QString Allowed =
        QStringLiteral(" 01234567890abcdefghijklmnopqrstuvwxyz-()#~[]{}");
    for (const QChar C : Name.toLower())
        if (!Allowed.contains(C)) return false;
    return true;
}

QString ChartNameOfFile(const QString &FileName) {
    const QString Name = QFileInfo(FileName).fileName();
    const qsizetype Dot = Name.indexOf(u'.');
    return Dot < 0 ? Name : Name.left(Dot);
}
