#pragma once

#include <string>
#include <vector>

#include <QByteArray>

#include "chart/widget/TdxRankloom.h"

// Helpers for chart tests: building trees from a compact description, naming nodes by their
// text, and recording the chart's events in the order they are raised.

// Builds nodes under Parent (nullptr = top level) from "A(B C(D)) E": names are node texts,
// parentheses hold children.
void BuildTree(TdxOcChart &Chart, TdxOcNode *Parent, const std::string &Shape);

// The tree written back in the same notation, with "+" after expanded nodes when asked.
std::string DescribeTree(TdxOcChart &Chart, bool ShowExpanded = false);

// The first node (pre-order) whose text is Name; fails the test when there is none.
TdxOcNode *NodeNamed(TdxOcChart &Chart, const std::string &Name);

std::string NameOf(TdxOcNode *Node); // "nil" for nullptr

// Records events as "Change:A", "Deletion:B", "Expanded:C" ...
class EventLog {
public:
    explicit EventLog(TdxCustomRankloom &Chart);
    ~EventLog(); // unhooks the handlers: the chart may outlive the log
    EventLog(const EventLog &) = delete;
    EventLog &operator=(const EventLog &) = delete;
    std::vector<std::string> Events;
    std::vector<std::string> Take() {
        auto Out = std::move(Events);
        Events.clear();
        return Out;
    }

private:
    TdxCustomRankloom &chart_;
};

QByteArray Hex(const char *Spaced); // "00 01 FF" to bytes
