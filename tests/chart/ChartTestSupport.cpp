/*
 * Builds chart trees from a shape string such as "A(B C) D", writes them back in that notation,
 * and finds nodes by their text. ParseLevel and Describe call themselves once for each
 * parenthesised level. EventLog puts a handler on each of seven chart events, and each handler
 * appends "What:Name" to Events. The destructor clears those handlers, so the chart never calls
 * into a destroyed log.
 */
#include "ChartTestSupport.h"

#include <cctype>

#include <gtest/gtest.h>

namespace {
// Adds siblings under Parent until the input ends or a ')' is found, and returns the index of that
// ')' without passing it. For "A(B C) D", the call for the inner level adds B and C and returns 5.
// The caller steps past it to 6 and then adds D.
size_t ParseLevel(TdxOcChart &Chart, TdxOcNode *Parent, const std::string &S, size_t I) {
    while (I < S.size()) {
        while (I < S.size() && std::isspace(static_cast<unsigned char>(S[I])))
            ++I;
        if (I >= S.size() || S[I] == ')') return I;
        size_t J = I;
        while (J < S.size() && !std::isspace(static_cast<unsigned char>(S[J])) && S[J] != '(' &&
               S[J] != ')')
            ++J;
        TdxOcNode *Node = Chart.AddChild(Parent);
        Node->AssignText(QByteArray::fromStdString(S.substr(I, J - I)));
        I = J;
        if (I < S.size() && S[I] == '(') {
            I = ParseLevel(Chart, Node, S, I + 1);
            // An unclosed '(' at the end of the string just ends the input.
            if (I < S.size() && S[I] == ')') ++I;
        }
    }
    return I;
}

// A null Parent means the top level, read through Chart.Items.
void Describe(TdxOcNode *Parent, int Count, bool ShowExpanded, std::string &Out,
              TdxOcChart &Chart) {
    for (int I = 0; I < Count; ++I) {
        TdxOcNode *N = Parent ? Parent->Items(I) : Chart.Items(I);
        if (I) Out += ' ';
        Out += N->Text().toStdString();
        if (ShowExpanded && N->Expanded()) Out += '+';
        if (N->Count()) {
            Out += '(';
            Describe(N, N->Count(), ShowExpanded, Out, Chart);
            Out += ')';
        }
    }
}
} // namespace

void BuildTree(TdxOcChart &Chart, TdxOcNode *Parent, const std::string &Shape) {
    ParseLevel(Chart, Parent, Shape, 0);
}

std::string DescribeTree(TdxOcChart &Chart, bool ShowExpanded) {
    std::string Out;
    // An empty chart gives an empty string.
    Describe(nullptr, Chart.Count() ? Chart.Root()->Count() : 0, ShowExpanded, Out, Chart);
    return Out;
}

TdxOcNode *NodeNamed(TdxOcChart &Chart, const std::string &Name) {
    for (TdxOcNode *N = Chart.GetFirstNode(); N; N = N->GetNext())
        if (N->Text().toStdString() == Name) return N;
    // The failure is non-fatal, so the test keeps running with nullptr.
    ADD_FAILURE() << "no node named " << Name;
    return nullptr;
}

std::string NameOf(TdxOcNode *Node) {
    return Node ? Node->Text().toStdString() : "nil";
}

EventLog::~EventLog() {
    chart_.OnChange = chart_.OnDeletion = chart_.OnExpanded = chart_.OnCollapsed = nullptr;
    chart_.OnExpansion = chart_.OnCollapsing = chart_.OnChanging = nullptr;
}

EventLog::EventLog(TdxCustomRankloom &Chart) : chart_(Chart) {
    // Each handler holds the pointer What, so every name passed in must be a string literal.
    auto Log = [this](const char *What) {
        return [this, What](TdxOcChart *, TdxOcNode *N) {
            Events.push_back(std::string(What) + ":" + NameOf(N));
        };
    };
    auto LogAllow = [this](const char *What) {
        // The Allow flag is left alone, so the log never vetoes anything.
        return [this, What](TdxOcChart *, TdxOcNode *N, bool &) {
            Events.push_back(std::string(What) + ":" + NameOf(N));
        };
    };
    Chart.OnChange = Log("Change");
    Chart.OnDeletion = Log("Deletion");
    Chart.OnExpanded = Log("Expanded");
    Chart.OnCollapsed = Log("Collapsed");
    Chart.OnExpansion = LogAllow("Expansion");
    Chart.OnCollapsing = LogAllow("Collapsing");
    Chart.OnChanging = LogAllow("Changing");
}

QByteArray Hex(const char *Spaced) {
    // Spaces are removed before the hex is decoded, so "00 01 FF" becomes three bytes.
    return QByteArray::fromHex(QByteArray(Spaced).replace(' ', ""));
}
