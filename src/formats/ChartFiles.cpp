#include "formats/ChartFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "chart/model/TdxOcChart.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/PlatformErrors.h"

namespace {
std::string Quoted(const QString &FileName) {
    return "\"" + FileName.toStdString() + "\"";
}
} // namespace

void LoadChartFile(TdxOcChart &Chart, const QString &FileName) {
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        throw EPlatformError("Cannot open file " + Quoted(FileName) + ". " +
                             File.errorString().toStdString());
    const QByteArray Bytes = File.readAll();
    if (File.error() != QFileDevice::NoError) throw EReadError();
    ByteReader Reader(Bytes);
    Chart.LoadFromStream(Reader);
}

void SaveChartFile(TdxOcChart &Chart, const QString &FileName) {
    QByteArray Bytes;
    ByteWriter Writer(Bytes);
    Chart.SaveToStream(Writer); // may refuse before anything reaches the disk
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        throw EPlatformError("Cannot create file " + Quoted(FileName) + ". " +
                             File.errorString().toStdString());
    if (File.write(Bytes) != Bytes.size() || !File.commit())
        throw EPlatformError("Cannot write file " + Quoted(FileName) + ". " +
                             File.errorString().toStdString());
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
