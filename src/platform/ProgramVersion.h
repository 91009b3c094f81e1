#pragma once

#include <QString>

// The program's version as four numbers "a.b.c.d" (for example "1.0.0.1"), from the project
// version the build was made with; missing trailing numbers are 0.
QString ProgramVersion();
