#pragma once

#include <QString>

// The program's own example database: about 200 fictional people of a few firms with titles,
// assignments and a manager relation six levels deep, made at build time from
// resources/staff/staff.txt and carried inside the program. It is reached like any other
// database, through ODBC (the SQLite ODBC driver) under the user data source DataSourceName,
// so a new user can look people up and generate a chart without setting anything up.
//
// Tables (SQLite):
//   Staff   EmployeeID INTEGER (unique key), LastName, FirstName, Title, Assignment, FirmName,
//           ManagerID INTEGER (the manager's EmployeeID; 0 for the top person, who reports to
//           the board, which is no row)
//   Firms   FirmName, Specialty, SF330Location, Worked
//   Resumes a view of Staff with LastName, FirstName, Title, Assignment, FirmName, so the file
//           can also stand in for the suite's database in tests and demonstrations.
// A link to it: DataSource DataSourceName, TableName "Staff", display fields LastName,
// FirstName, Title, Assignment, ReportsToField ManagerID, KeyField EmployeeID.
class SampleStaffDatabase {
public:
    static constexpr char DataSourceName[] = "Rankloom Staff";
    static constexpr char StaffTable[] = "Staff";
    static constexpr char FirmsTable[] = "Firms";
    static constexpr char KeyField[] = "EmployeeID";
    static constexpr char ReportsToField[] = "ManagerID";
    static constexpr char LastName[] = "LastName";
    static constexpr char FirstName[] = "FirstName";
    static constexpr char Title[] = "Title";
    static constexpr char Assignment[] = "Assignment";
    static constexpr char FirmName[] = "FirmName";

    // Where the database file is written for the user: "Quillfen/Rankloom/staff.db" in the
    // user's data folder ($XDG_DATA_HOME, else ~/.local/share).
    static QString FilePath();

    // Makes the data source usable: writes the database file when it is absent, and adds the
    // data source to the user's ODBC ini (UserOdbcIni) when no data source of that name is
    // there; what stands is never overwritten. Throws EPlatformError when a write fails.
    static void EnsureDataSource();

    // The name or path under which the driver manager finds the SQLite ODBC driver.
    static QString SqliteDriver();
};
