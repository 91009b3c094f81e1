#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

#include "external/OdbcSession.h"
#include "platform/AutomationObject.h"

// "ADODB.Recordset": the rows of one query, late bound.
//   Call("Open", {Source, Connection})  Source is SQL text; Connection is an open
//       "ADODB.Connection" object or a connection string (then the recordset opens and closes a
//       connection of its own). Failures raise EOleError with the driver's message.
//   Get("State")     0 closed, 1 open          Call("Close")   does nothing when closed
//   Get("EOF")       no current row (any case: "eof")     Get("BOF") before the first row
//   Call("MoveFirst"), Call("MoveNext")
//   Get("Fields", {Name or 0-based index}) -> a field object of the current row:
//       Get("Value")       the value, an invalid QVariant for SQL NULL
//       Get("ActualSize")  0 for NULL or empty, else the length in bytes of the stored text
//       Get("Name")
//   Get("Fields") -> the collection: Get("Count"), Get("Item", {Name or index})
// Rows are fetched from the driver with a forward-only cursor as they are first reached and
// kept, so MoveFirst and a further pass cost no second query: every pass is linear.
class AdoRecordset : public AutomationObject, public std::enable_shared_from_this<AdoRecordset> {
public:
    QVariant Get(const QString &Name, const QVariantList &Args = {}) override;
    void Put(const QString &Name, const QVariant &Value) override;
    QVariant Call(const QString &Name, const QVariantList &Args = {}) override;

    // Used by the field objects; both raise EOleError when there is no current row.
    QVariant CurrentValue(int Column);
    QString ColumnName(int Column) const { return columns_.value(Column); }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    // The column of a name (without regard to case) or 0-based index; EOleError when none.
    int ColumnOf(const QVariant &NameOrIndex) const;

private:
    void Open(const QString &Source, const QVariant &Connection);
    void Close();
    void RequireOpen() const;
    // Whether row I exists, fetching up to it when needed.
    bool HasRow(size_t I);
    void FetchOne();

    // Declared before the query so that the query goes first.
    std::shared_ptr<OdbcSession> session_;
    std::optional<QSqlQuery> query_;
    QVariant activeConnection_;
    QStringList columns_;
    QHash<QString, int> columnIndex_;
    std::vector<QVariantList> rows_;
    bool exhausted_ = false;
    size_t current_ = 0;
};
