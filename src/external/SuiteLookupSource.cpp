/*
 * Picks the suite's lookup source from the ini and turns either source's records into rows of five
 * values. Each value is followed by the control character numbered 1 to 5. Each row goes to the
 * caller's callback as soon as it is built. Database rows come from an ADODB recordset read record
 * by record; file rows come from SuiteDataFile records.
 */
#include "external/SuiteLookupSource.h"

#include <QDir>

#include "formats/SuiteDataFile.h"
#include "platform/AutomationRegistry.h"
#include "platform/MessagePump.h"
#include "platform/SettingsIni.h"

namespace {

// Separator K is the character whose code is K, so Separator(1) to Separator(5) end the five
// values.
QString Separator(int K) {
    return QString(QChar(K));
}

} // namespace

SuiteLookupSource::Kind SuiteLookupSource::Choose(const SettingsIni &Ini) {
    return Choose(
        Ini.ReadString(QString::fromLatin1(SettingsIni::General), QString::fromLatin1(SourceKey)));
}

SuiteLookupSource::Kind SuiteLookupSource::Choose(const QString &Value) {
    return Value.trimmed().compare(QLatin1String(DataFilesValue), Qt::CaseInsensitive) == 0
               ? Kind::DataFiles
               : Kind::Database;
}

void SuiteLookupSource::ReadRows(const SettingsIni &Ini, bool FirmsMode, const AddRow &Add) {
    if (Choose(Ini) == Kind::DataFiles)
        ReadDataFileRows(Ini, FirmsMode, Add);
    else
        ReadDatabaseRows(FirmsMode, Add);
}

void SuiteLookupSource::ReadDatabaseRows(bool FirmsMode, const AddRow &Add) {
    const AutomationRef Rs = AutomationRegistry::CreateOleObject(QStringLiteral("ADODB.Recordset"));
    // A recordset that will not close would hold this loop for ever: a few tries, then the
    // object's own error from the open below.
    for (int Tries = 0; Tries < 10 && Rs->Get(QStringLiteral("State")).toInt() != 0; ++Tries) {
        Rs->Call(QStringLiteral("Close"));
        // Pumps pending messages between a Close and the next look at State.
        ProcessMessages();
    }
    const QString Sql = FirmsMode ? QStringLiteral("Select * from Firms order by FirmName")
                                  : QStringLiteral("Select * from Resumes order by LastName");
    Rs->Call(QStringLiteral("Open"), {Sql, QString::fromLatin1(DataSourceName)});
    // Firms have four columns and people five; this order is the order of the values in the row.
    const QStringList Columns =
        FirmsMode ? QStringList{"FirmName", "Specialty", "SF330Location", "Worked"}
                  : QStringList{"LastName", "FirstName", "Title", "Assignment", "FirmName"};
    while (!Rs->Get(QStringLiteral("eof")).toBool()) {
        QString Row;
        for (int K = 0; K < Columns.size(); ++K) {
            const AutomationRef Field = Rs->Object(QStringLiteral("Fields"), {Columns[K]});
            // A field whose ActualSize is 0 or less adds no text, only its separator.
            if (Field->Get(QStringLiteral("ActualSize")).toInt() > 0)
                Row += Field->Get(QStringLiteral("Value")).toString();
            Row += Separator(K + 1);
        }
        if (FirmsMode) Row += Separator(5); // firms have no fifth value
        // The row is handed over before MoveNext, so a failure later leaves it with the caller.
        Add(Row);
        Rs->Call(QStringLiteral("MoveNext"));
    }
    Rs->Call(QStringLiteral("Close"));
}

void SuiteLookupSource::ReadDataFileRows(const SettingsIni &Ini, bool FirmsMode,
                                         const AddRow &Add) {
    ReadDataFileRows(Ini.ReadString(QString::fromLatin1(SettingsIni::General),
                                    QString::fromLatin1(SettingsIni::DataPath)),
                     FirmsMode, Add);
}

void SuiteLookupSource::ReadDataFileRows(const QString &Folder, bool FirmsMode, const AddRow &Add) {
    // An empty folder yields no rows and opens no file.
    if (Folder.isEmpty()) return;
    const QString Name =
        QString::fromLatin1(FirmsMode ? SuiteDataFile::FirmsFile : SuiteDataFile::PeopleFile);
    for (const SuiteDataFile::Record &R : SuiteDataFile::ReadFile(QDir(Folder).filePath(Name))) {
        QString Row;
        // Every record gives five values, also for firms, each followed by its separator.
        for (int K = 0; K < 5; ++K)
            Row += R[K] + Separator(K + 1);
        Add(Row);
    }
}
