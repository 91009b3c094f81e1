/*
 * Reads and appends sections of the user's unixODBC data-source file. FilePath picks the file,
 * HasDataSource scans it line by line for a matching "[Name]" header, and AddDataSource appends a
 * new section without rewriting what is already there.
 */
#include "external/UserOdbcIni.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/PlatformErrors.h"

QString UserOdbcIni::FilePath() {
    const QString Given = qEnvironmentVariable("ODBCINI");
    if (!Given.isEmpty()) return Given;
    QString Home;
    // The password database is asked first, and $HOME (through QDir::homePath) is used only when
    // it has no entry or no home folder.
    if (const passwd *Entry = getpwuid(getuid()); Entry && Entry->pw_dir)
        Home = QString::fromLocal8Bit(Entry->pw_dir);
    if (Home.isEmpty()) Home = QDir::homePath();
    return Home + QStringLiteral("/.odbc.ini");
}

bool UserOdbcIni::HasDataSource(const QString &Name) {
    QFile File(FilePath());
    if (!File.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    while (!File.atEnd()) {
        const QString Line = QString::fromUtf8(File.readLine()).trimmed();
        // A header matches with blanks inside the brackets and in any case, so "[ MyDsn ]" matches
        // "mydsn"; keys and comment lines never match.
        if (Line.startsWith(QLatin1Char('[')) && Line.endsWith(QLatin1Char(']')) &&
            Line.mid(1, Line.size() - 2).trimmed().compare(Name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void UserOdbcIni::AddDataSource(const QString &Name, const Keys &Values) {
    const QString Path = FilePath();
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile File(Path);
    // Looks at the last byte of the existing file before appending; a missing or empty file counts
    // as ending on a new line.
    const bool StartsOnNewLine = [&] {
        QFile Existing(Path);
        if (!Existing.open(QIODevice::ReadOnly) || Existing.size() == 0) return true;
        Existing.seek(Existing.size() - 1);
        return Existing.read(1) == "\n";
    }();
    if (!File.open(QIODevice::WriteOnly | QIODevice::Append))
        throw EPlatformError(
            QStringLiteral("Cannot write the ODBC data sources file %1.").arg(Path).toStdString());
    QByteArray Text;
    if (!StartsOnNewLine) Text += '\n';
    // Any non-empty file gets a blank line before the new section. A file ending in "x=1" with no
    // newline gets "\n\n[Name]\n".
    if (File.size() > 0) Text += '\n';
    Text += '[' + Name.toUtf8() + "]\n";
    for (const auto &[Key, Value] : Values)
        Text += Key.toUtf8() + '=' + Value.toUtf8() + '\n';
    if (File.write(Text) != Text.size() || !File.flush())
        throw EPlatformError(
            QStringLiteral("Cannot write the ODBC data sources file %1.").arg(Path).toStdString());
}
