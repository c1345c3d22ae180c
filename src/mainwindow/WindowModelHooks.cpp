// The window's side of the model's hooks: each answers by asking the main
// window itself, so this file needs the window's header, not the model's.
#include "mainwindow/WindowModelHooks.h"

#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/RevertingHostOver.h"
#include "mainwindow/hosts/ClosingHostOver.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"

void WindowModelHooks::modelSourceChanged() { w.modelSourceChanged(); }
void WindowModelHooks::modelStatus(const QString &text) { w.modelStatus(text); }
void WindowModelHooks::showPriorityFillsOff() { w.showPriorityFillsOff(); }
void WindowModelHooks::makePermanentBackupFile() { ClosingOver::makePermanentBackupFile(w); }
void WindowModelHooks::subDataToValuesViaFormulas(const QString &WRT) { w.subDataToValuesViaFormulas(WRT); }
void WindowModelHooks::participantChanged() { w.participantChanged(); }
void WindowModelHooks::modelCaptionChanged() { ClosingOver::setAppCaption(w); }
bool WindowModelHooks::participantSwitchSaved(float newPID) { return w.participantSwitchSaved(newPID); }
void WindowModelHooks::participantShown() { w.participantShown(); }
void WindowModelHooks::revertPointTaken() { RevertingOver::revertPointTaken(w); }
void WindowModelHooks::recalculateBeforeSave() { FileCommandsOver::recalculateBeforeSave(w); }
void WindowModelHooks::saveDocumentPaneBeforeSave() { w.saveDocumentPaneBeforeSave(); }
void WindowModelHooks::takeOpenEntryBeforeSave() { w.takeOpenEntryBeforeSave(); }
QString WindowModelHooks::shownParticipantName() { return FileCommandsOver::shownParticipantName(w); }
void WindowModelHooks::modelSaved() { w.modelSaved(); }
bool WindowModelHooks::anonymousParticipants() const { return w.model().mAnon; }
void WindowModelHooks::subActiveNamesToVoteGrid(int i, const QString &name) { w.subActiveNamesToVoteGrid(i, name); }
void WindowModelHooks::subSetVoteGridRows(int rows) { w.subSetVoteGridRows(rows); }
void WindowModelHooks::linkAlternativesByJudgments() { w.linkAlternativesByJudgments(); }
