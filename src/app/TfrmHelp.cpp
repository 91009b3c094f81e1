/*
 * Holds the help page as one picture in a fixed-size white dialog: a scroll area with a label.
 * SetPicture puts the image into the label and keeps a copy for Picture(). Closing runs the base
 * handling, then emits Closed.
 */
#include "app/TfrmHelp.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

TfrmHelp::TfrmHelp(QWidget *Parent) : QDialog(Parent) {
    setWindowTitle("Rankloom - Help");
    setFixedSize(532, 640);
    setStyleSheet("background: white;");
    auto *Column = new QVBoxLayout(this);
    Column->setContentsMargins(0, 0, 0, 0);
    auto *Scroll = new QScrollArea(this);
    page_ = new QLabel(Scroll);
    page_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Scroll->setWidget(page_);
    // The label keeps the picture's own size from SetPicture, so a tall page scrolls rather than
    // being squeezed.
    Scroll->setWidgetResizable(false);
    Column->addWidget(Scroll);
}

void TfrmHelp::SetPicture(const QImage &Picture) {
    picture_ = Picture;
    page_->setPixmap(QPixmap::fromImage(Picture));
    page_->resize(Picture.size());
}

void TfrmHelp::closeEvent(QCloseEvent *Event) {
    QDialog::closeEvent(Event);
    emit Closed();
}
