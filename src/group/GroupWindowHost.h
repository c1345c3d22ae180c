// What a group window asks of the main window that opened it: its tree copied
// into the window's own, the main window's judgment grid, its note and
// document commands. The main window's member file that opens a group window
// gives it one (groupWindowHost); the window only asks.
#pragma once
#include <QString>
#include <memory>
#include <vector>

class TreeControl;
class frmMain;
class frmPairIndiv;

class GroupWindowHost {
public:
    virtual ~GroupWindowHost() = default;
    virtual void subCopyTv(TreeControl *source, TreeControl *target) = 0;
    virtual void subEditNote() = 0;   // the note editor for the current element
    // The group pairwise window.
    virtual void setFrmPairIndiv(frmPairIndiv *window) = 0;   // the main window's last group pairwise window
    virtual void FlexToSpansMatrix(std::vector<std::vector<float>> &AReduced, int &numJudgments, int &numActive) = 0;
    virtual std::vector<std::vector<QString>> JudgmentsInFlexArray() = 0;
    virtual void subShowInfoDocsDuringPairwise() = 0;
    virtual void subMoveToNextJudgmentCell() = 0;   // the first or next judgment cell by the judgment order
    virtual bool oktoChangeFormulaToPairwise(const QString &NID) = 0;   // false when the user keeps the formula
    // The group ratings window.
    virtual void Form_Resize() = 0;   // lays the main window out again
    virtual void ShowDGInfoDocs() = 0;
};

// The host over a main window (group/frmMain_pairindiv.cpp).
std::unique_ptr<GroupWindowHost> groupWindowHost(frmMain &window);
