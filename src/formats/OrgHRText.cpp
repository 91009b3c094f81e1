#include "formats/OrgHRText.h"

#include <algorithm>
#include <array>
#include <optional>

#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include "platform/PlatformErrors.h"

namespace {

constexpr QByteArrayView kSeparator("\",\"");

bool IsBlank(char C) {
    return static_cast<unsigned char>(C) <= ' ';
}

QByteArrayView Trimmed(QByteArrayView Line) {
    qsizetype Begin = 0, End = Line.size();
    while (Begin < End && IsBlank(Line[Begin]))
        ++Begin;
    while (End > Begin && IsBlank(Line[End - 1]))
        --End;
    return Line.sliced(Begin, End - Begin);
}

// The five fields, or nothing when the line has fewer than four separators. The separators
// are found one after the other from the start, each search beginning after the last one.
std::optional<OrgHRRecord> Split(QByteArrayView Line) {
    std::array<qsizetype, 4> Sep{};
    qsizetype From = 0;
    for (qsizetype &S : Sep) {
        S = Line.indexOf(kSeparator, From);
        if (S < 0) return std::nullopt;
        From = S + kSeparator.size();
    }
    auto Between = [&](qsizetype Begin, qsizetype End) {
        return Begin < End ? Line.sliced(Begin, End - Begin).toByteArray() : QByteArray();
    };
    // The opening and the closing quote are dropped where they stand; a line cut short
    // loses no character of its first or last field to a quote that is not there.
    const qsizetype First = Line.startsWith('"') ? 1 : 0;
    const qsizetype LastBegin = Sep[3] + kSeparator.size();
    qsizetype LastEnd = Line.size();
    if (LastEnd > LastBegin && Line.endsWith('"')) --LastEnd;
    OrgHRRecord R;
    R.ManagerKey = Between(First, Sep[0]);
    R.Key = Between(Sep[0] + 3, Sep[1]);
    R.Name = Between(Sep[1] + 3, Sep[2]);
    R.Line2 = Between(Sep[2] + 3, Sep[3]);
    R.Line3 = Between(LastBegin, LastEnd);
    return R;
}

unsigned char Folded(char C) {
    const auto U = static_cast<unsigned char>(C);
    return U >= 'A' && U <= 'Z' ? static_cast<unsigned char>(U + ('a' - 'A')) : U;
}

// Compares two lines without regard to ASCII case: negative, zero or positive.
int CompareFolded(QByteArrayView A, QByteArrayView B) {
    const qsizetype N = std::min(A.size(), B.size());
    for (qsizetype I = 0; I < N; ++I) {
        const unsigned char X = Folded(A[I]), Y = Folded(B[I]);
        if (X != Y) return X < Y ? -1 : 1;
    }
    return A.size() == B.size() ? 0 : (A.size() < B.size() ? -1 : 1);
}

} // namespace

QByteArray GetOrgHRField(QByteArrayView Line, int N) {
    const auto R = Split(Line);
    if (!R) return {};
    switch (N) {
    case 1:
        return R->ManagerKey;
    case 2:
        return R->Key;
    case 3:
        return R->Name;
    case 4:
        return R->Line2;
    case 5:
        return R->Line3;
    default:
        return {};
    }
}

bool IsOrgHRLine(QByteArrayView Line) {
    return Split(Line).has_value();
}

OrgHRLines ReadOrgHRText(QByteArrayView Bytes) {
    // Spreadsheet programs and Windows tools save "Unicode text" as UTF-16: every line of it
    // would be skipped when read as bytes.
    QByteArray Converted;
    const bool Little = Bytes.startsWith("\xFF\xFE"), Big = Bytes.startsWith("\xFE\xFF");
    if (Little || Big) {
        QStringDecoder Decode(Little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        Converted = QString(Decode(Bytes.sliced(2))).toUtf8();
        Bytes = Converted;
    }
    if (Bytes.startsWith("\xEF\xBB\xBF")) Bytes = Bytes.sliced(3);
    // The lines are sorted as views with the place of their record; the records move once.
    struct Line {
        QByteArrayView Text;
        size_t Record;
    };
    std::vector<Line> Lines;
    std::vector<OrgHRRecord> Records;
    OrgHRLines Out;
    int Number = 0;
    qsizetype At = 0;
    while (At < Bytes.size()) {
        qsizetype End = At;
        while (End < Bytes.size() && Bytes[End] != '\r' && Bytes[End] != '\n')
            ++End;
        ++Number;
        const QByteArrayView Text = Trimmed(Bytes.sliced(At, End - At));
        if (End < Bytes.size() && Bytes[End] == '\r' && End + 1 < Bytes.size() &&
            Bytes[End + 1] == '\n')
            ++End;
        At = End + 1;
        if (Text.isEmpty()) continue;
        auto Record = Split(Text);
        if (!Record) {
            Out.SkippedLines.push_back(Number);
            continue;
        }
        Lines.push_back({Text, Records.size()});
        Records.push_back(std::move(*Record));
    }
    std::stable_sort(Lines.begin(), Lines.end(), [](const Line &A, const Line &B) {
        return CompareFolded(A.Text, B.Text) < 0;
    });
    Out.Records.reserve(Lines.size());
    // Lines equal but for case stand together after the sort, yet an exact repeat need not
    // stand beside its first: one set of the texts seen finds it.
    QSet<QByteArrayView> Seen;
    Seen.reserve(static_cast<qsizetype>(Lines.size()));
    for (const Line &L : Lines) {
        if (Seen.contains(L.Text)) {
            ++Out.DroppedLines;
            continue;
        }
        Seen.insert(L.Text);
        Out.Records.push_back(std::move(Records[L.Record]));
    }
    return Out;
}

OrgHRLines ReadOrgHRFile(const QString &FileName) {
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        throw EPlatformError("Cannot open file \"" + FileName.toStdString() + "\". " +
                             File.errorString().toStdString());
    const QByteArray Bytes = File.readAll();
    if (File.error() != QFileDevice::NoError)
        throw EPlatformError("Cannot read file \"" + FileName.toStdString() + "\". " +
                             File.errorString().toStdString());
    return ReadOrgHRText(Bytes);
}

QByteArray WriteOrgHRLine(const OrgHRRecord &Record) {
    const std::array<const QByteArray *, 5> Fields{&Record.ManagerKey, &Record.Key, &Record.Name,
                                                   &Record.Line2, &Record.Line3};
    QByteArray Line = "\"";
    for (size_t I = 0; I < Fields.size(); ++I) {
        if (Fields[I]->contains('\r') || Fields[I]->contains('\n'))
            throw EWriteError("The HR text of \"" + Record.Key.toStdString() +
                              "\" cannot hold a line break inside a field.");
        if (I > 0) Line += kSeparator.toByteArray();
        Line += *Fields[I];
    }
    Line += '"';
    // Whatever the reader would make of the line differently (a separator inside a field, a
    // quote that joins the one of a separator) cannot be written without changing the person.
    if (Split(Line) != Record)
        throw EWriteError("The HR text of \"" + Record.Key.toStdString() +
                          "\" would not read back as written: a field holds \"" +
                          std::string(kSeparator.data(), 3) + "\" or quotes beside one.");
    return Line;
}

QByteArray WriteOrgHRText(const std::vector<OrgHRRecord> &Records) {
    QByteArray Text;
    for (const OrgHRRecord &R : Records)
        Text += WriteOrgHRLine(R) + "\r\n";
    return Text;
}
