/*
 * Builds the frameless splash panel, which is white with a dark border. It holds a title, a
 * tagline, the version line and a line that starts empty. ShowArguments fills that line when the
 * command line asks for the HR import. Delay turns seconds into the milliseconds that the platform
 * Delay takes.
 */
#include "app/TfrmLogo.h"

#include <QLabel>
#include <QVBoxLayout>

#include "external/OrgHRCreate.h"
#include "platform/MessagePump.h"
#include "platform/ProgramVersion.h"

TfrmLogo::TfrmLogo(QWidget *Parent) : QWidget(Parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setFixedSize(360, 149);
    setStyleSheet("TfrmLogo { background: white; border: 1px solid #404040; }");
    // Needed so that the style sheet's background and border are painted on a plain QWidget
    // subclass.
    setAttribute(Qt::WA_StyledBackground);
    auto *Column = new QVBoxLayout(this);
    auto *Title = new QLabel("Rankloom", this);
    QFont Big = Title->font();
    Big.setPixelSize(36);
    Big.setBold(true);
    Title->setFont(Big);
    Title->setAlignment(Qt::AlignCenter);
    auto *Tagline = new QLabel("Organisation charts", this);
    Tagline->setAlignment(Qt::AlignCenter);
    Label6 = new QLabel("Version 1", this);
    // Appends the build string to the fixed text, giving "Version 1    Build: " followed by
    // ProgramVersion().
    Label6->setText(Label6->text() + "    Build: " + ProgramVersion());
    Label6->setAlignment(Qt::AlignCenter);
    lbleVexlor = new QLabel(this);
    lbleVexlor->setAlignment(Qt::AlignCenter);
    Column->addWidget(Title);
    Column->addWidget(Tagline);
    Column->addWidget(Label6);
    Column->addWidget(lbleVexlor);
}

void TfrmLogo::ShowArguments(const QStringList &Arguments) {
    if (IsOrgHRArgument(Arguments)) lbleVexlor->setText("e-Vexlor Enabled");
}

void TfrmLogo::Delay(int Seconds) {
    ::Delay(Seconds * 1000);
}
