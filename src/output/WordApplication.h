#pragma once

#include <functional>
#include <memory>

#include <QPalette>
#include <QString>

#include "platform/AutomationObject.h"

struct DocxDocument;

// The program's own word processor behind "word.application": it takes the calls of the
// word-processor export (window, page set-up, lines, autoshapes, text boxes, selection and
// fonts), builds a document from them, and when it is made visible and activated with a
// document, writes that document as a .docx and opens it with the desktop's handler. Members
// it does not know raise EOleError.
class WordApplication : public AutomationObject,
                        public std::enable_shared_from_this<WordApplication> {
public:
    struct Output {
        std::function<QString()> Path;                  // where the document goes
        std::function<bool(const QString &)> Open = {}; // false: nothing could open it
    };
    struct State;

    WordApplication(Output Where, const QPalette &Palette);
    ~WordApplication() override;

    QVariant Get(const QString &Name, const QVariantList &Args = {}) override;
    void Put(const QString &Name, const QVariant &Value) override;
    QVariant Call(const QString &Name, const QVariantList &Args = {}) override;

    // The document built so far (nullptr before Documents.Add).
    const DocxDocument *Document() const;

private:
    void Publish();

    Output output_;
    std::shared_ptr<State> state_;
};

// Registers WordApplication as "word.application" (for the life of the program).
void RegisterWordApplication(WordApplication::Output Where, const QPalette &Palette);
