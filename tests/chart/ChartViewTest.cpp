// The chart as a window: selection, repaint merging, scroll bars and the owner's refresh.

#include <QCoreApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "ChartTestSupport.h"

namespace {

// Counts paint events so that tests can check how repaint requests are merged.
class CountingChart : public TdxRankloom {
public:
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent *Event) override {
        ++Paints;
        TdxRankloom::paintEvent(Event);
    }
};

// The chart is shown and its events are processed before each test, so the first paint is already
// done.
struct ChartView : ::testing::Test {
    CountingChart Chart;
    void SetUp() override {
        Chart.resize(300, 200);
        Chart.show();
        QCoreApplication::processEvents();
    }
};

TEST_F(ChartView, SettersBetweenBeginAndEndUpdateRepaintOnce) {
    BuildTree(Chart, nullptr, "A(B C) D E");
    Chart.FullExpand();
    QCoreApplication::processEvents();
    // The paints caused by expanding are discarded. From here, five nodes take three changes each,
    // fifteen in all, while updates are held back.
    Chart.Paints = 0;
    Chart.BeginUpdate();
    for (TdxOcNode *N = Chart.GetFirstNode(); N; N = N->GetNext()) {
        N->SetColor(0x00FF00);
        N->SetWidth(90);
        N->AssignText(N->Text() + "!");
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(Chart.Paints, 0);
    Chart.EndUpdate();
    QCoreApplication::processEvents();
    // All fifteen changes are merged into a single repaint once EndUpdate releases them.
    EXPECT_EQ(Chart.Paints, 1);
}

TEST_F(ChartView, SelectionRaisesOnChangeAndCanChangeAsksTheOwner) {
    BuildTree(Chart, nullptr, "A B");
    EventLog Log(Chart);
    TdxOcNode *B = NodeNamed(Chart, "B");
    B->SetSelected(true);
    B->SetSelected(true);                      // no change, no event
    NodeNamed(Chart, "A")->SetSelected(false); // not the selected one: nothing
    EXPECT_EQ(Log.Take(), (std::vector<std::string>{"Change:B"}));
    EXPECT_TRUE(B->Selected());
    // A node owned by another chart cannot be selected, so the selection stays on B.
    TdxRankloom Other;
    Chart.SetSelected(Other.Add(nullptr));
    EXPECT_EQ(Chart.Selected(), B);
    // Only the owner's OnChanging handler decides CanChange; here it refuses A.
    Chart.OnChanging = [](TdxOcChart *, TdxOcNode *N, bool &Allow) { Allow = N->Text() != "A"; };
    EXPECT_FALSE(Chart.CanChange(NodeNamed(Chart, "A")));
    EXPECT_TRUE(Chart.CanChange(B));
    Chart.SetSelected(NodeNamed(Chart, "A")); // programmatic selection never asks
    EXPECT_EQ(NameOf(Chart.Selected()), "A");
    // B is no longer the selected node, so deselecting it changes nothing.
    B->SetSelected(false);
    EXPECT_EQ(NameOf(Chart.Selected()), "A");
    NodeNamed(Chart, "A")->SetSelected(false);
    EXPECT_EQ(Chart.Selected(), nullptr);
}

TEST_F(ChartView, ScrollBarsFollowTheChartAndPageByClientLess16) {
    BuildTree(Chart, nullptr, "A B C D E F G H I J K L");
    QCoreApplication::processEvents();
    QScrollBar *H = Chart.horizontalScrollBar();
    const int ClientW = Chart.viewport()->width();
    EXPECT_EQ(H->maximum(), Chart.ChartWidth() - ClientW);
    int Refreshes = 0;
    Chart.RealRefresh = [&] { ++Refreshes; };
    // A page step moves by the client width less 16, and a single step adds another 16. That
    // brings the edge to exactly ClientW.
    H->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(Chart.LeftEdge(), ClientW - 16);
    H->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Chart.LeftEdge(), ClientW);
    H->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(Chart.LeftEdge(), Chart.ChartWidth() - ClientW);
    // Each of the three scroll actions calls RealRefresh once.
    EXPECT_EQ(Refreshes, 3);
    // Removing boxes shrinks the range and pulls the position back inside it.
    for (const char *Name : {"L", "K", "J", "I"})
        Chart.Delete(NodeNamed(Chart, Name));
    QCoreApplication::processEvents();
    // When the shorter chart fits in the view, the position is clamped to 0.
    EXPECT_EQ(Chart.LeftEdge(), std::max(0, Chart.ChartWidth() - ClientW));
    EXPECT_EQ(H->value(), Chart.LeftEdge());
}

} // namespace
