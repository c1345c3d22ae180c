// The events of the main window's document pane (rtTVDoc): the focus frame
// on a click, the save when it loses the focus, the editor on a mouse press
// and the link check on a double click.
#pragma once
#include <QObject>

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
    void setFrames(int holder, int right);
};
