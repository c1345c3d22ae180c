// The window's side of the model's hooks: each answers by asking the main
// window itself, so this file needs the window's header, not the model's.
#include "mainwindow/WindowModelHooks.h"

#include "mainwindow/frmMain.h"
#include "group/GroupCommands.h"
#include "model/ModelFields.h"
#include "shell/TabSupport.h"
#include "mainwindow/hosts/RevertingHostOver.h"
#include "mainwindow/hosts/ClosingHostOver.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"
#include "mainwindow/hosts/OpenEntriesHostOver.h"

// Passes each request of the model on to the one main window held by reference in w, so the window
// has to outlive this object. Some requests go to the window's own members, others to functions of
// the host headers that take the window as their argument. Nothing is kept here between calls:
// answers such as the session ID or the participant's name are fetched afresh each time.
void WindowModelHooks::modelSourceChanged() { emit w.frmMainSessionModelChanged(ModelFields::sessionID(w.model())); }
void WindowModelHooks::modelStatus(const QString &text) { w.setStatusBarCaption(text); }
void WindowModelHooks::showPriorityFillsOff() { Tabs::setPriorityFillsOff(w); }
void WindowModelHooks::makePermanentBackupFile() { ClosingOver::makePermanentBackupFile(w); }
void WindowModelHooks::subDataToValuesViaFormulas(const QString &WRT) { w.subDataToValuesViaFormulas(WRT); }
// The signal goes out first, so slots connected directly to it run before the person list is
// reloaded and its index set.
void WindowModelHooks::participantChanged() {
    emit w.frmMainPIDchanged();
    w.mGroup->reloadCmbPersonAndSetIndex();
}
void WindowModelHooks::modelCaptionChanged() { ClosingOver::setAppCaption(w); }
bool WindowModelHooks::participantSwitchSaved(float newPID) { return w.participantSwitchSaved(newPID); }
void WindowModelHooks::participantShown() { w.participantShown(); }
void WindowModelHooks::revertPointTaken() { RevertingOver::revertPointTaken(w); }
void WindowModelHooks::recalculateBeforeSave() { FileCommandsOver::recalculateBeforeSave(w); }
void WindowModelHooks::saveDocumentPaneBeforeSave() { w.saveDocumentPaneBeforeSave(); }
void WindowModelHooks::takeOpenEntryBeforeSave() { OpenEntriesOver::takeOpenEntryBeforeSave(w); }
QString WindowModelHooks::shownParticipantName() { return FileCommandsOver::shownParticipantName(w); }
void WindowModelHooks::modelSaved() { w.modelSaved(); }
// Asked of the model at each call, so a changed setting shows without any notice to this object.
bool WindowModelHooks::anonymousParticipants() const { return ModelFields::anon(w.model()); }
void WindowModelHooks::subActiveNamesToVoteGrid(int i, const QString &name) { w.subActiveNamesToVoteGrid(i, name); }
void WindowModelHooks::subSetVoteGridRows(int rows) { w.subSetVoteGridRows(rows); }
void WindowModelHooks::linkAlternativesByJudgments() { w.linkAlternativesByJudgments(); }
