/*
 * Edits an external-database link through cascading lists: data sources (the ODBC ones plus the
 * Outlook entry), then the chosen source's tables, then that table's columns in six pickers.
 * Reload fills them in that order from the link given at construction, and loading_ keeps its own
 * selections from cascading twice. Every catalogue read goes through Catalog, which uses the
 * host's credentials and retries after a login prompt. Save checks the choices, reads the
 * identifier quotes, stores the link and writes it into the host.
 */
#include "external/TfrmExternalLink.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "external/LinkConnection.h"
#include "external/LookupSources.h"
#include "external/OdbcCatalog.h"
#include "external/OdbcDataSources.h"
#include "external/TLookupHost.h"
#include "platform/PlatformErrors.h"
#include "platform/Prompts.h"
#include "platform/ScopeGuard.h"

namespace {
// Shows Value in Box, adding it when the list does not hold it.
void Choose(QComboBox *Box, const QString &Value) {
    // The match is exact and case-sensitive, so a stored value that differs only in case is added
    // as a new entry. An empty value that is not listed selects the first entry, because std::max
    // turns -1 into 0.
    int At = Box->findText(Value, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (At < 0 && !Value.isEmpty()) {
        Box->addItem(Value);
        At = Box->count() - 1;
    }
    Box->setCurrentIndex(std::max(At, 0));
}

QComboBox *List(QWidget *Parent) {
    auto *Box = new QComboBox(Parent);
    Box->setMinimumContentsLength(18);
    Box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return Box;
}
} // namespace

TfrmExternalLink::TfrmExternalLink(const TExternalLink &Link, TLookupHost &Host, QWidget *Parent)
    : QDialog(Parent), link_(Link), host_(Host) {
    setWindowTitle("External Database Link");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The catalogue readers default to the ODBC ones. Because they are std::function members, they
    // can be swapped before Reload runs.
    ListDataSources = [] { return OdbcDataSources::DataSourceNames(); };
    ListTables = [](const TExternalLink &L) { return OdbcCatalog::Tables(L); };
    ListColumns = [](const TExternalLink &L, const QString &T) {
        return OdbcCatalog::Columns(L, T);
    };
    ListQuotes = [](const TExternalLink &L) { return OdbcCatalog::Quotes(L); };

    auto *Column = new QVBoxLayout(this);
    Column->addWidget(new QLabel("ODBC Data Sources (mySQL)", this));
    cbDataSource = List(this);
    Column->addWidget(cbDataSource);
    Column->addWidget(new QLabel("Available Tables", this));
    cbTable = List(this);
    Column->addWidget(cbTable);

    auto *Fields = new QGroupBox("Link fields", this);
    auto *FieldGrid = new QGridLayout(Fields);
    const char *const Captions[] = {"Last", "First", "Title", "Assignment"};
    // The four pickers sit in a two-by-two grid with each caption above its box. For example, for
    // I = 3 the label goes to row 2, column 1 and the box to row 3, column 1.
    for (int I = 0; I < 4; ++I) {
        cbFields[I] = List(Fields);
        FieldGrid->addWidget(new QLabel(Captions[I], Fields), I / 2 * 2, I % 2);
        FieldGrid->addWidget(cbFields[I], I / 2 * 2 + 1, I % 2);
    }
    Column->addWidget(Fields);
    auto *Hierarchy = new QGroupBox("Hierarchy (ReportingTo/UniqueKey)", this);
    auto *HierarchyRow = new QHBoxLayout(Hierarchy);
    cbReportsTo = List(Hierarchy);
    cbKey = List(Hierarchy);
    HierarchyRow->addWidget(cbReportsTo);
    HierarchyRow->addWidget(cbKey);
    Column->addWidget(Hierarchy);

    lblStatus = new QLabel(this);
    lblStatus->setWordWrap(true);
    lblStatus->setStyleSheet("color: #a00000;");
    lblStatus->hide();
    Column->addWidget(lblStatus);
    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch(1);
    btnSave = new QPushButton("Save", this);
    btnSave->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    Buttons->addWidget(btnSave);
    Buttons->addWidget(btnCancel);
    Column->addLayout(Buttons);

    // Changes made while loading_ is set are ignored here, because Reload and DataSourceChanged
    // run the follow-up steps themselves.
    connect(cbDataSource, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) DataSourceChanged();
    });
    connect(cbTable, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) TableChanged();
    });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (Save()) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmExternalLink::Execute(TExternalLink &Link, TLookupHost &Host, QWidget *Parent) {
    TfrmExternalLink Dialog(Link, Host, Parent);
    Dialog.Reload();
    if (Dialog.exec() != QDialog::Accepted) return false;
    // Link is taken from the host rather than from the dialog, because Save writes the stored
    // link, credentials included, into the host.
    Link = Host.Link();
    return true;
}

void TfrmExternalLink::Reload() {
    const TExternalLink Wanted = link_;
    {
        const ValueScope<bool> Loading(loading_, true);
        cbDataSource->clear();
        cbDataSource->addItems(ListDataSources());
        cbDataSource->addItem(TExternalLink::OutlookSource);
        Choose(cbDataSource, Wanted.DataSource);
    }
    // This runs after the guard has ended, so the tables of the chosen source are read once; the
    // guarded selection above did not trigger the read.
    DataSourceChanged();
    {
        const ValueScope<bool> Loading(loading_, true);
        Choose(cbTable, Wanted.TableName);
    }
    // The same applies to the columns: TableChanged fills the six pickers, and only after that can
    // the stored field choices be found in them.
    TableChanged();
    const QString Chosen[] = {Wanted.DisplayField1, Wanted.DisplayField2, Wanted.DisplayField3,
                              Wanted.DisplayField4};
    for (int I = 0; I < 4; ++I)
        Choose(cbFields[I], Chosen[I]);
    Choose(cbReportsTo, Wanted.ReportsToField);
    Choose(cbKey, Wanted.KeyField);
}

