#pragma once

#include <QByteArray>

#include "chart/widget/TdxCustomRankloom.h"

// The chart control as the application places it. Its Items property is the whole tree in
// chart file form, so that a chart can be stored with the window that shows it.
class TdxRankloom : public TdxCustomRankloom {
    Q_OBJECT

public:
    explicit TdxRankloom(QWidget *Parent = nullptr) : TdxCustomRankloom(Parent) {}

    // The root's stream; empty when the chart has no node (nothing is stored then).
    QByteArray GetItems();
    // Clears the chart and loads the stream.
    void SetItems(const QByteArray &Stream);
};
