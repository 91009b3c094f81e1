#pragma once

#include <QString>

// The settings of the external database link: which ODBC data source and table the lookup
// list and chart generation read, which columns they show, and the manager relation.
// DataSource "Microsoft Outlook" reads the contacts instead of a database.
//
// Kept in the user's settings under "ExternalLink/..." by the link set-up dialog. The user
// name and password only ever live in memory: from the command line or the login dialog.
struct TExternalLink {
    QString DataSource;
    QString TableName;
    QString DisplayField1, DisplayField2, DisplayField3, DisplayField4;
    QString ReportsToField;
    QString KeyField;
    QString UserName;
    QString Password;
    QString OpenQuote = QStringLiteral("[");
    QString CloseQuote = QStringLiteral("]");

    static constexpr char OutlookSource[] = "Microsoft Outlook";

    bool IsOutlook() const { return DataSource == QLatin1String(OutlookSource); }
    // Chart generation needs both columns of the manager relation.
    bool HasHierarchy() const { return !ReportsToField.isEmpty() && !KeyField.isEmpty(); }
    QString DisplayField(int Index) const; // 0 to 3

    // A name between the quote characters; a closing quote inside it is doubled, as SQL
    // writes it ("a""b", [a]]b]).
    QString Quoted(const QString &Column) const;
    // The table name, between the quote characters when it contains a blank.
    QString TableText() const;
    // The quoted first display field, then "," and each further display field that is set.
    QString DisplayColumnList() const;

    // The stored link, or, when the user never stored one, the sample staff database that
    // comes with the program. The user name and password are not touched.
    void Load();
    // Writes every field but the user name and password.
    bool Save() const;
    bool operator==(const TExternalLink &) const = default;
};
