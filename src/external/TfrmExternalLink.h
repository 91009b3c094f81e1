#pragma once

#include <functional>

#include <QDialog>

#include "external/TExternalLink.h"

class QComboBox;
class QLabel;
class QPushButton;
class TLookupHost;

// "External Database Link": chooses the ODBC data source (or the Outlook contacts), its
// table, the four columns the lookup list shows and the two columns of the manager relation.
// "Save" stores the link in the user's settings and makes it the link in use.
class TfrmExternalLink : public QDialog {
    Q_OBJECT

public:
    TfrmExternalLink(const TExternalLink &Link, TLookupHost &Host, QWidget *Parent = nullptr);

    // Shows the dialog; true when the link was saved (Link then holds it).
    static bool Execute(TExternalLink &Link, TLookupHost &Host, QWidget *Parent = nullptr);

    // The link as the dialog shows it.
    TExternalLink Chosen() const;
    // Stores the chosen link; false (with the user told why) when it cannot be used.
    bool Save();

    // The catalogue the dialog reads; tests replace the parts.
    std::function<QStringList()> ListDataSources;
    std::function<QStringList(const TExternalLink &)> ListTables;
    std::function<QStringList(const TExternalLink &, const QString &)> ListColumns;
    std::function<std::pair<QString, QString>(const TExternalLink &)> ListQuotes;

    // Reads the data sources again and shows the link's choices.
    void Reload();

    QComboBox *cbDataSource = nullptr;
    QComboBox *cbTable = nullptr;
    QComboBox *cbFields[4] = {};
    QComboBox *cbReportsTo = nullptr;
    QComboBox *cbKey = nullptr;
    QLabel *lblStatus = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void DataSourceChanged();
    void TableChanged();
    // Runs a catalogue call, asking for a login when the source refuses one; false when it
    // failed (the reason is shown in the dialog).
    bool Catalog(const std::function<void(const TExternalLink &)> &Read);
    void SetColumns(const QStringList &Columns);

    TExternalLink link_;
    TLookupHost &host_;
    bool loading_ = false;
};
