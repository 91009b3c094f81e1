/*
 * A folder picker dialog: a file-system model filtered to folders and drives feeds a tree view, a
 * drive combo box sets the tree's root, and a label follows the current folder. SetFolder
 * preselects a folder. Folder returns the label's text, which is what the caller reads after exec
 * returns Accepted.
 */
#include "app/TfrmDirectory.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

TfrmDirectory::TfrmDirectory(QWidget *Parent) : QDialog(Parent) {
    setWindowTitle(QStringLiteral("Select Folder"));
    resize(512, 265);

    model_ = new QFileSystemModel(this);
    // Only directories and drives are listed, without the . and .. entries, so the tree shows
    // folders alone.
    model_->setFilter(QDir::Dirs | QDir::Drives | QDir::NoDotAndDotDot);
    model_->setRootPath(QDir::rootPath());

    auto *Group = new QGroupBox(QStringLiteral("Directory"), this);
    lblFolder = new QLabel(Group);
    lblFolder->setWordWrap(true);
    auto *DirectoryLabel = new QLabel(QStringLiteral("&Directory"), Group);
    DirectoryList = new QTreeView(Group);
    DirectoryList->setModel(model_);
    DirectoryList->setHeaderHidden(true);
    // Every column but the first (the name) is hidden, so size, type and date columns don't show.
    for (int Column = 1; Column < model_->columnCount(); ++Column)
        DirectoryList->hideColumn(Column);
    DirectoryLabel->setBuddy(DirectoryList);
    auto *DriveLabel = new QLabel(QStringLiteral("Dri&ve"), Group);
    DriveBox = new QComboBox(Group);
    for (const QFileInfo &Drive : QDir::drives())
        DriveBox->addItem(Drive.absoluteFilePath());
    DriveLabel->setBuddy(DriveBox);

    auto *GroupLayout = new QVBoxLayout(Group);
    GroupLayout->addWidget(lblFolder);
    GroupLayout->addWidget(DirectoryLabel);
    GroupLayout->addWidget(DirectoryList, 1);
    GroupLayout->addWidget(DriveLabel);
    GroupLayout->addWidget(DriveBox);

    auto *Buttons = new QDialogButtonBox(this);
    Buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    Buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *Layout = new QVBoxLayout(this);
    Layout->addWidget(Group, 1);
    Layout->addWidget(Buttons);

    connect(DirectoryList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &Current) {
                // Invalid indexes are ignored, so the label keeps the last real folder rather than
                // being cleared.
                if (Current.isValid()) lblFolder->setText(model_->filePath(Current));
            });
    connect(DriveBox, &QComboBox::currentTextChanged, this,
            [this](const QString &Drive) { DirectoryList->setRootIndex(model_->index(Drive)); });
    // The root starts at the first drive; with no drives listed, the tree keeps the model's own
    // root.
    if (DriveBox->count() > 0) DirectoryList->setRootIndex(model_->index(DriveBox->itemText(0)));
}

// Returns without change when Folder does not exist or the model has no index for it. In that case
// the label, and so Folder(), keeps what it showed before.
void TfrmDirectory::SetFolder(const QString &Folder) {
    if (!QDir(Folder).exists()) return;
    const QString Path = QDir(Folder).absolutePath();
    const QModelIndex Index = model_->index(Path);
    if (!Index.isValid()) return;
    DirectoryList->setCurrentIndex(Index);
    DirectoryList->scrollTo(Index);
    lblFolder->setText(Path);
}

QString TfrmDirectory::Folder() const {
    return lblFolder->text();
}
