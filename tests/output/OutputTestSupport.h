#pragma once

#include <QPalette>
#include <QString>
#include <QStringList>

// Shared by the output tests: the colours a chart is rendered with, a real program's output,
// and a sample chart on disk.

QPalette TestPalette();

// Runs Program with Arguments and returns its standard output; fails the test when it cannot
// be started, ends with an error, or has not ended after GiveUpMs (a hung program).
QString RunTool(const QString &Program, const QStringList &Arguments, int GiveUpMs = 120000);

// Writes the embedded sample chart Name ("company", "korvan" ...) to Folder and returns its
// path.
QString WriteSampleChart(const QString &Folder, const QString &Name);
