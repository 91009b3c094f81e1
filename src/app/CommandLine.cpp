#include "app/CommandLine.h"

CommandLine CommandLine::Parse(const QStringList &Arguments) {
    CommandLine Out;
    bool Options = true;
    for (qsizetype I = 0; I < Arguments.size(); ++I) {
        const QString &A = Arguments[I];
        if (Options && A == "--") {
            Options = false;
        } else if (Options && A == "--no-splash") {
            Out.Splash = false;
        } else if (Options && A == "--screenshot" && I + 1 < Arguments.size()) {
            Out.Screenshot = Arguments[++I];
        } else {
            Out.Arguments << A;
        }
    }
    return Out;
}

QStringList CommandLine::ForChart(const QString &Chart) {
    // "./" keeps a name such as "-reverse.org" away from Qt's own options, which Qt reads
    // wherever they stand; "--" keeps it away from this program's.
    return {"--", Chart.startsWith(u'-') ? "./" + Chart : Chart};
}
