#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/AutomationObject.h"

// A fake automation object for tests: every Get, Put and Call on it or on any object reached
// through it is recorded, in order, with its full path ("ActiveDocument.Shapes.AddLine") and
// its arguments. A member that has no scripted answer returns a further recording object, so
// any chain works. Answers and failures are scripted by path.
class RecordingAutomation : public AutomationObject,
                            public std::enable_shared_from_this<RecordingAutomation> {
public:
    struct Record {
        enum Kind { Get, Put, Call } What;
        QString Path;
        QVariantList Args; // for Put: the value
    };
    struct Log {
        std::vector<Record> Records;
        std::map<QString, std::function<QVariant(const QVariantList &)>> Answers;
        std::map<QString, QString> Failures; // path -> message of the EOleError
    };

    RecordingAutomation() : log_(std::make_shared<Log>()) {}

    // The answer of a Get or Call of Path (case-insensitive paths, written without the root).
    void Answer(const QString &Path, QVariant Value);
    void Answer(const QString &Path, std::function<QVariant(const QVariantList &)> Make);
    // Get, Put or Call of Path raises EOleError(Message) after it was recorded.
    void Fail(const QString &Path, const QString &Message);

    const std::vector<Record> &Records() const { return log_->Records; }
    // One line a record: "Call ActiveDocument.Shapes.AddLine(1, 2, 3.5, "x")".
    QStringList Lines() const;
    void ClearRecords() { log_->Records.clear(); }

    QVariant Get(const QString &Name, const QVariantList &Args = {}) override;
    void Put(const QString &Name, const QVariant &Value) override;
    QVariant Call(const QString &Name, const QVariantList &Args = {}) override;

private:
    RecordingAutomation(std::shared_ptr<Log> Shared, QString Path)
        : log_(std::move(Shared)), path_(std::move(Path)) {}
    QString PathOf(const QString &Name) const;
    QVariant Respond(Record::Kind What, const QString &Name, const QVariantList &Args);

    std::shared_ptr<Log> log_;
    QString path_;
};

// Writes a value as the records show it: strings quoted, doubles with a decimal point,
// booleans as true/false, objects as <object>.
QString DescribeValue(const QVariant &Value);
