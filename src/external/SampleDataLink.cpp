#include "external/SampleDataLink.h"

TExternalLink SampleDataLink() {
    TExternalLink L;
    L.DataSource = QStringLiteral("Rankloom Sample");
    L.TableName = QStringLiteral("Staff");
    L.DisplayField1 = QStringLiteral("LastName");
    L.DisplayField2 = QStringLiteral("FirstName");
    L.DisplayField3 = QStringLiteral("Title");
    L.DisplayField4 = QStringLiteral("Assignment");
    L.ReportsToField = QStringLiteral("ManagerID");
    L.KeyField = QStringLiteral("EmployeeID");
    return L;
}
