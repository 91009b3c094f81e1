#pragma once

#include <QDialog>

class QLineEdit;
class TdxOcNode;

// The "Link To" window: edits the link of one node. OK with an address links the node to it;
// OK with an empty address removes the link and keeps the visible text.
class TfrmWeb : public QDialog {
    Q_OBJECT

public:
    TfrmWeb(TdxOcNode *Node, QWidget *Parent = nullptr);

    QLineEdit *eWeb = nullptr;
    QByteArray LinkBaseText; // the node's text without its link

    void OkClick();     // applies the address to the node and closes
    void BrowseClick(); // chooses a file for the address

private:
    TdxOcNode *node_;
};
