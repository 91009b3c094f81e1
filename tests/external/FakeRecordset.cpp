/*
 * Stands in for ADO's Recordset and Connection objects over an in-memory table. While an instance
 * lives, the two registrations make CreateOleObject return its shared recording objects for both
 * names. The answers share one State through a shared_ptr: Open optionally sorts the rows and
 * rewinds the cursor, eof, MoveFirst and MoveNext move through them, and Fields reads the current
 * row. Calls and ConnectionCalls return the recorded lines for tests to inspect.
 */
#include "FakeRecordset.h"

#include <algorithm>

struct FakeRecordset::State {
    QStringList Columns;
    std::vector<QVariantList> Rows;
    int Cursor = 0;
    bool Open = false;
};

// The factory lambdas capture this and hand out the same Recordset and Connection objects to every
// creation request.
FakeRecordset::FakeRecordset(QStringList Columns, std::vector<QVariantList> Rows)
    : state_(std::make_shared<State>()),
      recordsetFactory_("ADODB.Recordset", [this] { return Recordset; }),
      connectionFactory_("ADODB.Connection", [this] { return Connection; }) {
    state_->Columns = std::move(Columns);
    state_->Rows = std::move(Rows);
    // Each answer captures its own copy of the shared_ptr, so the state stays alive as long as any
    // answer can still run.
    auto S = state_;
    Recordset->Answer("State", [S](const QVariantList &) { return QVariant(S->Open ? 1 : 0); });
    Recordset->Answer("Open", [this, S](const QVariantList &) {
        if (!SortBy.isEmpty()) {
            std::vector<int> Keys;
            // An unknown column gives index -1, and QList::value then returns an empty QVariant,
            // so that key compares equal for every row.
            for (const QString &C : SortBy)
                Keys.push_back(static_cast<int>(S->Columns.indexOf(C)));
            // Comparison is by string, so "10" sorts before "9". The stable sort keeps table order
            // for ties, and because the sort is done in place, later Opens see the rows already
            // ordered.
            std::stable_sort(S->Rows.begin(), S->Rows.end(),
                             [&Keys](const QVariantList &A, const QVariantList &B) {
                                 for (int K : Keys) {
                                     const QString X = A.value(K).toString(),
                                                   Y = B.value(K).toString();
                                     if (X != Y) return X < Y;
                                 }
                                 return false;
                             });
        }
        S->Open = true;
        // Every Open starts at the first row, whatever an earlier walk left behind.
        S->Cursor = 0;
        return QVariant();
    });
    Recordset->Answer("Close", [S](const QVariantList &) {
        S->Open = false;
        return QVariant();
    });
    Recordset->Answer("eof", [S](const QVariantList &) {
        return QVariant(S->Cursor >= static_cast<int>(S->Rows.size()));
    });
    Recordset->Answer("MoveFirst", [S](const QVariantList &) {
        S->Cursor = 0;
        return QVariant();
    });
    Recordset->Answer("MoveNext", [S](const QVariantList &) {
        ++S->Cursor;
        return QVariant();
    });
    Recordset->Answer("Fields", [S](const QVariantList &Args) {
        const int Column = static_cast<int>(S->Columns.indexOf(Args.value(0).toString()));
        // An unknown column name, or reading after the last row, raises ADO's "Item cannot be
        // found" message.
        if (Column < 0 || S->Cursor >= static_cast<int>(S->Rows.size()))
            throw EOleError("Item cannot be found in the collection corresponding to the "
                            "requested name or ordinal.");
        const QVariant Value = S->Rows[static_cast<size_t>(S->Cursor)].value(Column);
        auto Field = std::make_shared<RecordingAutomation>();
        // A NULL cell gives 0, and an empty text also gives 0 through its length. Callers that
        // need to tell the two apart must test Value.
        Field->Answer("ActualSize",
                      QVariant(Value.isNull() ? 0 : static_cast<int>(Value.toString().size())));
        Field->Answer("Value", Value);
        return ToVariant(Field);
    });
    Connection->Answer("Open", [this](const QVariantList &) {
        // Failures are consumed front first, one per Open, so two entries make the first two opens
        // fail and the third succeed.
        if (!ConnectionFailures.isEmpty())
            throw EOleError(ConnectionFailures.takeFirst().toStdString());
        return QVariant();
    });
}

QStringList FakeRecordset::Calls() const {
    QStringList Out;
    // Only the recordset's lines are returned, without the per-row eof, MoveNext and Fields
    // traffic. The first entry is therefore the Open with its SQL text, and the last is usually
    // Close.
    for (const QString &Line : Recordset->Lines())
        if (!Line.startsWith("Get eof") && !Line.startsWith("Call MoveNext") &&
            !Line.startsWith("Get Fields"))
            Out << Line;
    return Out;
}

QStringList FakeRecordset::ConnectionCalls() const {
    return Connection->Lines();
}
