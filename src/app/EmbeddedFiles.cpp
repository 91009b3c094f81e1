/*
 * Reads resources compiled into the program and writes them out as files through TPayload. The
 * help picture is read once and cached, and is written on every call; the form files are read anew
 * on each call and written only when no file of that name exists.
 */
#include "app/EmbeddedFiles.h"

#include <QFile>

#include "app/TPayload.h"
#include "platform/PlatformErrors.h"

QByteArray EmbeddedResource(const QString &Path) {
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        throw EPlatformError("Missing embedded file " + Path.toStdString());
    return File.readAll();
}

QByteArray HelpPicture() {
    // A static local, so it is read on the first call; if that read throws, the next call tries
    // again.
    static const QByteArray Bytes = EmbeddedResource(QStringLiteral(":/help/help.jpg"));
    return Bytes;
}

QString ExtractHelpPicture(const QString &ChartFolder) {
    const QString Path = ChartFolder + QStringLiteral("/help.jpg");
    TPayload(HelpPicture()).Extract(Path);
    return Path;
}

QByteArray FormFile(bool Landscape) {
    return EmbeddedResource(Landscape ? QStringLiteral(":/forms/org-chart-landscape.d330")
                                      : QStringLiteral(":/forms/org-chart-portrait.d330"));
}

QString FormFileName(bool Landscape) {
    return Landscape ? QStringLiteral("Org Chart(L).D.330") : QStringLiteral("Org Chart.D.330");
}

QString ExtractFormFile(bool Landscape, const QString &FormFolder) {
    const QString Path = FormFolder + u'/' + FormFileName(Landscape);
    if (!QFile::exists(Path)) TPayload(FormFile(Landscape)).Extract(Path);
    return Path;
}
