/*
 * Edits the link of one node in a fixed-size, always-on-top dialog. The constructor splits the
 * node's text into the part that is kept (LinkBaseText) and its link target, which is decoded into
 * the edit box. OK or Enter joins the base text with the encoded address and writes the result to
 * the node. Cancel closes without writing, and Browse fills the box from a file chooser.
 */
#include "app/TfrmWeb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "chart/model/NodeLink.h"
#include "chart/model/TdxOcNode.h"
#include "platform/NodeTextCodec.h"
#include "platform/Prompts.h"

TfrmWeb::TfrmWeb(TdxOcNode *Node, QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::WindowStaysOnTopHint), node_(Node) {
    setWindowTitle("Link To");
    setFixedSize(423, 85);
    auto *Column = new QVBoxLayout(this);
    Column->addWidget(new QLabel("Enter an address of a file (or document)", this));
    eWeb = new QLineEdit(this);
    Column->addWidget(eWeb);
    auto *Buttons = new QHBoxLayout;
    auto *Ok = new QPushButton("OK", this);
    auto *Cancel = new QPushButton("Cancel", this);
    auto *Browse = new QPushButton("Browse...", this);
    Ok->setDefault(true);
    Buttons->addStretch();
    Buttons->addWidget(Ok);
    Buttons->addWidget(Cancel);
    Buttons->addWidget(Browse);
    Column->addLayout(Buttons);
    connect(Ok, &QPushButton::clicked, this, &TfrmWeb::OkClick);
    connect(eWeb, &QLineEdit::returnPressed, this, &TfrmWeb::OkClick);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Browse, &QPushButton::clicked, this, &TfrmWeb::BrowseClick);

    // For a node without a link, the whole text is the base and the box starts empty.
    const QByteArray Text = Node->GetText();
    LinkBaseText = Text;
    if (NodeLink::IsLinked(Text)) {
        LinkBaseText = NodeLink::BaseText(Text);
        eWeb->setText(DecodeNodeText(NodeLink::Target(Text)));
    }
}

void TfrmWeb::OkClick() {
    // node_ is the pointer given to the constructor, so the node must still exist when OK is
    // pressed.
    node_->AssignText(NodeLink::WithTarget(LinkBaseText, EncodeNodeText(eWeb->text())));
    accept();
}

void TfrmWeb::BrowseClick() {
    const auto Chosen =
        CurrentPrompts().OpenDialog({.Title = "Select File (or document)",
                                     .Filter = "Org Charts (*.org)|*.org|All Files (*.*)|*.*",
                                     .InitialDir = {},
                                     .DefaultExt = "*.*",
                                     .FileName = {}});
    // A cancelled chooser leaves the typed address in place.
    if (Chosen) eWeb->setText(*Chosen);
}
