// The small dialogs keep the sizes they were designed at, in the main window's font: nothing
// in them needs more room.

#include <functional>
#include <memory>

#include <QTest>

#include <gtest/gtest.h>

#include "app/TOptionsForm.h"
#include "app/TfrmProp.h"
#include "chart/widget/TdxRankloom.h"

namespace {

TEST(DialogSize, AsDesignedInTheMainWindowsFont) {
    struct Case {
        const char *Name;
        std::function<std::unique_ptr<QWidget>(TdxRankloom &, QWidget *)> Make;
        QSize Designed;
    };
    QWidget Main; // stands for the main window: its font is the program's
    QFont Font("MS Sans Serif");
    Font.setPointSize(8);
    Main.setFont(Font);
    TdxRankloom Chart;
    for (const Case &C : {
             Case{"Chart Options",
                  [](TdxRankloom &Chart, QWidget *Parent) {
                      return std::make_unique<TOptionsForm>(
                          Chart, "/a/chart/folder/with/a/rather/long/name/Rankloom", Parent);
                  },
                  {388, 262}},
             Case{"Node Properties",
                  [](TdxRankloom &Chart, QWidget *Parent) {
                      return std::make_unique<TfrmProp>(Chart, Parent);
                  },
                  {149, 150}},
         }) {
        const std::unique_ptr<QWidget> Dialog = C.Make(Chart, &Main);
        Dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog.get())) << C.Name;
        EXPECT_EQ(Dialog->size(), C.Designed) << C.Name;
        const QSize Least = Dialog->minimumSizeHint();
        EXPECT_LE(Least.width(), C.Designed.width()) << C.Name;
        EXPECT_LE(Least.height(), C.Designed.height()) << C.Name;
    }
}

} // namespace
