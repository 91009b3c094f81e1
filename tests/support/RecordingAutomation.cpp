/*
 * Implements the recording fake. Each Get, Put and Call goes through Respond, which appends a
 * Record with the full dotted path to the Log shared by the root and every object reached from it.
 * Respond then throws a scripted EOleError, returns a scripted answer, or hands back a new
 * RecordingAutomation for that path. Answers and failures are keyed by the lowercased path, so
 * scripting ignores case while records keep the case the caller used.
 */
#include "support/RecordingAutomation.h"

namespace {
// Lowercasing makes "activedocument.shapes" and "ActiveDocument.Shapes" the same key.
QString Key(const QString &Path) {
    return Path.toLower();
}
} // namespace

QString DescribeValue(const QVariant &Value) {
    // A non-null AutomationRef prints as <object>; a null one falls through to the type switch.
    if (Value.canConvert<AutomationRef>() && Value.value<AutomationRef>()) return "<object>";
    switch (Value.typeId()) {
    case QMetaType::QString:
        return '"' + Value.toString() + '"';
    case QMetaType::Double: {
        // Twelve significant digits. A whole number gets ".0", so a double 3 shows as "3.0" and
        // differs from an integer 3. "1e+20" already holds 'e' and is kept as it is.
        QString S = QString::number(Value.toDouble(), 'g', 12);
        if (!S.contains('.') && !S.contains('e')) S += ".0";
        return S;
    }
    case QMetaType::Bool:
        return Value.toBool() ? "true" : "false";
    case QMetaType::UnknownType:
        return "<empty>";
    default:
        return Value.toString();
    }
}

void RecordingAutomation::Answer(const QString &Path, QVariant Value) {
    // The captured copy is returned for every Get or Call of the path, whatever its arguments.
    log_->Answers[Key(Path)] = [Value](const QVariantList &) { return Value; };
}

void RecordingAutomation::Answer(const QString &Path,
                                 std::function<QVariant(const QVariantList &)> Make) {
    log_->Answers[Key(Path)] = std::move(Make);
}

void RecordingAutomation::Fail(const QString &Path, const QString &Message) {
    log_->Failures[Key(Path)] = Message;
}

QStringList RecordingAutomation::Lines() const {
    QStringList Out;
    for (const Record &R : log_->Records) {
        QStringList Args;
        for (const QVariant &A : R.Args)
            Args << DescribeValue(A);
        switch (R.What) {
        case Record::Get:
            // A Get with no arguments prints as a bare property path, e.g. "Get
            // ActiveDocument.Name".
            Out << "Get " + R.Path + (Args.isEmpty() ? "" : "(" + Args.join(", ") + ")");
            break;
        case Record::Put:
            Out << "Put " + R.Path + " = " + Args.join(", ");
            break;
        case Record::Call:
            Out << "Call " + R.Path + "(" + Args.join(", ") + ")";
            break;
        }
    }
    return Out;
}

QString RecordingAutomation::PathOf(const QString &Name) const {
    // The root's path is empty, so its members' paths are just their names; the child at
    // "ActiveDocument" asked for "Shapes" gives "ActiveDocument.Shapes".
    return path_.isEmpty() ? Name : path_ + '.' + Name;
}

QVariant RecordingAutomation::Respond(Record::Kind What, const QString &Name,
                                      const QVariantList &Args) {
    const QString Path = PathOf(Name);
    // Recording before the failure check keeps a failing member in Lines as well.
    log_->Records.push_back({What, Path, Args});
    if (const auto F = log_->Failures.find(Key(Path)); F != log_->Failures.end())
        throw EOleError(F->second.toStdString());
    // A Put returns nothing, even when an answer is scripted for its path.
    if (What == Record::Put) return {};
    if (const auto A = log_->Answers.find(Key(Path)); A != log_->Answers.end())
        return A->second(Args);
    // The child shares log_, so its own records, answers and failures all go through the same Log.
    return ToVariant(AutomationRef(new RecordingAutomation(log_, Path)));
}

QVariant RecordingAutomation::Get(const QString &Name, const QVariantList &Args) {
    return Respond(Record::Get, Name, Args);
}

void RecordingAutomation::Put(const QString &Name, const QVariant &Value) {
    Respond(Record::Put, Name, {Value});
}

QVariant RecordingAutomation::Call(const QString &Name, const QVariantList &Args) {
    return Respond(Record::Call, Name, Args);
}
