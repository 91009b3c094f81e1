#include "external/OdbcSession.h"

#include <atomic>

#include <QSqlError>

#include "platform/AutomationObject.h"

namespace {
QString NewConnectionName() {
    static std::atomic<unsigned> Counter{0};
    return QStringLiteral("rankloom-odbc-%1").arg(++Counter);
}
// QODBC puts "DSN=" before a name unless the text names a driver or server itself, so a
// composed "DSN=Name;UID=..." reaches it without its first "DSN=".
QString ForQodbc(const QString &OdbcString) {
    const bool PassedAsIs = OdbcString.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive) ||
                            OdbcString.contains(QLatin1String("SERVER="), Qt::CaseInsensitive);
    if (!PassedAsIs && OdbcString.startsWith(QLatin1String("DSN="), Qt::CaseInsensitive))
        return OdbcString.mid(4);
    return OdbcString;
}
} // namespace

OdbcSession::OdbcSession(const QString &OdbcString) : name_(NewConnectionName()) {
    QString Message;
    // An empty name would let the driver manager fall back on a default of its own; the
    // caller named no data source, so there is nothing to connect to.
    const QString Name = OdbcString.trimmed();
    if (Name.compare(QLatin1String("DSN=;"), Qt::CaseInsensitive) == 0 ||
        Name.compare(QLatin1String("DSN="), Qt::CaseInsensitive) == 0 || Name.isEmpty())
        throw EOleError("Data source name not found: no data source was named.");
    {
        QSqlDatabase Db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
        if (!Db.isValid()) {
            Message = QStringLiteral("The ODBC driver of Qt SQL (QODBC) is not installed.");
        } else {
            Db.setDatabaseName(ForQodbc(OdbcString));
            if (!Db.open()) Message = MessageOf(Db.lastError());
        }
    }
    if (!Message.isEmpty()) {
        QSqlDatabase::removeDatabase(name_);
        throw EOleError(Message.toStdString());
    }
}

OdbcSession::~OdbcSession() {
    {
        QSqlDatabase Db = QSqlDatabase::database(name_, false);
        Db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase OdbcSession::Database() const {
    return QSqlDatabase::database(name_, false);
}

QString OdbcSession::MessageOf(const QSqlError &Error) {
    const QString Driver = Error.databaseText().trimmed();
    const QString Qt = Error.driverText().trimmed();
    if (Driver.isEmpty()) return Qt.isEmpty() ? QStringLiteral("Unknown database error.") : Qt;
    return Driver;
}
