#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;

// The splash window shown while the program starts: the program's name, its version
// ("Build: a.b.c.d") and a line that the HR import switches on.
class TfrmLogo : public QWidget {
    Q_OBJECT

public:
    explicit TfrmLogo(QWidget *Parent = nullptr);
    QLabel *Label6 = nullptr;     // the version line
    QLabel *lbleVexlor = nullptr; // "e-Vexlor Enabled" when started with an HR file

    // Shows what the command line switches on: "e-Vexlor Enabled" for an HR import.
    void ShowArguments(const QStringList &Arguments);

    // Waits Seconds while the user interface stays alive.
    static void Delay(int Seconds);
};
