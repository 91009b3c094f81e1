// Build tool: writes the sample staff database (SQLite) from its readable outline.
// Usage: write_staff_database staff.txt staff.db
//
// The outline: "firm: name | specialty | location | worked" lines, and person lines
// "Last, First | Title | Assignment | Firm" indented two spaces a level under their manager.

#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

// Prints the message to standard error and returns 1, which main passes on as its exit status.
int Fail(const QString &Message) {
    std::fprintf(stderr, "write_staff_database: %s\n", qPrintable(Message));
    return 1;
}

// Values are bound in order to the "?" placeholders; the result is false when preparing or running
// fails, and the reason is then in Query.lastError.
bool Run(QSqlQuery &Query, const QString &Sql, const QVariantList &Values = {}) {
    if (!Query.prepare(Sql)) return false;
    for (const QVariant &Value : Values)
        Query.addBindValue(Value);
    return Query.exec();
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication App(argc, argv);
    if (argc != 3) return Fail(QStringLiteral("usage: write_staff_database staff.txt staff.db"));
    QFile Outline(QString::fromLocal8Bit(argv[1]));
    if (!Outline.open(QIODevice::ReadOnly | QIODevice::Text))
        return Fail(QStringLiteral("cannot read %1").arg(Outline.fileName()));
    const QString Target = QString::fromLocal8Bit(argv[2]);
    // The database is rebuilt from scratch, because CREATE TABLE fails on a table that already
    // exists.
    QFile::remove(Target);

    {
        // Db and Query live in this block so that both are gone before removeDatabase below drops
        // the default connection.
        QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        Db.setDatabaseName(Target);
        if (!Db.open()) return Fail(Db.lastError().text());
        QSqlQuery Query(Db);
        const QStringList Schema = {
            "CREATE TABLE Staff (EmployeeID INTEGER PRIMARY KEY, LastName VARCHAR(40) NOT NULL, "
            "FirstName VARCHAR(40), Title VARCHAR(60), Assignment VARCHAR(60), "
            "FirmName VARCHAR(60), ManagerID INTEGER)",
            "CREATE TABLE Firms (FirmName VARCHAR(60) PRIMARY KEY, Specialty VARCHAR(60), "
            "SF330Location VARCHAR(60), Worked VARCHAR(20))",
            "CREATE VIEW Resumes AS SELECT LastName, FirstName, Title, Assignment, FirmName "
            "FROM Staff"};
        // Every insert runs in one transaction, made permanent only by the commit after the last
        // line.
        Db.transaction();
        for (const QString &Sql : Schema)
            if (!Run(Query, Sql)) return Fail(Query.lastError().text());

        // Managers[d] holds the key of the latest person at depth d, so a person at depth d
        // reports to Managers[d - 1].
        QList<int> Managers; // the key of the last person at each depth
        int LineNumber = 0;
        int NextKey = 1;
        while (!Outline.atEnd()) {
            ++LineNumber;
            QString Line = QString::fromUtf8(Outline.readLine());
            while (Line.endsWith(QLatin1Char('\n')) || Line.endsWith(QLatin1Char('\r')))
                Line.chop(1);
            if (Line.trimmed().isEmpty() || Line.trimmed().startsWith(QLatin1Char('#'))) continue;
            const auto Where = QStringLiteral("line %1: ").arg(LineNumber);
            if (Line.startsWith(QLatin1String("firm:"))) {
                // The text after "firm:" must split on "|" into exactly four fields, each trimmed;
                // "firm: A | B | C | D" gives name A, specialty B, location C, worked D.
                const QStringList F = Line.mid(5).split(QLatin1Char('|'));
                if (F.size() != 4) return Fail(Where + QStringLiteral("a firm needs 4 fields"));
                if (!Run(Query, "INSERT INTO Firms VALUES (?, ?, ?, ?)",
                         {F[0].trimmed(), F[1].trimmed(), F[2].trimmed(), F[3].trimmed()}))
                    return Fail(Where + Query.lastError().text());
                continue;
            }
            qsizetype Indent = 0;
            while (Indent < Line.size() && Line[Indent] == QLatin1Char(' '))
                ++Indent;
            if (Indent % 2 != 0) return Fail(Where + QStringLiteral("odd indentation"));
            const qsizetype Depth = Indent / 2;
            // A line may sit one level deeper than the deepest open level but no further: after a
            // single top-level person Managers has one entry, so depth 1 is accepted and depth 2
            // fails.
            if (Depth > Managers.size())
                return Fail(Where +
                            QStringLiteral("indented more than one level below the line above"));
            const QStringList F = Line.mid(Indent).split(QLatin1Char('|'));
            // The first field must hold exactly one comma, so "Smith, Jo" gives last name "Smith"
            // and first name "Jo", while "Smith, Jo, Jr" fails.
            const QStringList Name = F.value(0).split(QLatin1Char(','));
            if (F.size() != 4 || Name.size() != 2)
                return Fail(Where + QStringLiteral(
                                        "a person is \"Last, First | Title | Assignment | Firm\""));
            // Keys are handed out 1, 2, 3 in file order, not taken from the outline.
            const int Key = NextKey++;
            // A top-level person is stored with ManagerID 0 rather than NULL.
            const QVariant Manager = Depth == 0 ? QVariant(0) : QVariant(Managers[Depth - 1]);
            if (!Run(Query, "INSERT INTO Staff VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {Key, Name[0].trimmed(), Name[1].trimmed(), F[1].trimmed(), F[2].trimmed(),
                      F[3].trimmed(), Manager}))
                return Fail(Where + Query.lastError().text());
            // Dropping the deeper levels before adding this key means a later line at depth 1
            // reports to this person when it is at depth 0. For example, Managers [1, 2, 3] and a
            // new key 4 at depth 1 become [1, 4].
            Managers.resize(Depth);
            Managers.append(Key);
        }
        if (!Db.commit()) return Fail(Db.lastError().text());
        Db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    return 0;
}
