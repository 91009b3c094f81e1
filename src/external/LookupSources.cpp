/*
 * Fills the lookup list from the source in effect: the suite's data files or database in suite
 * mode, otherwise the external link. For a database link, LinkConnection opens the connection,
 * which may prompt for a login. QuotingOf then gives the driver's quote characters, which are used
 * for the table, column list and sort texts of the query. Each row is built from the recordset
 * fields with LookupRow separators. For Outlook, the contacts file must be settled before the
 * contacts object is made.
 */
#include "external/LookupSources.h"

#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "external/LinkConnection.h"
#include "external/LookupRow.h"
#include "external/SuiteLookupSource.h"
#include "external/TLookupHost.h"
#include "platform/AutomationRegistry.h"
#include "platform/MessagePump.h"
#include "platform/OverrideCursor.h"
#include "platform/Prompts.h"
#include "platform/ScopeGuard.h"
#include "platform/SettingsIni.h"
#include "platform/UserSettings.h"

namespace {

// The present value of a column: its text when the field holds something, else empty.
QString PresentValue(AutomationObject &Recordset, const QString &Column, bool Trim) {
    // ActualSize is at most 0 for both SQL NULL and an empty value, so both give an empty string
    // without reading Value.
    AutomationRef Field = Recordset.Object("Fields", {Column});
    if (Field->Get("ActualSize").toLongLong() <= 0) return {};
    const QString Value = Field->Get("Value").toString();
    return Trim ? Value.trimmed() : Value;
}

bool AtEnd(AutomationObject &Recordset) {
    return Recordset.Get("eof").toBool();
}

// The contacts are read from the vCard file the user chose once. While none is chosen, or the
// one chosen can no longer be read (moved, deleted, taken away), the user is asked for it, and
// the answer is kept for later runs. False when the user declines.
bool ContactsFileReady() {
    UserSettings Settings;
    const QString Key = QString::fromLatin1(UserSettings::ContactsFile);
    const QString Stored = Settings.ReadString(Key);
    const QFileInfo Info(Stored);
    // A stored path counts only while it names a readable regular file; otherwise the dialog opens
    // in the old path's folder, or in the home folder when no path was stored.
    if (!Stored.isEmpty() && Info.isFile() && Info.isReadable()) return true;
    std::optional<QString> Chosen;
    {
        // The block ends Pointer's lifetime as soon as the dialog returns.
        const OverrideCursor Pointer(Qt::ArrowCursor);
        Chosen = CurrentPrompts().OpenDialog(
            {.Title = "Select Contacts File",
             .Filter = "vCard Files (*.vcf)|*.vcf|All Files (*.*)|*.*",
             .InitialDir = Stored.isEmpty() ? QDir::homePath() : Info.absolutePath(),
             .DefaultExt = "vcf",
             .FileName = {}});
    }
    // A declined or empty choice leaves the stored setting as it was.
    if (!Chosen || Chosen->isEmpty()) return false;
    Settings.WriteString(Key, *Chosen);
    return true;
}

} // namespace

// Built once, on the first call, and shared by every later call.
const QStringList &LookupSources::OutlookProperties() {
    static const QStringList Names = {"AssistantName", "BusinessTelephoneNumber",
                                      "CompanyName",   "Department",
                                      "Email1Address", "FirstName",
                                      "FullName",      "Initials",
                                      "JobTitle",      "LastName",
                                      "ManagerName",   "Spouse"};
    return Names;
}

void LookupSources::FillList(TLookupHost &Host, int SortColumn, QStringList &Rows) {
    Rows.clear();
    // In suite mode the source setting alone chooses data files or database, and FirmsMode decides
    // people or firms for both.
    if (Host.SuiteMode()) {
        const SuiteLookupSource::AddRow Add = [&Rows](const QString &Row) { Rows << Row; };
        const QString General = QString::fromLatin1(SettingsIni::General);
        if (SuiteLookupSource::Choose(
                Host.SuiteSetting(General, QString::fromLatin1(SuiteLookupSource::SourceKey))) ==
            SuiteLookupSource::Kind::DataFiles)
            SuiteLookupSource::ReadDataFileRows(
                Host.SuiteSetting(General, QString::fromLatin1(SettingsIni::DataPath)),
                Host.FirmsMode(), Add);
        else
            SuiteLookupSource::ReadDatabaseRows(Host.FirmsMode(), Add);
        return;
    }
    FillFromExternalDatabase(Host, SortColumn, Rows);
}