bool TfrmExternalLink::Catalog(const std::function<void(const TExternalLink &)> &Read) {
    lblStatus->hide();
    for (;;) {
        TExternalLink Now = Chosen();
        // The credentials always come from the host, so a login given earlier is reused by every
        // catalogue call.
        Now.UserName = host_.Link().UserName;
        Now.Password = host_.Link().Password;
        try {
            Read(Now);
            return true;
        } catch (const EPlatformError &E) {
            const QString Message = QString::fromUtf8(E.what());
            QString User = Now.UserName, Secret = Now.Password;
            // A retry happens only when the source refuses a login and the user answers the prompt
            // with OK, and the new credentials are saved on the host first. Any other error, or a
            // cancelled login, ends with the message shown under the lists.
            if (LinkConnection::IsLoginRefusal(Message) &&
                host_.AskLogin(Now.DataSource, User, Secret)) {
                host_.Link().UserName = User;
                host_.Link().Password = Secret;
                continue;
            }
            lblStatus->setText("The data source cannot be read:\n" + Message);
            lblStatus->show();
            return false;
        }
    }
}

void TfrmExternalLink::DataSourceChanged() {
    // The guard keeps the clearing and refilling of cbTable from running TableChanged. The columns
    // stay empty until a table is chosen or Reload calls TableChanged.
    const ValueScope<bool> Loading(loading_, true);
    cbTable->clear();
    const bool Outlook = cbDataSource->currentText() == QLatin1String(TExternalLink::OutlookSource);
    cbTable->setEnabled(!Outlook);
    cbReportsTo->setEnabled(!Outlook);
    cbKey->setEnabled(!Outlook);
    // The Outlook source has no tables and no manager relation, so those pickers are disabled and
    // the columns are the fixed Outlook property names.
    if (Outlook) {
        lblStatus->hide();
        SetColumns(LookupSources::OutlookProperties());
        return;
    }
    SetColumns({});
    if (cbDataSource->currentText().isEmpty()) return;
    QStringList Tables;
    if (Catalog([&](const TExternalLink &L) { Tables = ListTables(L); })) cbTable->addItems(Tables);
}

void TfrmExternalLink::TableChanged() {
    if (cbDataSource->currentText() == QLatin1String(TExternalLink::OutlookSource)) return;
    const QString Table = cbTable->currentText();
    QStringList Columns;
    if (!Table.isEmpty()) Catalog([&](const TExternalLink &L) { Columns = ListColumns(L, Table); });
    SetColumns(Columns);
}

void TfrmExternalLink::SetColumns(const QStringList &Columns) {
    QComboBox *Boxes[] = {cbFields[0], cbFields[1], cbFields[2], cbFields[3], cbReportsTo, cbKey};
    for (QComboBox *Box : Boxes) {
        // The previous choice is kept when the new column list still holds it, matched
        // case-sensitively. Otherwise the blank first entry is chosen.
        const QString Was = Box->currentText();
        Box->clear();
        Box->addItem(QString()); // not used
        Box->addItems(Columns);
        const int At = Box->findText(Was, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        Box->setCurrentIndex(std::max(At, 0));
    }
}

TExternalLink TfrmExternalLink::Chosen() const {
    TExternalLink L = link_;
    L.DataSource = cbDataSource->currentText();
    L.TableName = cbTable->currentText();
    L.DisplayField1 = cbFields[0]->currentText();
    L.DisplayField2 = cbFields[1]->currentText();
    L.DisplayField3 = cbFields[2]->currentText();
    L.DisplayField4 = cbFields[3]->currentText();
    L.ReportsToField = cbReportsTo->isEnabled() ? cbReportsTo->currentText() : QString();
    L.KeyField = cbKey->isEnabled() ? cbKey->currentText() : QString();
    return L;
}

bool TfrmExternalLink::Save() {
    TExternalLink L = Chosen();
    const bool Outlook = L.IsOutlook();
    // Outlook needs no table, but every source needs a data source and the first display column.
    if (L.DataSource.isEmpty() || L.DisplayField1.isEmpty() ||
        (!Outlook && L.TableName.isEmpty())) {
        CurrentPrompts().MessageDlg("Choose a data source, a table and the first column to show.",
                                    mtWarning, mbOK);
        return false;
    }
    L.UserName = host_.Link().UserName;
    L.Password = host_.Link().Password;
    if (!Outlook) {
        // The link's current quotes are the fallback, so when the quote read fails the stored ones
        // are kept.
        std::pair<QString, QString> Quotes{L.OpenQuote, L.CloseQuote};
        if (Catalog([&](const TExternalLink &Now) { Quotes = ListQuotes(Now); })) {
            L.OpenQuote = Quotes.first;
            L.CloseQuote = Quotes.second;
        }
    }
    // A failed store only warns: the link still replaces the host's and the dialog's, and Save
    // reports success.
    if (!L.Save())
        CurrentPrompts().MessageDlg("The link could not be stored in the settings.", mtWarning,
                                    mbOK);
    host_.Link() = L;
    link_ = L;
    return true;
}
