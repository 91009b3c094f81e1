// Test entry point: widgets run on the offscreen platform, so no display is needed.

#include <QApplication>

#include <gtest/gtest.h>

#include "platform/FileAssociation.h"
#include "platform/FontSubstitutes.h"

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    // Charts are drawn with the fonts the programs draw them with.
    InstallFontSubstitutes();
    // Every window a test opens registers the chart type in that test's own data folder; the
    // desktop's cache tools would outlive the test and write into the removed folder.
    FileAssociation::EnableCacheRefresh(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
