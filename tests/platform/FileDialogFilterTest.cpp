/*
 * Checks two conversions for file dialogs. Windows filter strings, whose bar-separated fields
 * alternate description and patterns, become Qt name filters. A default extension becomes a Qt
 * suffix.
 */
#include <gtest/gtest.h>

#include "platform/FileDialogFilter.h"

TEST(FileDialogFilter, WindowsFiltersBecomeQtNameFilters) {
    struct Case {
        const char *Name;
        QString Windows;
        QStringList Qt;
    };
    // Each pair becomes its description followed by its patterns in parentheses, space-separated,
    // unless the description already shows that same list. So "JPEG (*.jpg)|*.jpeg" gives "JPEG
    // (*.jpg) (*.jpeg)", while "*.bmp; *.jpg" matches "(*.bmp *.jpg)". Pairs with empty patterns
    // and a trailing lone field are dropped.
    const Case Cases[] = {
        {"one pair", "Bitmap (*.bmp)|*.bmp", {"Bitmap (*.bmp)"}},
        {"two pairs",
         "Org Charts (*.org)|*.org|All Files (*.*)|*.*",
         {"Org Charts (*.org)", "All Files (*.*)"}},
        {"empty", "", {}},
        {"description without patterns", "Pictures|*.bmp;*.jpg", {"Pictures (*.bmp *.jpg)"}},
        {"listed with semicolons",
         "Pictures (*.bmp;*.jpg)|*.bmp;*.jpg",
         {"Pictures (*.bmp;*.jpg) (*.bmp *.jpg)"}},
        {"listed with spaces", "Pictures (*.bmp *.jpg)|*.bmp; *.jpg", {"Pictures (*.bmp *.jpg)"}},
        {"other patterns in the description", "JPEG (*.jpg)|*.jpeg", {"JPEG (*.jpg) (*.jpeg)"}},
        {"no description", "|*.txt", {"(*.txt)"}},
        {"text kept as written",
         "Adobe Acrobat <PDF> & co (*.pdf)|*.pdf",
         {"Adobe Acrobat <PDF> & co (*.pdf)"}},
        {"pair without patterns dropped", "Nothing||Bitmap (*.bmp)|*.bmp", {"Bitmap (*.bmp)"}},
        {"unfinished pair dropped", "Bitmap (*.bmp)|*.bmp|Dangling", {"Bitmap (*.bmp)"}},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(QtNameFilters(C.Windows), C.Qt) << C.Name;
}

TEST(FileDialogFilter, DefaultExtensionBecomesSuffix) {
    // A leading "*." or "." is stripped and the rest kept whole, so "*.tar.gz" gives "tar.gz". A
    // bare wildcard or an empty string gives no suffix.
    const std::pair<QString, QString> Cases[] = {
        {"*.org", "org"}, {".bmp", "bmp"}, {"jpg", "jpg"},         {"*.*", ""},
        {"", ""},         {"*", ""},       {"*.tar.gz", "tar.gz"},
    };
    for (const auto &[Given, Suffix] : Cases)
        EXPECT_EQ(QtDefaultSuffix(Given), Suffix) << Given.toStdString();
}
