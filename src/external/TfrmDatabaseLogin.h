#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Database Login": the user name and password for a data source that refused the
// connection without them. The password is typed behind "*" and never kept anywhere but in
// memory.
class TfrmDatabaseLogin : public QDialog {
    Q_OBJECT

public:
    TfrmDatabaseLogin(const QString &Database, const QString &UserName, QWidget *Parent = nullptr);

    // Shows the dialog; on OK the typed user name and password replace the given ones.
    static bool Execute(const QString &Database, QString &UserName, QString &Password,
                        QWidget *Parent = nullptr);

    QLabel *lblDatabase = nullptr;
    QLineEdit *edUserName = nullptr;
    QLineEdit *edPassword = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
