#include "support/TempOdbcIni.h"

#include <atomic>

#include <dlfcn.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The ODBC drivers read data sources through the driver manager's installer library, which
// they load themselves and which keeps what it read, by data source name, for as long as it
// is loaded. Unloaded after every connection, it would take what it keeps out of the leak
// checker's sight; kept loaded, it would answer a later test with an earlier test's file. So
// the library is loaded here for good and told to forget whenever the file changes: a write
// through it (of nothing: removing a section that does not exist) empties what it keeps.
void *InstallerLibrary() {
    static void *const Library = dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
    return Library;
}

void ForgetDataSources() {
    using WriteFn = int (*)(const char *, const char *, const char *, const char *);
    void *Library = InstallerLibrary();
    ASSERT_NE(Library, nullptr) << "libodbcinst.so.2 cannot be loaded";
    const auto Write = reinterpret_cast<WriteFn>(dlsym(Library, "SQLWritePrivateProfileString"));
    ASSERT_NE(Write, nullptr);
    Write("Rankloom: no such data source", nullptr, nullptr, "odbc.ini");
}

} // namespace

TempOdbcIni::TempOdbcIni() {
    if (qEnvironmentVariableIsSet("ODBCINI")) old_ = qgetenv("ODBCINI");
    QFile File(FilePath());
    EXPECT_TRUE(File.open(QIODevice::WriteOnly)) << "cannot make " << FilePath().toStdString();
    File.close();
    qputenv("ODBCINI", FilePath().toLocal8Bit());
    ForgetDataSources();
}

TempOdbcIni::~TempOdbcIni() {
    if (old_)
        qputenv("ODBCINI", *old_);
    else
        qunsetenv("ODBCINI");
    ForgetDataSources();
}

void TempOdbcIni::AddDataSource(const QString &Name, const QList<QPair<QString, QString>> &Keys) {
    {
        QFile File(FilePath());
        ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Append));
        QByteArray Text = "\n[" + Name.toUtf8() + "]\n";
        for (const auto &[Key, Value] : Keys)
            Text += Key.toUtf8() + '=' + Value.toUtf8() + '\n';
        ASSERT_EQ(File.write(Text), Text.size());
    }
    ForgetDataSources();
}

void TempOdbcIni::AddSqliteDataSource(const QString &Name, const QString &DatabasePath) {
    AddDataSource(Name, {{"Driver", "SQLite3"}, {"Database", DatabasePath}});
}

void RunSqlite(const QString &DatabasePath, const QStringList &Statements) {
    static std::atomic<int> Counter{0};
    const QString Connection = QStringLiteral("test-sqlite-%1").arg(++Counter);
    {
        QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
        Db.setDatabaseName(DatabasePath);
        EXPECT_TRUE(Db.open()) << Db.lastError().text().toStdString();
        QSqlQuery Query(Db);
        for (const QString &Sql : Statements)
            EXPECT_TRUE(Query.exec(Sql))
                << Sql.toStdString() << ": " << Query.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase(Connection);
}
