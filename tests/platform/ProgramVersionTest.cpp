/*
 * Checks that ProgramVersion gives four dot-separated numbers beginning with the build's
 * RANKLOOM_PROJECT_VERSION.
 */
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "platform/ProgramVersion.h"

TEST(ProgramVersion, FourNumbersFromTheProjectVersion) {
    const QString Version = ProgramVersion();
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$").match(Version).hasMatch())
        << Version.toStdString();
    EXPECT_TRUE(Version.startsWith(RANKLOOM_PROJECT_VERSION)) << Version.toStdString();
}
