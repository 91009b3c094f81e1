#include "external/LookupRow.h"

QString LookupRow::Compose(const Values &V, int Count) {
    QString Row;
    for (int I = 0; I < Count && I < 5; ++I) {
        Row += V[static_cast<size_t>(I)];
        Row += Separator(I + 1);
    }
    return Row;
}

LookupRow::Values LookupRow::Split(const QString &Row) {
    Values V;
    qsizetype Start = 0;
    for (int I = 0; I < 5; ++I) {
        const qsizetype End = Row.indexOf(Separator(I + 1), Start);
        if (End < 0) break;
        V[static_cast<size_t>(I)] = Row.mid(Start, End - Start);
        // Each separator is one character, so the next value begins just past it.
        Start = End + 1;
    }
    return V;
}
