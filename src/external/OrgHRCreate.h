#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "formats/OrgHRText.h"

class TdxOcChart;

// What an import made of the file.
struct OrgHRResult {
    int Boxes = 0;
    // People placed as top-level boxes after the others because their manager is not in the
    // file, or because they are caught in a cycle of managers.
    int PlacedAtTop = 0;
    std::vector<int> SkippedLines; // lines with fewer than four separators
    int DroppedLines = 0;          // lines that repeat an earlier line exactly
    // One text for each box that has more children than a chart file can hold (and one for
    // the top level): the chart is made and can be printed and exported, not saved.
    QStringList TooManyChildren;
};

// Replaces the chart's boxes with the people of an HR staff export: one box per person, under
// the box of the person whose own key is the manager's key. The box text is the name with the
// second and third line below it when they are given (" & " doubled, so that it shows as it
// stands), the box as wide as its widest line in the chart font plus 24 and as high as its
// lines plus 20. Brothers and sisters follow the order of the lines (see ReadOrgHRText).
// People without a manager in the file whose manager's key is empty or is the first line's
// manager key are the top people; those whose manager is missing otherwise, or who are caught
// in a cycle of managers, follow them as top-level boxes. Every box ends expanded and nothing
// is selected.
//
// The file is read before the chart is touched: a file that cannot be read, or that holds no
// person (OrgHRNoPeopleMessage says why), raises EPlatformError and leaves the chart as it was.
OrgHRResult OrgHRCreate(TdxOcChart &Chart, const QString &FileName);
OrgHRResult OrgHRCreate(TdxOcChart &Chart, const OrgHRLines &Lines);

// Whether a command line asks for an HR import: exactly one argument, not "N", whose
// lower-case form contains "orghr.txt". The file is then opened under the name as given.
bool IsOrgHRArgument(const QStringList &Arguments);

// The message shown after an import that skipped lines; empty when none was skipped. Long
// lists are cut after the first few line numbers.
QString OrgHRSkippedMessage(const std::vector<int> &SkippedLines);
// Why a file gave no person ("The HR file" and the name, when given, ...); empty when it
// gave some.
QString OrgHRNoPeopleMessage(const OrgHRLines &Lines, const QString &FileName = {});
// The notice after an import that dropped repeated lines; empty when none was dropped.
QString OrgHRDroppedText(int DroppedLines);
// The status line after an import that placed people at the top; empty when none was.
QString OrgHRPlacedAtTopText(int PlacedAtTop);
