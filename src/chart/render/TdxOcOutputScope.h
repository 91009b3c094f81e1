#pragma once

#include "chart/model/TdxOcChart.h"

class TdxOcOutputTarget;

// Sets a chart's output kind (Tag) and target for the life of the scope and puts back what
// stood there before, also when the paint in between fails.
class TdxOcOutputScope {
public:
    TdxOcOutputScope(TdxOcChart &Chart, int Tag, TdxOcOutputTarget *Target)
        : chart_(Chart), tag_(Chart.Tag()), target_(Chart.OutputTarget()) {
        Chart.SetTag(Tag);
        Chart.SetOutputTarget(Target);
    }
    ~TdxOcOutputScope() {
        chart_.SetTag(tag_);
        chart_.SetOutputTarget(target_);
    }
    TdxOcOutputScope(const TdxOcOutputScope &) = delete;
    TdxOcOutputScope &operator=(const TdxOcOutputScope &) = delete;

private:
    TdxOcChart &chart_;
    int tag_;
    TdxOcOutputTarget *target_;
};
