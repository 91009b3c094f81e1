#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>

#include "platform/FontSubstitutes.h"

// Each Windows font a chart names is drawn with Liberation Sans, at the widths the chart was
// laid out for, rather than with the wider font the font configuration would pick.
TEST(FontSubstitutes, WindowsChartFontsBecomeTheirMetricTwin) {
    InstallFontSubstitutes();
    QFont Twin(QString::fromLatin1(kChartSansSerif));
    Twin.setPointSize(8);
    ASSERT_EQ(QFontInfo(Twin).family(), kChartSansSerif) << "fonts-liberation is installed";
    const int Width = QFontMetrics(Twin).horizontalAdvance("Chief Executive");
    for (const char *Windows :
         {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Tahoma", "Verdana"}) {
        QFont Font(QString::fromLatin1(Windows));
        Font.setPointSize(8);
        EXPECT_EQ(QFontInfo(Font).family(), kChartSansSerif) << Windows;
        EXPECT_EQ(QFontMetrics(Font).horizontalAdvance("Chief Executive"), Width) << Windows;
    }
}
