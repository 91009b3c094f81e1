#pragma once

#include <QString>

class TLookupHost;
struct TExternalLink;

// Chart generation: replaces the chart with the person picked in the lookup list and
// everyone below that person, read from the manager relation of the external link
// (ReportsToField names each person's manager by the manager's KeyField).
//
// The rows are read once; the people below the picked person are found through an index by
// manager key, so the order of the rows does not matter and each row is looked at a fixed
// number of times. Boxes are placed under their manager's box found by key; siblings keep
// the order of the query (by manager, key, name).
class AutoGen {
public:
    // Returns true when the run is over and the lookup window should close: a chart was
    // generated (or, for the Outlook source, a new chart started). Returns false after
    // telling the user why nothing was generated (the person has no manager in the table,
    // a key is missing, keys repeat, or the relation goes round in a circle); the new chart
    // then stays empty.
    static bool Run(TLookupHost &Host, const QString &PickedRow);

    // The query: the display and relation columns of the people who have a manager, in
    // manager, key, name order.
    static QString SelectText(const TExternalLink &Link);
};
