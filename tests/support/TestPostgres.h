#pragma once

#include <sys/types.h>

#include <QString>
#include <QTemporaryDir>

class TempOdbcIni;

// A throw-away PostgreSQL server for the test process, for tests that read a real database
// server through its ODBC driver (psqlODBC):
//     TestPostgres &Pg = TestPostgres::Shared();
//     ASSERT_TRUE(Pg.IsRunning()) << Pg.Error();      // a server that cannot start fails
//     Pg.Execute("CREATE TABLE Staff (...); INSERT INTO Staff VALUES (...)");
//     TempOdbcIni Ini;
//     Pg.AddDataSource(Ini, "Staff");                  // then "Data Source=Staff" with
//                                                      // TestPostgres::User and ::Password
// The server is made on first use with initdb in a temporary folder, listens on 127.0.0.1 only
// at a free port, and runs as the unprivileged account "nobody" when the tests run as root
// (the server refuses root). It is stopped when the process ends, and also when the process
// dies, since it is started as a child that the kernel signals on its parent's death.
class TestPostgres {
public:
    static constexpr char User[] = "rankloom";
    // With characters that need quoting in a connection string.
    static constexpr char Password[] = "pw;{x}=1";

    static TestPostgres &Shared();

    bool IsRunning() const { return pid_ > 0; }
    QString Error() const { return error_; }
    int Port() const { return port_; }

    // Runs SQL (several statements allowed) with psql as User in Database; returns false and
    // records the error text in the test (ADD_FAILURE) when psql fails.
    bool Execute(const QString &Sql, const QString &Database = QStringLiteral("postgres"));
    // A data source of the PostgreSQL Unicode driver for Database; user and password are left
    // to the connection.
    void AddDataSource(TempOdbcIni &Ini, const QString &Name,
                       const QString &Database = QStringLiteral("postgres")) const;
    // The same with User and Password kept in the data source, as an installation whose
    // programs connect by the data source name alone.
    void AddDataSourceWithLogin(TempOdbcIni &Ini, const QString &Name,
                                const QString &Database = QStringLiteral("postgres")) const;

    ~TestPostgres();
    TestPostgres(const TestPostgres &) = delete;
    TestPostgres &operator=(const TestPostgres &) = delete;

private:
    TestPostgres();
    bool Start();

    QTemporaryDir dir_;
    QString bin_;
    int port_ = 0;
    pid_t pid_ = 0;
    QString error_;
};
