// What the details view asks of the synthesis window it stands in: the model
// the fills read, where a fill starts and the heading of the
// alternatives' column, what a fill found, the window's tabs and its print
// commands. The window implements it; declared apart so the view includes no
// header of the window, which embeds the view.
#pragma once
#include <QtGlobal>
#include <QString>

class QWidget;
class ModelContext;

class SynthesisDetailsOwner {
public:
    virtual ~SynthesisDetailsOwner() = default;
    virtual ModelContext &model() const = 0;           // the model the fills read
    virtual qint16 synWhat() const = 0;                // mSynWhat: 1 from the goal, 2 or 3 from the selected node, 0 none
    virtual QString altsCaption() const = 0;           // mAltsCaption: heading of the alternatives' column
    virtual void setAbort(bool abort) = 0;             // mAbort: a fill could not show a result
    virtual void setLevels(int levels) = 0;            // mLevels: levels of the last fill
    virtual int currentTab() const = 0;
    virtual void setCurrentTab(int tab) = 0;
    virtual void mnuFilePrint_Click() = 0;
    virtual void mnuFilePrintPreview_Click() = 0;
    virtual QWidget *ownerWidget() = 0;                // the window, as the parent of what the details open
};
