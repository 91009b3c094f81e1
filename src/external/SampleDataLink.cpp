/*
 * Fills a link from SampleStaffDatabase's names; the quote characters, user name and password keep
 * the struct's defaults.
 */
#include "external/SampleDataLink.h"

#include "external/SampleStaffDatabase.h"

TExternalLink SampleDataLink() {
    using S = SampleStaffDatabase;
    TExternalLink L;
    L.DataSource = S::DataSourceName;
    L.TableName = S::StaffTable;
    L.DisplayField1 = S::LastName;
    L.DisplayField2 = S::FirstName;
    L.DisplayField3 = S::Title;
    L.DisplayField4 = S::Assignment;
    L.ReportsToField = S::ReportsToField;
    L.KeyField = S::KeyField;
    return L;
}
