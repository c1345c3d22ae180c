// What is open on the screen and not yet in the model when the model is
// saved (Save, Save As, a command that saves itself, the host) or kept for
// recovery as the program is told to end: each is taken as the close takes
// it, with the answer the close takes by default, so that no save marks the
// model saved while a window still holds work it left out. The windows that
// hold the entries are the main window's; they are reached through
// OpenEntriesHost.
#pragma once

class AssessmentCommands;
class DocumentCommands;
class GroupCommands;
class ModelContext;
class UtilityCurveView;
class frmPairIndiv;
class frmRatIndiv;

// What the taking asks of its window; each method is named after the window
// member it reaches.
class OpenEntriesHost {
public:
    virtual ~OpenEntriesHost() = default;
    virtual DocumentCommands &mDocuments() = 0;     // the document and note editors
    virtual bool mfrmPairIndivLoaded() = 0;         // a group pairwise window is open
    virtual frmPairIndiv *mFrmPairIndiv() = 0;      // that window, or null
    virtual bool mfrmRatIndivLoaded() = 0;          // a group ratings window is open
    virtual frmRatIndiv *mFrmRatIndiv() = 0;        // that window, or null
    virtual GroupCommands *mGroup() = 0;            // the participants table, in its window or on its tab
    virtual void takeOpenTables() = 0;              // the allocation window's tables (Allocation::takeOpenTables)
    virtual UtilityCurveView *mUtilityCurve() = 0;  // the utility curve's tab, or null
    virtual AssessmentCommands *assessment() = 0;   // the grids and the judgment grid
};

class OpenEntries {
public:
    OpenEntries(ModelContext &m, OpenEntriesHost &w) : m(m), w(w) {}
    // Takes every entry open on the screen into the model.
    void takeOpenEntryBeforeSave();

private:
    ModelContext &m;
    OpenEntriesHost &w;
};
