#include "formats/ChartFiles.h"

#include <QFileInfo>

#include "chart/model/TdxOcChart.h"
#include "formats/ChartExtras.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/FileBytes.h"

void LoadChartFile(TdxOcChart &Chart, const QString &FileName) {
    const QByteArray Bytes = ReadFileBytes(FileName);
    // The file is read through first: one that ends early or is malformed must leave the
    // chart shown as it was, not half replaced by a fragment that the next save would write
    // over a good file.
    {
        ByteReader Check(Bytes);
        TdxOcChart::CheckStream(Check);
    }
    ByteReader Reader(Bytes);
    Chart.LoadFromStream(Reader);
    ChartExtras::Read(QByteArrayView(Bytes).sliced(Reader.Position())).ApplyTo(Chart);
}

void SaveChartFile(TdxOcChart &Chart, const QString &FileName) {
    QByteArray Bytes;
    ByteWriter Writer(Bytes);
    Chart.SaveToStream(Writer); // may refuse before anything reaches the disk
    Writer.WriteBuffer(ChartExtras::Of(Chart).Block());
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
