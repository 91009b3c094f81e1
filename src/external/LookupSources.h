#pragma once

#include <QStringList>

class TLookupHost;

// Reads the rows of the lookup list (see LookupRow) from the source that is in effect:
// in suite mode the suite's database or its data files (people, or firms in firms mode);
// otherwise the external link: a database through ODBC, or the Outlook contacts.
//
// Rows are appended to Rows as they are read, so that rows read before a failure stay.
// Failures of the external database are shown to the user ("Datasource Connection Error:")
// and leave no rows; failures of the other sources raise, for the default error handler.
class LookupSources {
public:
    static void FillList(TLookupHost &Host, int SortColumn, QStringList &Rows);

    // The sources one by one.
    static void FillFromExternalDatabase(TLookupHost &Host, int SortColumn, QStringList &Rows);
    // The contacts of the vCard file in the setting ContactsFile. When that names no readable
    // file the user is asked to choose one, which is stored; declining leaves no rows.
    static void FillFromOutlook(TLookupHost &Host, QStringList &Rows);

    // The twelve contact properties a display field may name for the Outlook source.
    static const QStringList &OutlookProperties();
};
