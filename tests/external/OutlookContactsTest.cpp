/*
 * Exercises the object registered as "outlook.application", which the expectations show reading
 * contacts from the vCard file named in the user settings. ReadContacts walks it the way a script
 * would: GetNameSpace("MAPI"), then GetDefaultFolder(10), then Items, fetched from 1 to its count,
 * reading twelve properties from each. Each test sets up temporary XDG folders and registers the
 * external objects before it starts. That way the ContactsFile setting written here lives inside
 * the test's own folders.
 */
#include <gtest/gtest.h>

#include "TempXdgFolders.h"
#include "external/ExternalObjects.h"
#include "platform/AutomationRegistry.h"
#include "platform/UserSettings.h"

namespace {

// Kept in alphabetical order, so each expected line lists its properties in this same order.
const char *const PropertyNames[] = {"AssistantName", "BusinessTelephoneNumber",
                                     "CompanyName",   "Department",
                                     "Email1Address", "FirstName",
                                     "FullName",      "Initials",
                                     "JobTitle",      "LastName",
                                     "ManagerName",   "Spouse"};

// Every contact of the contacts folder of "outlook.application", each as "Name=value" lines
// of the non-empty properties.
QStringList ReadContacts() {
    auto Outlook = AutomationRegistry::CreateOleObject("outlook.application");
    auto Folder =
        Outlook->CallObject("GetNameSpace", {"MAPI"})->CallObject("GetDefaultFolder", {10});
    auto Items = Folder->Object("Items");
    QStringList Contacts;
    // Items are numbered from 1 to count; the later test expects Item(0) and Item(count + 1) to
    // fail.
    for (int I = 1; I <= Items->Get("count").toInt(); ++I) {
        auto Item = Items->CallObject("Item", {I});
        QStringList Values;
        for (const char *Name : PropertyNames)
            if (const QString V = Item->Get(Name).toString(); !V.isEmpty())
                Values << QString(Name) + "=" + V;
        Contacts << Values.join(" | ");
    }
    return Contacts;
}

} // namespace

TEST(OutlookContacts, TheTwelvePropertiesComeFromTheCardsOfBothVersions) {
    TempXdgFolders Folders;
    RegisterExternalObjects();
    const struct {
        const char *File;
        QStringList Expected;
    } Cases[] = {
        {"contacts-3.0.vcf",
         {"AssistantName=Tomas Lindqvist | BusinessTelephoneNumber=+1 503 555 0101 | "
          "CompanyName=Corvel Dunmore Engineering | Department=Executive Office | "
          "Email1Address=m.okafor@corvel.example | FirstName=Miriam | FullName=Miriam Okafor | "
          "Initials=M.A.O. | JobTitle=Chief Executive Officer | LastName=Okafor | "
          "ManagerName=The Board | Spouse=Kwame Okafor",
          "AssistantName=Cy Berg | FirstName=Ann | FullName=Ann Lund | Initials=A.L. | "
          "LastName=Lund | Spouse=Bo Lund"}},
        {"contacts-4.0.vcf",
         {QString::fromUtf8("BusinessTelephoneNumber=+49-30-555-0123 | "
                            "CompanyName=Brisk & Tallow, Architects | "
                            "Email1Address=jm@brisk.example | FirstName=Jürgen | "
                            "FullName=Dr. Jürgen Müller | Initials=J.M. | LastName=Müller | "
                            "Spouse=Eva Müller")}},
    };
    // Cards of both vCard versions must yield the same property names; the 4.0 expectation is
    // built with fromUtf8 so the umlauts must come through intact.
    for (const auto &C : Cases) {
        UserSettings().WriteString(UserSettings::ContactsFile,
                                   QStringLiteral(RANKLOOM_FIXTURES "/vcard/") + C.File);
        EXPECT_EQ(ReadContacts(), C.Expected) << C.File;
    }
}

TEST(OutlookContacts, WhatCannotBeReadFailsWithAMessage) {
    TempXdgFolders Folders;
    RegisterExternalObjects();
    auto Outlook = AutomationRegistry::CreateOleObject("outlook.application");
    // With no contacts file chosen, GetNameSpace still answers, but GetDefaultFolder throws.
    EXPECT_THROW(Outlook->CallObject("GetNameSpace", {"MAPI"})->Call("GetDefaultFolder", {10}),
                 EOleError); // no file chosen
    // Only the "MAPI" namespace is accepted.
    EXPECT_THROW(Outlook->Call("GetNameSpace", {"Other"}), EOleError);

    UserSettings().WriteString(UserSettings::ContactsFile, Folders.Root() + "/gone.vcf");
    try {
        AutomationRegistry::CreateOleObject("outlook.application")
            ->CallObject("GetNameSpace", {"MAPI"})
            ->Call("GetDefaultFolder", {10});
        FAIL() << "a missing file was read";
    } catch (const EOleError &E) {
        // The message must name the missing file.
        EXPECT_NE(std::string(E.what()).find("gone.vcf"), std::string::npos) << E.what();
    }

    UserSettings().WriteString(UserSettings::ContactsFile,
                               QStringLiteral(RANKLOOM_FIXTURES "/vcard/contacts-4.0.vcf"));
    auto Items = AutomationRegistry::CreateOleObject("outlook.application")
                     ->CallObject("GetNameSpace", {"MAPI"})
                     ->CallObject("GetDefaultFolder", {10})
                     ->Object("Items");
    EXPECT_THROW(Items->Call("Item", {0}), EOleError);
    EXPECT_THROW(Items->Call("Item", {2}), EOleError);
    // A property outside the twelve throws rather than reading as empty.
    EXPECT_THROW(Items->CallObject("Item", {1})->Get("NickName"), EOleError);
    EXPECT_THROW(Items->CallObject("Item", {1})->Get("fullname"), EOleError); // names are exact
}
