/*
 * Places the program's embedded SQLite staff database in the user's data folder and registers an
 * ODBC user data source for it, so the sample link opens it like any other database.
 * EnsureDataSource copies the resource only when the file is absent, then adds the data source
 * with the driver that SqliteDriver finds.
 */
#include "external/SampleStaffDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "external/OdbcDataSources.h"
#include "external/UserOdbcIni.h"
#include "platform/PlatformErrors.h"

namespace {
constexpr char Embedded[] = ":/staff/staff.db";
}

QString SampleStaffDatabase::FilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Quillfen/Rankloom/staff.db");
}

QString SampleStaffDatabase::SqliteDriver() {
    // A driver registered as SQLite3 is used by name; else the first driver library found at these
    // paths is used by its path; else the name is given anyway.
    if (OdbcDataSources::DriverNames().contains(QStringLiteral("SQLite3"), Qt::CaseInsensitive))
        return QStringLiteral("SQLite3");
    for (const char *Path :
         {"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
          "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so", "/usr/lib/odbc/libsqlite3odbc.so",
          "/usr/lib64/libsqlite3odbc.so", "/usr/local/lib/libsqlite3odbc.so"})
        if (QFileInfo::exists(QString::fromLatin1(Path))) return QString::fromLatin1(Path);
    return QStringLiteral("SQLite3");
}

void SampleStaffDatabase::EnsureDataSource() {
    const QString Path = FilePath();
    if (!QFileInfo::exists(Path)) {
        QDir().mkpath(QFileInfo(Path).absolutePath());
        QFile Source(QString::fromLatin1(Embedded));
        QFile Target(Path);
        if (!Source.open(QIODevice::ReadOnly))
            throw EPlatformError("The sample staff database is missing from the program.");
        const QByteArray Bytes = Source.readAll();
        if (!Target.open(QIODevice::WriteOnly) || Target.write(Bytes) != Bytes.size() ||
            !Target.flush()) {
            // A partly written file is removed, so the next call finds no file and copies again.
            Target.remove();
            throw EPlatformError(QStringLiteral("Cannot write the sample staff database %1.")
                                     .arg(Path)
                                     .toStdString());
        }
    }
    if (!UserOdbcIni::HasDataSource(QString::fromLatin1(DataSourceName)))
        UserOdbcIni::AddDataSource(
            QString::fromLatin1(DataSourceName),
            {{QStringLiteral("Description"), QStringLiteral("Rankloom sample staff")},
             {QStringLiteral("Driver"), SqliteDriver()},
             {QStringLiteral("Database"), Path}});
}
