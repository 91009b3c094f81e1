/*
 * Converts a Windows dialog filter into Qt name filters by reading the '|'-separated parts two at
 * a time, description then patterns. A description is kept as it is when its trailing
 * parenthesised group holds exactly the same patterns; otherwise the patterns are appended in Qt's
 * space-separated form. A default extension is reduced to a bare suffix.
 */
#include "platform/FileDialogFilter.h"

#include <QRegularExpression>

namespace {
QStringList SplitWords(const QString &Text, const QRegularExpression &Separator) {
    return Text.split(Separator, Qt::SkipEmptyParts);
}
} // namespace

QStringList QtNameFilters(const QString &WindowsFilter) {
    static const QRegularExpression PatternSeparator(QStringLiteral("[;\\s]+"));
    static const QRegularExpression Space(QStringLiteral("\\s+"));
    static const QRegularExpression TrailingGroup(QStringLiteral("\\(([^()]*)\\)\\s*$"));

    const QStringList Parts = WindowsFilter.split(QLatin1Char('|'));
    QStringList Filters;
    // Only complete pairs are read, so a last description with no pattern part is ignored:
    // "A|*.a|B" gives one filter.
    for (qsizetype At = 0; At + 1 < Parts.size(); At += 2) {
        const QString &Description = Parts[At];
        const QStringList Patterns = SplitWords(Parts[At + 1], PatternSeparator);
        if (Patterns.isEmpty()) continue;
        // Qt splits the group at spaces only, so "(*.bmp;*.jpg)" would be one pattern.
        const QRegularExpressionMatch Group = TrailingGroup.match(Description);
        // Example: "Bitmap (*.bmp)" with "*.bmp" matches and is kept. "Pictures (*.bmp;*.jpg)"
        // with "*.bmp;*.jpg" does not match, because the group is split at spaces only, so it
        // becomes "Pictures (*.bmp;*.jpg) (*.bmp *.jpg)".
        if (Group.hasMatch() && SplitWords(Group.captured(1), Space) == Patterns) {
            Filters << Description;
            continue;
        }
        const QString Listed =
            QLatin1Char('(') + Patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        // An empty description gives the pattern list alone, such as "(*.bmp)".
        Filters << (Description.isEmpty() ? Listed : Description + QLatin1Char(' ') + Listed);
    }
    return Filters;
}

QString QtDefaultSuffix(const QString &DefaultExt) {
    QString Suffix = DefaultExt.trimmed();
    // One leading star and then one leading dot are removed: "*.org" becomes ".org" and then
    // "org".
    if (Suffix.startsWith(QLatin1Char('*'))) Suffix.remove(0, 1);
    if (Suffix.startsWith(QLatin1Char('.'))) Suffix.remove(0, 1);
    // "*.*" is reduced to "*" by the steps above; any wildcard left gives an empty suffix.
    if (Suffix.contains(QLatin1Char('*')) || Suffix.contains(QLatin1Char('?'))) return {};
    return Suffix;
}
