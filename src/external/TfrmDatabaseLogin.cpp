/*
 * Builds a modal login form for one named data source. Execute hands the typed user name and
 * password back through its reference arguments, and only when the user confirms with OK. Cancel
 * or closing the dialog leaves those arguments untouched.
 */
#include "external/TfrmDatabaseLogin.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDatabaseLogin::TfrmDatabaseLogin(const QString &Database, const QString &UserName,
                                     QWidget *Parent)
    : QDialog(Parent) {
    setWindowTitle("Database Login");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *Column = new QVBoxLayout(this);
    auto *Form = new QFormLayout;
    Form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDatabase = new QLabel(Database, this);
    lblDatabase->setTextInteractionFlags(Qt::TextSelectableByMouse);
    edUserName = new QLineEdit(UserName, this);
    edPassword = new QLineEdit(this);
    edPassword->setEchoMode(QLineEdit::Password);
    // The password shows as "*", whatever the style's own mask character.
    edPassword->setStyleSheet("lineedit-password-character: 42;");
    // Input methods are turned off for the password field, so typed characters reach it directly
    // rather than through an input method editor.
    edPassword->setAttribute(Qt::WA_InputMethodEnabled, false);
    Form->addRow("Database Name:", lblDatabase);
    Form->addRow("User Name:", edUserName);
    Form->addRow("Password", edPassword);
    Column->addLayout(Form);
    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch(1);
    btnOK = new QPushButton("&OK", this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    Buttons->addWidget(btnOK);
    Buttons->addWidget(btnCancel);
    Column->addLayout(Buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    edUserName->setMinimumWidth(180);
    (UserName.isEmpty() ? edUserName : edPassword)->setFocus();
}

bool TfrmDatabaseLogin::Execute(const QString &Database, QString &UserName, QString &Password,
                                QWidget *Parent) {
    // The dialog lives on the stack, so its fields can still be read after exec returns, and it is
    // freed when Execute returns.
    TfrmDatabaseLogin Dialog(Database, UserName, Parent);
    if (Dialog.exec() != QDialog::Accepted) return false;
    UserName = Dialog.edUserName->text();
    Password = Dialog.edPassword->text();
    return true;
}
