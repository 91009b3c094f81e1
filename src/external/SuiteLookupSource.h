#pragma once

#include <functional>

#include <QString>

class SettingsIni;

// Where the lookup list comes from in suite mode, and the rows of the suite's two sources:
//   - the suite database, the ODBC data source "Pellwick" with the tables Resumes (LastName,
//     FirstName, Title, Assignment, FirmName) and Firms (FirmName, Specialty, SF330Location,
//     Worked), read through "ADODB.Recordset";
//   - the suite data files "resumes.dat" and "consults.dat" in the folder General/DataPath of
//     the suite ini (SuiteDataFile).
// An installation chooses with the key General/LookupSource of the suite ini: "Files" (any
// case, blanks around ignored) for the data files; anything else, or no key, for the database.
//
// Rows are handed over one at a time, as each is read, in the lookup list's row format: five
// values, each followed by its separator, the characters 1 to 5. A failure (an EOleError of the
// database, an EPlatformError of a missing data file) propagates after the rows read so far
// were handed over, so the caller's list keeps them.
//     SuiteLookupSource::ReadRows(Ini, FirmsMode, [&](const QString &Row) { List << Row; });
class SuiteLookupSource {
public:
    static constexpr char SourceKey[] = "LookupSource";
    static constexpr char DataFilesValue[] = "Files";
    static constexpr char DataSourceName[] = "Pellwick";

    enum class Kind { Database, DataFiles };
    using AddRow = std::function<void(const QString &Row)>;

    static Kind Choose(const SettingsIni &Ini);
    // The same from the value of General/LookupSource.
    static Kind Choose(const QString &SourceValue);

    // The chosen source's rows.
    static void ReadRows(const SettingsIni &Ini, bool FirmsMode, const AddRow &Add);
    // "Select * from Resumes order by LastName" (or Firms by FirmName) on "Pellwick".
    static void ReadDatabaseRows(bool FirmsMode, const AddRow &Add);
    // DataPath + "/resumes.dat" (or "consults.dat"); an empty DataPath gives no rows.
    static void ReadDataFileRows(const SettingsIni &Ini, bool FirmsMode, const AddRow &Add);
    // The same from the folder the files are in.
    static void ReadDataFileRows(const QString &Folder, bool FirmsMode, const AddRow &Add);
};
