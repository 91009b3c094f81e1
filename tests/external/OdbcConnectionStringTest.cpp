/*
 * Checks OdbcConnectionString::Compose against a table of given strings, each with a separate user
 * and password. The expected outputs pin the rules: a bare name becomes a trimmed DSN, and "Data
 * Source" becomes DSN. Logins given apart replace those inside the string. Values holding ";" or
 * "}" are braced, with "}" doubled. A piece without "=" gets an empty value, and every piece ends
 * with a semicolon.
 */
#include <gtest/gtest.h>

#include "external/OdbcConnectionString.h"

namespace {
struct ComposeCase {
    const char *Name;
    QString Given, User, Password;
    QString Expected;
};
} // namespace

TEST(OdbcConnectionString, ComposesEveryFormCallersPass) {
    const ComposeCase Cases[] = {
        {"bare name", "Pellwick", "", "", "DSN=Pellwick;"},
        {"bare name with blanks", " Rankloom Staff ", "", "", "DSN=Rankloom Staff;"},
        {"data source with login apart", "Data Source=Staff", "ann", "pw",
         "DSN=Staff;UID=ann;PWD=pw;"},
        {"login inside", "Provider=MSDASQL;Data Source=Staff;User ID=ann;Password=pw", "", "",
         "DSN=Staff;UID=ann;PWD=pw;"},
        {"login apart wins", "DSN=Staff;UID=ann;PWD=old", "bob", "new",
         "DSN=Staff;UID=bob;PWD=new;"},
        {"password with separators is braced", "Data Source=Staff", "ann", "a;b}c",
         "DSN=Staff;UID=ann;PWD={a;b}}c};"},
        {"braced value keeps its semicolon", "DSN=Staff;PWD={x;y}}z};Port=5432", "", "",
         "DSN=Staff;PWD={x;y}}z};Port=5432;"},
        {"driver string", "DRIVER={SQLite3};Database=/tmp/x.db", "", "",
         "DRIVER={SQLite3};Database=/tmp/x.db;"},
        {"empty data source stays empty", "Data Source=", "", "", "DSN=;"},
        {"nothing at all", "", "", "", "DSN=;"},
        {"piece without a value", "Data Source=Staff;;ReadOnly", "", "", "DSN=Staff;ReadOnly=;"},
    };
    // All cases run in one test, so streaming C.Name after EXPECT_EQ is what tells which row
    // failed.
    for (const auto &C : Cases)
        EXPECT_EQ(OdbcConnectionString::Compose(C.Given, C.User, C.Password), C.Expected) << C.Name;
}