void LookupSources::FillFromExternalDatabase(TLookupHost &Host, int SortColumn, QStringList &Rows) {
    OverrideCursor Cursor(Qt::WaitCursor);
    const TExternalLink &Link = Host.Link();
    Host.SetStatusText(2, "Linking");
    // Clears status panels 2 and 3 on every return from here on, including the Outlook branch and
    // the error path.
    const ScopeGuard Finish([&Host] {
        Host.SetStatusText(2, {});
        Host.SetStatusText(3, {});
    });
    if (Link.IsOutlook()) {
        FillFromOutlook(Host, Rows);
        return;
    }
    Host.SetStatusText(3, " Attaching to External Database");
    // A sort column without a display field would sort by an empty name, which no database
    // accepts; such a list is sorted by the first column.
    QString SortField = Link.DisplayField(SortColumn);
    // For example, sort column 3 with an empty DisplayField3 sorts by DisplayField1.
    if (SortField.isEmpty()) SortField = Link.DisplayField1;
    AutomationRef Recordset;
    // Opening the connection, asking for a login, quoting and running the query all fail into the
    // one handler, which adds no rows.
    try {
        AutomationRef Connection = LinkConnection::Open(Host);
        // A copy of the link carrying the driver's quotes; the field lookups below use the link's
        // unquoted names, since fields are found by column name.
        const TExternalLink Names = LinkConnection::QuotingOf(Link, *Connection);
        const QString Source = Names.TableText() + " order by " + Names.Quoted(SortField);
        Recordset = AutomationRegistry::CreateOleObject("ADODB.Recordset");
        Recordset->Call("Open", {"Select " + Names.DisplayColumnList() + " FROM " + Source,
                                 ToVariant(Connection)});
    } catch (const EPlatformError &E) {
        // The wait cursor is restored first, so the message box is not shown under it.
        Cursor.Restore();
        CurrentPrompts().MessageDlg(
            "Datasource Connection Error:\n\n" + QString::fromUtf8(E.what()), mtError, mbOK);
        return;
    }
    if (AtEnd(*Recordset)) return;
    Recordset->Call("MoveFirst");
    const QString Fields[] = {Link.DisplayField1, Link.DisplayField2, Link.DisplayField3,
                              Link.DisplayField4};
    // Column 1 is always read; an empty display field adds no value but keeps its separator, so
    // with fields Name, none, Dept, none a row reads Ann, code 1, code 2, Sales, code 3, code 4.
    while (!AtEnd(*Recordset)) {
        QString Row;
        for (int I = 0; I < 4; ++I) {
            if (I == 0 || !Fields[I].isEmpty()) Row += PresentValue(*Recordset, Fields[I], true);
            Row += LookupRow::Separator(I + 1);
        }
        Rows << Row;
        Recordset->Call("MoveNext");
    }
    // Rewinds the recordset; it keeps the rows it has fetched, so this needs no second query.
    Recordset->Call("MoveFirst");
}

void LookupSources::FillFromOutlook(TLookupHost &Host, QStringList &Rows) {
    const TExternalLink &Link = Host.Link();
    // Must come before the contacts object is made, because the factory reads the stored path at
    // creation.
    if (!ContactsFileReady()) return;
    AutomationRef Outlook = AutomationRegistry::CreateOleObject("outlook.application");
    AutomationRef Folder =
        Outlook->CallObject("GetNameSpace", {"MAPI"})->CallObject("GetDefaultFolder", {10});
    AutomationRef Items = Folder->Object("Items");
    // Items are numbered from 1, so the loop runs from 1 to Count inclusive.
    const int Count = Items->Get("count").toInt();
    // Only the twelve known properties are asked for; any other name gives an empty column.
    bool Known[4];
    // Checked once per display field and case-sensitively, so a name differing only in case gives
    // an empty column in every row.
    for (int F = 0; F < 4; ++F)
        Known[F] = OutlookProperties().contains(Link.DisplayField(F), Qt::CaseSensitive);
    for (int I = 1; I <= Count; ++I) {
        AutomationRef Item = Items->Object("Item", {I});
        QString Row;
        for (int F = 0; F < 4; ++F) {
            if (Known[F]) Row += Item->Get(Link.DisplayField(F)).toString();
            Row += LookupRow::Separator(F + 1);
        }
        Rows << Row;
    }
}
