/*
 * Applies the shared look through five setter calls on the given chart.
 */
#include "output/ApplicationLook.h"

#include "chart/model/TdxOcChart.h"

void UseApplicationLook(TdxOcChart &Chart) {
    Chart.SetDefaultNodeWidth(90);
    Chart.SetDefaultNodeHeight(70);
    Chart.SetEditMode(emCenter | emVCenter | emWrap);
    Chart.SetDefaultImageAlign(iaLT);
    Chart.SetColor(clWhite);
}
