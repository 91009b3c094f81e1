#pragma once

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

// The "Select Folder" chooser: a folder tree bound to a drive box, and a label that follows
// the folder chosen in the tree. OK accepts the dialog; Folder() is the label's folder.
class TfrmDirectory : public QDialog {
    Q_OBJECT

public:
    explicit TfrmDirectory(QWidget *Parent = nullptr);

    // Points the tree at Folder; a folder that does not exist is ignored.
    void SetFolder(const QString &Folder);
    QString Folder() const;

    QLabel *lblFolder = nullptr;
    QTreeView *DirectoryList = nullptr;
    QComboBox *DriveBox = nullptr;

private:
    QFileSystemModel *model_ = nullptr;
};
