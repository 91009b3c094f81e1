/*
 * Reads or replaces a whole file in one step. Qt's error states become EPlatformError exceptions
 * whose text names the file in quotes and adds Qt's error string, except for an incomplete read,
 * which raises EReadError.
 */
#include "platform/FileBytes.h"

#include <QFile>
#include <QSaveFile>

#include "platform/PlatformErrors.h"

namespace {
std::string Quoted(const QString &FileName) {
    return "\"" + FileName.toStdString() + "\"";
}
} // namespace

QByteArray ReadFileBytes(const QString &FileName) {
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        throw EPlatformError("Cannot open file " + Quoted(FileName) + ". " +
                             File.errorString().toStdString());
    QByteArray Bytes = File.readAll();
    // readAll returns whatever it got even when reading stopped early, so the device error is
    // checked on its own; this case raises the generic stream read error, without the file name.
    if (File.error() != QFileDevice::NoError) throw EReadError();
    return Bytes;
}

void WriteFileBytes(const QString &FileName, const QByteArray &Bytes) {
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        throw EPlatformError("Cannot create file " + Quoted(FileName) + ". " +
                             File.errorString().toStdString());
    // Because || stops at the first true test, commit is never attempted after a short write.
    if (File.write(Bytes) != Bytes.size() || !File.commit())
        throw EPlatformError("Cannot write file " + Quoted(FileName) + ". " +
                             File.errorString().toStdString());
}
