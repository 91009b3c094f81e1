/*
 * Maps the link's stored fields one to one onto named user settings, and builds the quoted SQL
 * text of table and column names. Load and Save walk kNames and Fields in step, so the two lists
 * must keep the same order and length.
 */
#include "external/TExternalLink.h"

#include <array>

#include "external/SampleDataLink.h"
#include "platform/UserSettings.h"

namespace {
// Value names in the user's settings.
constexpr const char *kNames[] = {"ExternalLink/DataSource",     "ExternalLink/TableName",
                                  "ExternalLink/DisplayField1",  "ExternalLink/DisplayField2",
                                  "ExternalLink/DisplayField3",  "ExternalLink/DisplayField4",
                                  "ExternalLink/ReportsToField", "ExternalLink/KeyField",
                                  "ExternalLink/OpenQuote",      "ExternalLink/CloseQuote"};

template <class Link> auto Fields(Link &L) {
    return std::array{&L.DataSource,    &L.TableName,     &L.DisplayField1,  &L.DisplayField2,
                      &L.DisplayField3, &L.DisplayField4, &L.ReportsToField, &L.KeyField,
                      &L.OpenQuote,     &L.CloseQuote};
}
} // namespace

QString TExternalLink::DisplayField(int Index) const {
    switch (Index) {
    case 0:
        return DisplayField1;
    case 1:
        return DisplayField2;
    case 2:
        return DisplayField3;
    case 3:
        return DisplayField4;
    default:
        return {};
    }
}

QString TExternalLink::Quoted(const QString &Column) const {
    QString Inside = Column;
    // With CloseQuote "]", the name "a]b" becomes "[a]]b]"; an empty CloseQuote doubles nothing.
    if (!CloseQuote.isEmpty()) Inside.replace(CloseQuote, CloseQuote + CloseQuote);
    return OpenQuote + Inside + CloseQuote;
}

QString TExternalLink::TableText() const {
    return TableName.contains(u' ') ? Quoted(TableName) : TableName;
}

QString TExternalLink::DisplayColumnList() const {
    QString List = Quoted(DisplayField1);
    for (const QString *F : {&DisplayField2, &DisplayField3, &DisplayField4})
        if (!F->isEmpty()) List += "," + Quoted(*F);
    return List;
}

void TExternalLink::Load() {
    UserSettings Key;
    // The DataSource value alone decides whether a link was ever stored.
    if (!Key.Contains(kNames[0])) {
        // Assigning the sample link replaces the whole struct, so the credentials are kept aside
        // and put back.
        const QString User = UserName, Secret = Password;
        *this = SampleDataLink();
        UserName = User;
        Password = Secret;
        return;
    }
    auto Targets = Fields(*this);
    for (size_t I = 0; I < Targets.size(); ++I)
        *Targets[I] = Key.ReadString(kNames[I], *Targets[I]);
}

bool TExternalLink::Save() const {
    UserSettings Key;
    bool Ok = true;
    const auto Sources = Fields(*this);
    for (size_t I = 0; I < Sources.size(); ++I)
        Ok = Key.WriteString(kNames[I], *Sources[I]) && Ok;
    return Ok;
}
