// The main window's answers to what its model's procedures ask of the window
// that shows them (model/ModelWindowHooks.h): installed into its model as the
// window is made, and taken out as it goes. A test that must act at one of
// these moments derives from it and installs its own.
#pragma once
#include "model/ModelWindowHooks.h"

class frmMain;

class WindowModelHooks : public ModelWindowHooks {
public:
    explicit WindowModelHooks(frmMain &window) : w(window) {}

    bool shownInWindow() const override { return true; }
    void modelSourceChanged() override;
    void modelStatus(const QString &text) override;
    void showPriorityFillsOff() override;
    void makePermanentBackupFile() override;
    void subDataToValuesViaFormulas(const QString &WRT) override;
    void participantChanged() override;
    void modelCaptionChanged() override;
    bool participantSwitchSaved(float newPID) override;
    void participantShown() override;
    void revertPointTaken() override;
    void recalculateBeforeSave() override;
    void saveDocumentPaneBeforeSave() override;
    void takeOpenEntryBeforeSave() override;
    QString shownParticipantName() override;
    void modelSaved() override;
    bool anonymousParticipants() const override;
    void subActiveNamesToVoteGrid(int i, const QString &name) override;
    void subSetVoteGridRows(int rows) override;
    void linkAlternativesByJudgments() override;

protected:
    frmMain &w;
};
