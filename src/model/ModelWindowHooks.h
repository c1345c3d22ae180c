// What a model's procedures ask of the window that shows the model, and what
// they tell it: one interface the model holds (ModelContext::windowHooks())
// and a window installs. A model no window shows holds these defaults: it is
// shown nowhere, asks nothing and tells no one. No widget types here.
#pragma once
#include <QString>

class ModelWindowHooks {
public:
    virtual ~ModelWindowHooks() = default;

    // A window shows this model and changes it (a context without one only reads).
    virtual bool shownInWindow() const { return false; }
    // The model's source or path changed (a window tells its session).
    virtual void modelSourceChanged() {}
    // A long computation says where it is (a window shows it in its status bar).
    virtual void modelStatus(const QString &text) { (void)text; }
    // A cluster lost its priorities (a window turns its tree's priority fills off).
    virtual void showPriorityFillsOff() {}
    // The permanent backup beside a model file, taken from the session's
    // first revert copy (a window shows it while it copies; none without one).
    virtual void makePermanentBackupFile() {}
    // The data grid's data as values by the columns' formulas (empty WRT:
    // every objective with data), as the window's data grid computes them.
    virtual void subDataToValuesViaFormulas(const QString &WRT) { (void)WRT; }

    // ---- participant switch ----
    virtual void participantChanged() {}     // mPID changed (a window tells its session and lists the participants again)
    virtual void modelCaptionChanged() {}    // the model or participant shown changed (a window's caption)
    // Before a switch to newPID: a window offers to save the rows shown; false keeps the participant shown.
    virtual bool participantSwitchSaved(float newPID) { (void)newPID; return true; }
    virtual void participantShown() {}       // the new participant's rows are loaded (a window redraws for them)

    // A revert point was recorded for a model file (a window enables its revert commands).
    virtual void revertPointTaken() {}

    // ---- the window's part of a save ----
    // Stale results are brought up to date before the rows are written.
    virtual void recalculateBeforeSave() {}
    // A changed document in the window's document pane is written first (for the facilitator).
    virtual void saveDocumentPaneBeforeSave() {}
    // What is open on the screen and not yet in the model (a grid's cell
    // being typed, judgments not yet recorded, an editor window's text, a
    // group window's votes, an allocation's tables) is taken as the close
    // takes it before anything is saved or kept for recovery, or the user is
    // told that it was not.
    virtual void takeOpenEntryBeforeSave() {}
    virtual QString shownParticipantName() { return QString(); }   // for the save's caption
    virtual void modelSaved() {}             // the autosave interval starts again

    // ---- group assessment ----
    // Participants are shown as "Person 1", "Person 2"... (the window's setting).
    virtual bool anonymousParticipants() const { return false; }
    // The group ratings window's vote grid takes the names while the loader
    // reads them: name of participant i, then the grid's final row count.
    virtual void subActiveNamesToVoteGrid(int i, const QString &name) { (void)i; (void)name; }
    virtual void subSetVoteGridRows(int rows) { (void)rows; }

    // The alternatives being linked (now mcAltsActive) lack judgments that
    // link them: the window opens their pairwise view for the user to add them.
    virtual void linkAlternativesByJudgments() {}
};
