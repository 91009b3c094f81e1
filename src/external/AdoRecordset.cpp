/*
 * Runs a query over ODBC as a forward-only recordset behind late-bound Get, Put and Call. Open
 * takes the session of a given connection object or composes its own from a string, then records
 * the column names. Rows are fetched one at a time into rows_ only when HasRow reaches past the
 * cache, so MoveFirst returns to row 0 without running the query again. Field objects hold a
 * shared pointer here and read CurrentValue when asked.
 */
#include "external/AdoRecordset.h"

#include <QSqlError>
#include <QSqlRecord>

#include "external/AdoConnection.h"
#include "external/AdoField.h"
#include "external/AdoFields.h"
#include "external/OdbcConnectionString.h"

QVariant AdoRecordset::Get(const QString &Name, const QVariantList &Args) {
    if (SameName(Name, QStringLiteral("State"))) return query_ ? 1 : 0;
    if (SameName(Name, QStringLiteral("EOF"))) {
        RequireOpen();
        return !HasRow(current_);
    }
    if (SameName(Name, QStringLiteral("BOF"))) {
        RequireOpen();
        // BOF holds only for an empty result, as the position never goes before row 0.
        return !HasRow(0);
    }
    if (SameName(Name, QStringLiteral("Fields"))) {
        RequireOpen();
        // Both objects keep this recordset alive through shared_from_this, so it must already be
        // owned by a std::shared_ptr.
        if (Args.isEmpty()) return ToVariant(std::make_shared<AdoFields>(shared_from_this()));
        return ToVariant(std::make_shared<AdoField>(shared_from_this(), ColumnOf(Args[0])));
    }
    if (SameName(Name, QStringLiteral("ActiveConnection"))) return activeConnection_;
    return AutomationObject::Get(Name, Args);
}

void AdoRecordset::Put(const QString &Name, const QVariant &Value) {
    if (SameName(Name, QStringLiteral("ActiveConnection"))) {
        activeConnection_ = Value;
        return;
    }
    AutomationObject::Put(Name, Value);
}

QVariant AdoRecordset::Call(const QString &Name, const QVariantList &Args) {
    if (SameName(Name, QStringLiteral("Open"))) {
        // A second argument wins over the ActiveConnection property.
        Open(Args.value(0).toString(), Args.size() > 1 ? Args[1] : activeConnection_);
        return {};
    }
    if (SameName(Name, QStringLiteral("Close"))) {
        Close();
        return {};
    }
    if (SameName(Name, QStringLiteral("MoveFirst"))) {
        RequireOpen();
        current_ = 0;
        return {};
    }
    if (SameName(Name, QStringLiteral("MoveNext"))) {
        RequireOpen();
        // Stepping onto the end position is allowed and makes EOF true; a move past it throws.
        if (!HasRow(current_))
            throw EOleError("The record set is at its end: there is no next row.");
        ++current_;
        return {};
    }
    return AutomationObject::Call(Name, Args);
}

void AdoRecordset::Open(const QString &Source, const QVariant &Connection) {
    if (query_) throw EOleError("The record set is already open.");
    std::shared_ptr<OdbcSession> Session;
    // An automation object must be an open AdoConnection whose session is shared; anything else is
    // taken as a connection string.
    if (Connection.canConvert<AutomationRef>() && Connection.value<AutomationRef>()) {
        const auto Ado =
            std::dynamic_pointer_cast<AdoConnection>(Connection.value<AutomationRef>());
        if (!Ado)
            throw EOleError("The connection given to the record set is not a database connection.");
        Session = Ado->Session();
        if (!Session) throw EOleError("The connection given to the record set is closed.");
    } else {
        Session =
            std::make_shared<OdbcSession>(OdbcConnectionString::Compose(Connection.toString()));
    }

    QSqlQuery Query(Session->Database());
    Query.setForwardOnly(true);
    if (!Query.exec(Source))
        throw EOleError(OdbcSession::MessageOf(Query.lastError()).toStdString());

    const QSqlRecord Record = Query.record();
    columns_.clear();
    columnIndex_.clear();
    for (int I = 0; I < Record.count(); ++I)
        columns_ << Record.fieldName(I);
    // Of two columns of one name the first wins, so the later ones are entered first.
    for (int I = Record.count() - 1; I >= 0; --I)
        columnIndex_.insert(columns_[I].toLower(), I);
    // query_ is set last, so a failed exec leaves the recordset closed.
    session_ = std::move(Session);
    query_.emplace(std::move(Query));
    rows_.clear();
    exhausted_ = false;
    current_ = 0;
}

void AdoRecordset::Close() {
    query_.reset();
    // A session borrowed from a connection lives on while that connection holds it.
    session_.reset();
    rows_.clear();
    columns_.clear();
    columnIndex_.clear();
    exhausted_ = false;
    current_ = 0;
}

void AdoRecordset::RequireOpen() const {
    if (!query_) throw EOleError("The record set is closed.");
}

bool AdoRecordset::HasRow(size_t I) {
    // Fetches only up to row I: with two rows cached, HasRow(3) fetches at most two more, fewer if
    // the query ends.
    while (rows_.size() <= I && !exhausted_)
        FetchOne();
    return I < rows_.size();
}

void AdoRecordset::FetchOne() {
    // A false next() marks the end; an error pending then is raised with the driver's message.
    if (!query_->next()) {
        exhausted_ = true;
        const QSqlError Error = query_->lastError();
        if (Error.isValid()) throw EOleError(OdbcSession::MessageOf(Error).toStdString());
        return;
    }
    QVariantList Row;
    Row.reserve(columns_.size());
    for (int I = 0; I < columns_.size(); ++I)
        Row << (query_->isNull(I) ? QVariant() : query_->value(I));
    rows_.push_back(std::move(Row));
}

QVariant AdoRecordset::CurrentValue(int Column) {
    RequireOpen();
    if (!HasRow(current_))
        throw EOleError("The record set is at its end: there is no current row.");
    return rows_[current_].value(Column);
}

int AdoRecordset::ColumnOf(const QVariant &NameOrIndex) const {
    const int Type = NameOrIndex.typeId();
    // Numbers are indexes checked against the column count; anything else is a case-blind name, so
    // "NAME" finds column "Name".
    if (Type == QMetaType::Int || Type == QMetaType::LongLong || Type == QMetaType::UInt ||
        Type == QMetaType::Double) {
        const int Index = NameOrIndex.toInt();
        if (Index >= 0 && Index < columns_.size()) return Index;
        throw EOleError(QStringLiteral("The record set has no field %1.").arg(Index).toStdString());
    }
    const auto Found = columnIndex_.constFind(NameOrIndex.toString().toLower());
    if (Found == columnIndex_.constEnd())
        throw EOleError(QStringLiteral("The record set has no field '%1'.")
                            .arg(NameOrIndex.toString())
                            .toStdString());
    return *Found;
}
