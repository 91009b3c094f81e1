#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QStringList>
#include <QVariant>

#include "platform/AutomationRegistry.h"
#include "support/RecordingAutomation.h"

// "ADODB.Recordset" and "ADODB.Connection" as recording fakes over a small table: every call
// is recorded (the SQL text and the connection included), the recordset walks the table's
// rows, and Fields(name) answers ActualSize (0 for a null or empty value) and Value.
// With SortBy set the rows come back ordered by those columns, as an "order by" would.
class FakeRecordset {
public:
    explicit FakeRecordset(QStringList Columns, std::vector<QVariantList> Rows = {});

    QStringList SortBy;
    // Open of the connection raises this message once per entry, then succeeds.
    QStringList ConnectionFailures;

    std::shared_ptr<RecordingAutomation> Recordset = std::make_shared<RecordingAutomation>();
    std::shared_ptr<RecordingAutomation> Connection = std::make_shared<RecordingAutomation>();

    // The recorded calls, recordset first then connection, without the row walk (eof,
    // MoveNext, Fields) so that tests read what was asked.
    QStringList Calls() const;
    QStringList ConnectionCalls() const;

private:
    struct State;
    std::shared_ptr<State> state_;
    AutomationRegistration recordsetFactory_;
    AutomationRegistration connectionFactory_;
};
