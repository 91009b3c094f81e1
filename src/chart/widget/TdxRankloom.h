#pragma once

#include "chart/widget/TdxCustomRankloom.h"

// The chart control as the application places it. Its Items property (GetItems/SetItems of
// the chart) is the whole tree in chart file form, so that a chart can be stored with the
// window that shows it.
class TdxRankloom : public TdxCustomRankloom {
    Q_OBJECT

public:
    explicit TdxRankloom(QWidget *Parent = nullptr) : TdxCustomRankloom(Parent) {}
};
