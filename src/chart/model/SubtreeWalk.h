#pragma once

#include <vector>

#include "chart/model/TdxOcNode.h"

// Walks Top's subtree depth first with a stack of its own, so that a chart a million levels
// deep cannot exhaust the call stack. Enter(Child) is asked for each child in order and says
// whether the walk goes into it (it may act on the child first); Leave(Node) runs once all
// the children it entered are done, Top last.
template <class EnterFn, class LeaveFn>
void WalkSubtree(TdxOcNode *Top, EnterFn &&Enter, LeaveFn &&Leave) {
    struct Frame {
        TdxOcNode *Node;
        int Next;
    };
    std::vector<Frame> Stack{{Top, 0}};
    while (!Stack.empty()) {
        Frame &F = Stack.back();
        if (F.Next < F.Node->Count()) {
            TdxOcNode *Child = F.Node->Items(F.Next++);
            if (Enter(Child)) Stack.push_back({Child, 0});
            continue;
        }
        TdxOcNode *Done = F.Node;
        Stack.pop_back();
        Leave(Done);
    }
}
