// The events of the main window's document pane (rtTVDoc): the focus frame
// on a click, the save when it loses the focus, the editor on a mouse press
// and the link check on a double click. The pane follows the model's
// changes: a document of the element it shows written elsewhere (an editor
// window, a host, a file read in) is shown once the command that wrote it is
// done; its own save is passed by.
#pragma once
#include <QObject>

class ChangeFollower;

class DocumentCommands;
class DocumentsHost;
class ModelContext;

class DocumentPane : public QObject {
    Q_OBJECT
public:
    DocumentPane(DocumentCommands &commands, ModelContext &model, DocumentsHost &host);
    // The pane's save: a facilitator's changed document is written under the window's mDocID.
    void LostFocus();
    // The message of a save that failed (empty when the last save worked).
    QString lastFailure;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    DocumentCommands &d;
    ModelContext &m;
    DocumentsHost &w;
    ChangeFollower *mFollower = nullptr;
    void setFrames(int holder, int right);
};
