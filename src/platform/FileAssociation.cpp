/*
 * Registers the chart file type for the current user. It builds a desktop entry and a MIME package
 * as bytes, writes each under the user's data folder only when its content differs, and starts the
 * matching cache tool for each file that was rewritten. WriteIfDifferent reports failed, unchanged
 * or written: Register uses "written" to choose which cache to rebuild and "failed" to choose its
 * result. A file-scope flag set by EnableCacheRefresh can stop every tool start, whatever the
 * caller asks.
 */
#include "platform/FileAssociation.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// An argument of an Exec line: quoted when it holds a reserved character, with '"', '`', '$'
// and '\' escaped inside the quotes; '%' is doubled either way.
QString ExecArgument(const QString &Argument) {
    // Reserved includes all four characters that get a backslash, so an escaped argument is always
    // quoted as well.
    static const QString Reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString Escaped;
    bool Quote = false;
    for (const QChar C : Argument) {
        if (Reserved.contains(C)) Quote = true;
        if (C == u'"' || C == u'`' || C == u'$' || C == u'\\') Escaped += u'\\';
        if (C == u'%') Escaped += u'%';
        Escaped += C;
    }
    // Example: /opt/my app/run becomes "/opt/my app/run" with quotes, while /a%b becomes /a%%b
    // without quotes.
    return Quote ? u'"' + Escaped + u'"' : Escaped;
}

// Desktop entry values escape '\' once more, and cannot hold line breaks.
QString DesktopValue(QString Value) {
    // Backslashes are doubled first, so the backslashes added below for line breaks and tabs are
    // not doubled again. For example, an Exec argument holding \$ is stored as \\$.
    Value.replace(u'\\', QStringLiteral("\\\\"));
    Value.replace(u'\n', QStringLiteral("\\n"));
    Value.replace(u'\t', QStringLiteral("\\t"));
    Value.replace(u'\r', QStringLiteral("\\r"));
    return Value;
}

// Writes Content to Folder/Name unless the file already holds exactly that.
enum TWriteResult { wrFailed, wrUnchanged, wrWritten };

TWriteResult WriteIfDifferent(const QString &Folder, const QString &Name,
                              const QByteArray &Content) {
    if (!QDir().mkpath(Folder)) return wrFailed;
    const QString Path = Folder + u'/' + Name;
    // A file that cannot be opened, or that differs, falls through to a rewrite. Equal content
    // returns unchanged, so the file is not touched and no cache tool is started for it.
    if (QFile Existing(Path); Existing.open(QIODevice::ReadOnly) && Existing.readAll() == Content)
        return wrUnchanged;
    // QSaveFile writes to a temporary file and renames it over Path only on commit, so a failed
    // write keeps the file that was there.
    QSaveFile File(Path);
    if (!File.open(QIODevice::WriteOnly)) return wrFailed;
    if (File.write(Content) != Content.size()) return wrFailed; // QSaveFile discards it
    return File.commit() ? wrWritten : wrFailed;
}

// Shared by every Register call in the process; only EnableCacheRefresh changes it.
bool CacheRefresh = true;

void StartDetached(const QString &Tool, const QString &Folder) {
    const QString Program = QStandardPaths::findExecutable(Tool);
    // A tool that cannot be found is skipped. A started tool is never waited for, and its exit
    // status is not checked.
    if (!Program.isEmpty()) QProcess::startDetached(Program, {Folder});
}
} // namespace

QByteArray FileAssociation::DesktopEntry(const QString &ProgramPath) {
    // The program path is escaped twice, first as an Exec argument and then as a desktop entry
    // value. " %f" is added after both steps so the placeholder itself is not escaped; it receives
    // the opened file.
    const QString Exec = DesktopValue(ExecArgument(ProgramPath)) + QStringLiteral(" %f");
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Rankloom\n"
                          "Comment=Organisation chart editor\n"
                          "Exec=%1\n"
                          "MimeType=%2;\n"
                          "NoDisplay=true\n"
                          "Terminal=false\n")
        .arg(Exec, QLatin1String(MimeType))
        .toUtf8();
}

QByteArray FileAssociation::MimePackage() {
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-rankloom-chart\">\n"
        "    <comment>Rankloom organisation chart</comment>\n"
        "    <sub-class-of type=\"application/octet-stream\"/>\n"
        "    <glob pattern=\"*.org\" weight=\"30\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

void FileAssociation::EnableCacheRefresh(bool On) {
    CacheRefresh = On;
}

bool FileAssociation::Register(const QString &ProgramPath, bool RefreshCaches) {
    const QString DataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Without a writable data location, neither file has a place to go.
    if (DataHome.isEmpty()) return false;
    const QString Applications = DataHome + QStringLiteral("/applications");
    const QString Mime = DataHome + QStringLiteral("/mime");

    const TWriteResult Entry = WriteIfDifferent(Applications, QStringLiteral("rankloom.desktop"),
                                                DesktopEntry(ProgramPath));
    const TWriteResult Package = WriteIfDifferent(
        Mime + QStringLiteral("/packages"), QStringLiteral("x-rankloom-chart.xml"), MimePackage());
    // A cache is rebuilt only when both the caller's argument and the process-wide flag allow it,
    // and only for a file that was actually rewritten.
    if (RefreshCaches && CacheRefresh) {
        if (Package == wrWritten) StartDetached(QStringLiteral("update-mime-database"), Mime);
        if (Entry == wrWritten)
            StartDetached(QStringLiteral("update-desktop-database"), Applications);
    }
    // An unchanged file counts as success, because it is already in place.
    return Entry != wrFailed && Package != wrFailed;
}
