#pragma once

#include <array>

#include <QString>

// One row of the lookup list: up to five values, each followed by its own separator, the
// characters with codes 1 to 5. Values 1 to 4 are the four columns; value 5 (the firm of a
// person from the suite's lists) is not shown and becomes an extra line of the box.
class LookupRow {
public:
    using Values = std::array<QString, 5>;

    static constexpr QChar Separator(int Index) { return QChar(static_cast<char16_t>(Index)); }

    // Value 1, code 1, value 2, code 2 ... up to Count values (4 or 5).
    static QString Compose(const Values &V, int Count = 5);

    // The values between the separators, in one pass. A separator that is missing ends the
    // values: what follows the last separator found is dropped, and later values are empty.
    static Values Split(const QString &Row);
};
