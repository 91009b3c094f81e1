#pragma once

#include <QDialog>
#include <QImage>

class QLabel;

// The help window: a page picture in a scroll box. Closing it tells the owner (the Help
// button comes up again).
class TfrmHelp : public QDialog {
    Q_OBJECT

public:
    explicit TfrmHelp(QWidget *Parent = nullptr);
    void SetPicture(const QImage &Picture);
    const QImage &Picture() const { return picture_; }

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent *Event) override;

private:
    QLabel *page_;
    QImage picture_;
};
