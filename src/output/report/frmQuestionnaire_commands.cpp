// What clicks, keys, buttons and menu tools of the questionnaire window do:
// recording a marked cell as the pair's judgment in the main window, keeping
// the pairs as they were before their first change here, reverting them, and
// handing the cluster back to the main window.
#include "output/report/frmQuestionnaire.h"
#include "model/ModelChanges.h"
#include "platform/EventPump.h"

#include "common/Conversions.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/clsMousePointer.h"
#include "engine/EngineSupport.h"
#include "engine/JudgmentWrite.h"
#include "group/Participants.h"
#include "hierarchy/TreeSupport.h"
#include "help/Help.h"
#include "shell/TabSupport.h"
#include "output/print/frmPrint.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"
#include "platform/prompt.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RichTextEdit.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QApplication>
#include <QTextEdit>
#include "hierarchy/TreeViews.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "model/ops/QuestionnaireEdits.h"

namespace {

constexpr int kJudgmentNote = 5;
const QColor kMark(192, 192, 192);

// Fills a note editor with stored note text. A RichTextEdit takes it through its own setter and
// any other QTextEdit has it read into its document. A null editor is passed over, so callers need
// not test what the main window hands them.
void setNoteText(QTextEdit *e, const QString &text) {
    if (!e) return;
    if (auto *r = qobject_cast<RichTextEdit *>(e)) r->setTextRTF(text);
    else RichText::read(*e->document(), text);
}

} // namespace

// ---- the pair of a row ----------------------------------------------------------------------

void frmQuestionnaire::orderPairOfRow(int row) {
    // Columns 20 and 21 hold the keys of the row's left and right elements. They are compared as
    // text, not as numbers: with N2 on the left and N10 on the right, "N10" sorts first, so mN1
    // becomes N10 although it stands on the right.
    const QString a = flxQuestionnaire->TextMatrix(row, 20), b = flxQuestionnaire->TextMatrix(row, 21);
    const bool ordered = a.compare(b, Qt::CaseSensitive) < 0;
    mN1 = ordered ? a : b;
    mN2 = ordered ? b : a;
}

// The key under which the pair's judgment is looked up: the node, then the two elements in the
// order orderPairOfRow gave them. That method must have run for the wanted row first, since mN1
// and mN2 keep the last pair handled.
QString frmQuestionnaire::pairKey() const { return mWRT + mN1 + mN2; }

// ---- the guard ------------------------------------------------------------------------------

bool frmQuestionnaire::judgmentGuard() {
    ModelContext &model = mModel;
    // The protection is read from the tree's selected node. A node without a definition counts as
    // not protected.
    const NodeDefs *def = ModelFields::nodeDefs(model).Find(TreeSupport::keyOf(TreeSupport::selectedNode(model)));
    const bool frozen = def && def->ProtectedJudgments;
    // Protected judgments and a checked combined participant both leave the decision to the main
    // window, which is told which of the two it is. In other cases the edit goes ahead unasked.
    if (frozen || ModelFields::isCombinedChecked(model)) return mHost->fcnAllowJudgmentsInCombined(frozen);
    return true;
}

// ---- recording ------------------------------------------------------------------------------

void frmQuestionnaire::keepFlagsBeforeFirstChange() {
    ModelContext &model = mModel;
    // The first call alone takes the flags. A later one would pick up the values this window's own
    // edits have set, and a revert would then restore those as the state before the window.
    if (mFlagsKept) return;
    mFlagsKept = true;
    mNotSavedBefore = ModelFields::editsNotInWorkingCopy(model);
    mJdgChangedBefore = ModelFields::jdgChanged(model);
}

// Has the main window build its judgment grid anew for the selected node. The note of which node
// the grid holds is emptied first; with no node selected it stays empty and nothing is built.
void frmQuestionnaire::rebuildMainGrid() {
    ModelContext &model = mModel;
    ModelFields::nodeInFlex(model).clear();
    const TreeNode node = TreeSupport::selectedNode(model);
    if (!node.isNull()) mHost->subSetupJudgmentFlex(node);
}

// Records the current cell of the grid as the judgment of its row's pair, or 0 for the pair when
// erase is set. The order matters: count, flags and the pair's old state are taken first, then the
// model is written, then the main window follows.
void frmQuestionnaire::subRecordJudgmentFromGrid(bool erase) {
    ModelContext &model = mModel;
    clsMousePointer pointer;
    pointer.SetCursor(Engine::calcState().gPrintingModelReport);
    FlexGrid *g = flxQuestionnaire;
    const int r = g->Row(), c = g->Col();
    if (r < 0 || r >= g->Rows()) return;
    const bool onScale = c >= 2 && c <= 18;
    // A cell off the scale (the pair's number or a name) is no judgment: it
    // changes nothing, rather than erasing the pair behind a row that keeps its mark.
    if (!onScale && !erase) return;
    // Counted before markRow below, because marking this row would already take it off the number
    // of missing ones.
    const int missingBefore = NumMissingJudgmentsInQuest();
    keepFlagsBeforeFirstChange();
    mChangedHere = true;
    double p = 0;
    if (onScale) {
        markRow(r, c);
        setBorder(true);
        p = scaleValue(c);
    }
    // Delete pressed on a scale cell has passed through the marking above. The value is dropped
    // here, and flxQuestionnaire_KeyDown takes the mark off again afterwards.
    if (erase) p = 0;
    orderPairOfRow(r);
    const QString key = pairKey();
    // The row of the pair's first change is kept so that RevertToOriginal knows which row to
    // redraw.
    if (!mcChangedRows.Exists(key)) mcChangedRows.Add(r, key);
    if (!mcChangedCols.Exists(key)) mcChangedCols.Add(c, key);
    const Judgment *record = ModelFields::judgments(model).Find(key);
    // The pair's state is copied at its first change and before the write below. Later changes of
    // the same pair leave the copy alone, so a revert goes back to the start and not just one
    // step.
    if (!mcOriginalJudgments.Exists(key)) {
        Judgment copy;
        copy.WRT = mWRT;
        copy.N1 = mN1;
        copy.N2 = mN2;
        // The record's own mark stays with the copy: a revert must not make a
        // change from before this window look saved.
        if (record) {
            copy.j = record->j;
            copy.Changed = record->Changed;
        }
        mcOriginalJudgments.Add(copy, key);
    }
    // The scale speaks for the left element, the record for mN1. With N2 on the left and N10 on
    // the right, marking column 7 gives p = 4 for N2; mN1 is N10, so 1/4 is stored. An erased pair
    // stays 0 and is not divided.
    const bool leftIsN1 = g->TextMatrix(r, 20) == mN1;
    const double j = p == 0 ? 0.0 : (leftIsN1 ? p : 1.0 / p);
    // An erased pair keeps a record of 0, so that a revert finds it. The
    // model is unsaved from here: the main grid's rebuild below may ask to
    // record, and an answer of No takes it back to its state before.
    QuestionnaireEdits::enterJudgment(model, mWRT, mN1, mN2, j, Engine::participantText(ModelFields::pid(model)));

    // The main window follows; it asks to record once the last missing pair is given.
    mHost->setGridMissingBefore(missingBefore == 1 && p != 0 ? 1 : 0);
    // The rebuild below can run RevertToOriginal, or even close this window, before it returns.
    // The count taken here shows afterwards whether a revert came in between.
    const int reverts = mReverts;
    Guards::Quietly("frmQuestionnaire: main grid", [&] {
        rebuildMainGrid();
        mHost->setSliderValue();
    });
    // Set back so that the next rebuild, from a revert or on closing, does not still find the last
    // pair announced as missing.
    mHost->setGridMissingBefore(0);
    if (mUnloaded) return;
    subSetQuestionnaireLabels();
    // Answered No there: the revert has put the flags back.
    if (mReverts != reverts) return;
}

void frmQuestionnaire::RevertToOriginal() {
    ModelContext &model = mModel;
    // With no judgment kept there is nothing to take back. A changed type, document or note is not
    // undone here, and the flags stay as that change left them.
    if (mcOriginalJudgments.Count() == 0) return;
    // Counted before the rebuild and the label update, so that a recording still waiting for its
    // own rebuild to return can tell that it was reverted.
    ++mReverts;
    QList<QuestionnaireEdits::KeptJudgment> kept;
    // The keys come from the kept copies and not from pairKey(), whose mN1 and mN2 belong to
    // whichever pair was handled last.
    for (const Judgment &copy : mcOriginalJudgments) kept.append({copy.WRT + copy.N1 + copy.N2, copy.j, copy.Changed});
    QuestionnaireEdits::restoreJudgments(model, mWRT, kept);
    for (const Judgment &copy : mcOriginalJudgments) {
        const QString key = copy.WRT + copy.N1 + copy.N2;
        // The row shows the judgment it has again.
        const int *row = mcChangedRows.Find(key);
        // The judgment itself is restored already; a pair whose row is unknown or outside the grid
        // just has no row to redraw.
        if (!row || *row < 0 || *row >= flxQuestionnaire->Rows()) continue;
        double j = copy.j;
        // The copy speaks for its N1, the row for its left element. A kept 1/4 for N10 against N2,
        // shown with N2 on the left, turns into 4 and marks column 7. A value of 0 marks no
        // column.
        if (flxQuestionnaire->TextMatrix(*row, 20) != copy.N1 && j != 0) j = 1.0 / j;
        markRow(*row, markedColumn(j));
    }
    setBorder(false);
    Guards::Quietly("frmQuestionnaire: revert", [&] { rebuildMainGrid(); });
    if (!mUnloaded) subSetQuestionnaireLabels();
    // Back to what they were before the window's first change; anything else
    // changed here meanwhile keeps the model unsaved.
    ModelFields::changes(model).takenBack(mNotSavedBefore || mOtherChange);
    ModelFields::jdgChanged(model) = mJdgChangedBefore;
    // The judgments are back as they were, so a type, document or note change is what can still
    // make Esc ask about saving.
    mChangedHere = mOtherChange;
}

void frmQuestionnaire::subHandBackJudgments() {
    ModelContext &model = mModel;
    // An unchanged cluster is not handed back, which spares the main grid a rebuild and leaves its
    // slider alone.
    if (!ModelFields::judgmentsInClusterChanged(model)) return;
    rebuildMainGrid();
    mHost->setSliderValueForQuestionnaire();
}

// ---- grid events ----------------------------------------------------------------------------

void frmQuestionnaire::flxQuestionnaire_Click() {
    if (!judgmentGuard()) return;
    // A click outside the cells gives -1 here. Without this test the grid's current cell, left
    // from an earlier click or key, would be recorded again.
    if (flxQuestionnaire->MouseRow() == -1 || flxQuestionnaire->MouseCol() == -1) return;
    subRecordJudgmentFromGrid(false);
}

void frmQuestionnaire::flxQuestionnaire_KeyPress(int keyAscii) {
    // Esc is handled ahead of the guard, so that closing the window does not depend on being
    // allowed to edit judgments.
    if (keyAscii == 27) {
        Form_KeyPress(27);
        return;
    }
    if (!judgmentGuard()) return;
    FlexGrid *g = flxQuestionnaire;
    if (keyAscii == ' ') {
        subRecordJudgmentFromGrid(false);
        return;
    }
    if (keyAscii < '1' || keyAscii > '9') return;
    const int r = g->Row();
    if (r < 0 || r >= g->Rows()) return;
    const QString digit = QString(QChar(char16_t(keyAscii)));
    // The search runs from the left, so a digit marks the left half of the scale: "3" stops at
    // column 8 and does not reach column 12. The right half is reached with the mouse, the space
    // key on a cell or cmdInvert.
    for (int c = 2; c <= 18; ++c)
        if (g->TextMatrix(r, c) == digit) {
            // The cell is made current first, because the recording reads its row and column from
            // the grid.
            g->Select(r, c);
            subRecordJudgmentFromGrid(false);
            return;
        }
}

void frmQuestionnaire::flxQuestionnaire_KeyDown(int keyCode) {
    if (keyCode != Qt::Key_Delete) return;
    if (!judgmentGuard()) return;
    // Erasing works from any column of the row, including the names. The recording may have marked
    // the current cell on the way, which the two calls below undo.
    subRecordJudgmentFromGrid(true);
    if (mUnloaded) return;
    setBorder(false);
    markRow(flxQuestionnaire->Row(), -1);
}

// ---- buttons --------------------------------------------------------------------------------

void frmQuestionnaire::cmdInvert_Click() {
    FlexGrid *g = flxQuestionnaire;
    if (!judgmentGuard()) return;
    const int c = g->Col();
    // Column 10 is the "1" in the middle and its own mirror image, so there is nothing to invert.
    if (c != 10 && g->Row() >= 0) {
        // Mirrors the cell about column 10: column 7, a value of 4, goes to column 13, a value of
        // 1/4. From columns 0, 1, 19 and 20 the mirror lies off the scale as well, and the
        // recording then changes nothing.
        g->Select(g->Row(), 20 - c);
        subRecordJudgmentFromGrid(false);
    }
    if (!mUnloaded) g->setFocus();
}

void frmQuestionnaire::cmdCalculate_Click() { subCalculate(); }

void frmQuestionnaire::cmdOK_Click() {
    // Done before unload(), which closes the window without handing anything back.
    subHandBackJudgments();
    unload();
}

void frmQuestionnaire::cmdCancel_Click() {
    RevertToOriginal();
    unload();
}

void frmQuestionnaire::Form_KeyPress(int keyAscii) {
    ModelContext &model = mModel;
    if (keyAscii != 27) return;
    // Only what was changed in this window is offered to keep or give up:
    // other unsaved changes of the model are not this window's to ask about.
    if (!ModelFields::editsNotInWorkingCopy(model) || !mChangedHere) {
        unload();
        return;
    }
    switch (Prompt::MsgBox(QStringLiteral("Save changes?"), Prompt::vbYesNoCancel | Prompt::vbQuestion,
                           QString::fromLatin1(Prompt::ProductName), this)) {
    case Prompt::vbYes:
        subHandBackJudgments();
        unload();
        break;
    case Prompt::vbNo:
        RevertToOriginal();
        unload();
        break;
    // Cancel leaves the window open with its changes as they are.
    default: break;
    }
}

// The cover hides the main window's changes from before this window closes until the calculation
// returns. mHost is used after unload(), so unload() must leave this object alive; subGo and
// subGoModelView rely on the same.
void frmQuestionnaire::subCalculate() {
    mHost->pCoverOn(true);
    unload();
    mHost->mnuAssessmentCalculate_Click();
    mHost->pCoverOn(false);
}

// ---- the menus ------------------------------------------------------------------------------

void frmQuestionnaire::tlbQ_ToolClick(const QString &key) {
    // Setting a tool's state from code can arrive here like a click. Without the test, showing the
    // node's type would count as changing it.
    if (mSettingTools) return;
    if (key == QLatin1String("ID_FilePrintpreview")) subPrintPreview();
    else if (key == QLatin1String("ID_FilePrint")) subPrint();
    else if (key == QLatin1String("ID_FileExit")) unload();
    else if (key == QLatin1String("ID_EditInformation")) subEditInformation();
    else if (key == QLatin1String("ID_EditNote")) subEditJudgmentNote();
    else if (key == QLatin1String("ID_AssessmentType1")) subSetCompareType(1);
    else if (key == QLatin1String("ID_AssessmentType2")) subSetCompareType(2);
    else if (key == QLatin1String("ID_AssessmentType3")) subSetCompareType(3);
    else if (key == QLatin1String("ID_AssessmentCalculate")) subCalculate();
    else if (key == QLatin1String("ID_GoVerbalAssessment")) subGo(2);
    else if (key == QLatin1String("ID_GoNumericalAssessment")) subGo(1);
    else if (key == QLatin1String("ID_GoGraphicalAssessmant")) subGo(3);
    else if (key == QLatin1String("ID_GoModelView")) subGoModelView();
    else if (key == QLatin1String("ID_HelpContents")) modHTMLHelp::subShowHelpContents();
    else if (key == QLatin1String("ID_HelpTutorials")) modHTMLHelp::subShowHelpTutorials();
    else if (key == QLatin1String("ID_HelpQuickStartGuide")) modHTMLHelp::subShowHelpQuickStartGuide();
    else if (key == QLatin1String("ID_HelpArtofModeling")) modHTMLHelp::subShowHelpArtOfModeling();
    else if (key == QLatin1String("ID_HelpAbout")) modHTMLHelp::subShowAbout();
    else if (key == QLatin1String("ID_HelpQvOnWeb")) modHTMLHelp::subLaunchWebPage(this, QString(), QString());
}

void frmQuestionnaire::setTypeTools(int n) {
    FlagGuard<bool> setting(mSettingTools, true);
    // Ticks the one tool that matches n and clears the others; n = 0 clears all three.
    for (int i = 1; i <= 3; ++i) tlbQ->Tools(QStringLiteral("ID_AssessmentType%1").arg(i)).setState(i == n ? 1 : 0);
}

void frmQuestionnaire::subShowCompareType() {
    ModelContext &model = mModel;
    const NodeInfo *info = ModelFields::nodeInfos(model).Find(mWRT);
    // A node without a record or with an empty type is treated as "I". A type other than the three
    // known ones is kept as it is, but no tool is ticked for it.
    mCompareType = info && !info->jType.isEmpty() ? info->jType : QStringLiteral("I");
    const QString &type = mCompareType;
    const int n = type == QLatin1String("I") ? 1 : type == QLatin1String("P") ? 2 : type == QLatin1String("L") ? 3 : 0;
    setTypeTools(n);
}

void frmQuestionnaire::subSetCompareType(int n) {
    ModelContext &model = mModel;
    // The goal is a node too, so fewer than two nodes means there is nothing below it.
    if (!TreeViews::mtv(model) || TreeViews::mtv(model)->NodeCount() < 2) {
        Prompt::MsgBox(QStringLiteral("There are no alternatives or elements below current node to compare"), Prompt::vbOKOnly,
                       QString::fromLatin1(Prompt::ProductName), this);
        FlagGuard<bool> setting(mSettingTools, true);
        // The click has ticked the refused tool already; it is cleared under the flag, so that
        // clearing it is not taken as another command.
        tlbQ->Tools(QStringLiteral("ID_AssessmentType%1").arg(n)).setState(0);
        return;
    }
    keepFlagsBeforeFirstChange();
    // RevertToOriginal does not restore the type. This flag makes it leave the model unsaved for
    // the sake of the new type.
    mOtherChange = true;
    mChangedHere = true;
    setTypeTools(n);
    mCompareType = n == 1 ? QStringLiteral("I") : n == 2 ? QStringLiteral("P") : QStringLiteral("L");
    QuestionnaireEdits::setComparisonType(model, TreeSupport::keyOf(TreeSupport::selectedNode(model)), mCompareType);
    subSetQuestionnaireLabels();
    // The main window reads the node's type again for the comparison it shows.
    mHost->subReadAndCheckSelectedCompareType();
}

void frmQuestionnaire::subEditInformation() {
    ModelContext &model = mModel;
    const QString key = TreeSupport::keyOf(TreeSupport::selectedNode(model));
    if (key.isEmpty()) return;
    // The document may be edited and saved with the model: a later revert
    // leaves the model unsaved.
    keepFlagsBeforeFirstChange();
    mOtherChange = true;
    mChangedHere = true;
    mHost->loadDocument(key);
    mHost->subEditDocument(false);
}

void frmQuestionnaire::subEditJudgmentNote() {
    ModelContext &model = mModel;
    FlexGrid *g = flxQuestionnaire;
    const int r = g->Row();
    if (r < 0 || r >= g->Rows()) return;
    orderPairOfRow(r);
    const QString key = pairKey();
    // Emptied first, so that a pair without a note opens an empty editor and not the text of the
    // pair before it.
    setNoteText(mHost->RichTextBackup(), QString());
    Guards::Quietly("frmQuestionnaire: note", [&] {
        if (const Judgment *j = ModelFields::judgments(model).Find(key)) setNoteText(mHost->RichTextBackup(), j->Note);
    });
    QString caption;
    // The names come from the rating intensities, from the nodes below mWRT or from the
    // alternatives, tried in that order. A failure on the way ends in the handler below, since a
    // caption is not worth losing the note for.
    try {
        QString a, b;
        if (mHost->shownComparison().intensities) {
            a = ModelFields::intensities(model).Item(mN1).IntensityName;
            b = ModelFields::intensities(model).Item(mN2).IntensityName;
        } else if (const TreeNode wrt = TreeViews::mtv(model) ? TreeViews::mtv(model)->Nodes(mWRT) : TreeNode(); !wrt.isNull() && wrt.Children() > 0) {
            a = ModelFields::nodeDefs(model).Item(mN1).NodeName;
            b = ModelFields::nodeDefs(model).Item(mN2).NodeName;
        } else if (ModelFields::activeAlternativeCount(model) > 0) {
            a = ModelFields::altsGlobal(model).Item(mN1).AltName;
            b = ModelFields::altsGlobal(model).Item(mN2).AltName;
        } else {
            throw std::runtime_error("no names");
        }
        const TreeNode node = TreeSupport::selectedNode(model);
        float pid = ModelFields::pid(model);
        // Each name is cut to eight characters and then trimmed: "Reliability" becomes "Reliabil",
        // and a name cut just behind a space loses the space.
        caption = a.left(8).trimmed() + QStringLiteral(" vs. ") + b.left(8).trimmed() + QStringLiteral(" w.r.t. ") +
                  (node.isNull() ? QString() : node.Text()).left(8).trimmed() + QStringLiteral(" for ") + Participants::personName(model, pid);
    } catch (...) {
        caption.clear();   // the note opens without a caption
    }
    keepFlagsBeforeFirstChange();
    mOtherChange = true;
    mChangedHere = true;
    mHost->OpenInfoOrNote(kJudgmentNote, key, mHost->RichTextBackup(), caption, false, false);
}

void frmQuestionnaire::subGo(int tab) {
    mHost->pCoverOn(true);
    unload();
    mHost->switchToTab(tab);
    // The graphical comparison works with the slider, which has to be set to the judgment once its
    // tab is shown.
    if (tab == 3) mHost->setSliderValue();
    mHost->pCoverOn(false);
}

void frmQuestionnaire::subGoModelView() {
    ModelContext &model = mModel;
    mHost->pCoverOn(true);
    unload();
    mHost->forgetMainToolbarMode();
    mHost->setCurrentTab(0);
    // Pending events are handled first, so that the tab change has taken effect when the tree
    // holder's visibility is tested.
    EventPump::run();
    Guards::Quietly("frmQuestionnaire: tree focus", [&] {
        if (mHost->vsELTVholder() && mHost->vsELTVholder()->isVisible()) TreeSupport::focusTree(TreeViews::mtv(model));
    });
    mHost->pCoverOn(false);
}

// ---- printing -------------------------------------------------------------------------------

bool frmQuestionnaire::subPrintPreview() {
    auto &ps = gProcess();
    // The border around the current cell is taken off, so that the printed grid does not show it.
    setBorder(false);
    frmPrint &w = frmPrint::shared();
    mHost->claimPrintWindow(w);
    // Caller and grid are passed through the process state and must be set before
    // Print_ActiveControl runs.
    ps.gPrintCaller = 8;
    ps.gGridToPrint = flxQuestionnaire;
    w.Print_ActiveControl();
    if (!ps.gPrintAborted) return true;
    // An aborted job is reported by the return value, and the shared flag is cleared so that the
    // next job does not start out as aborted.
    ps.gPrintAborted = false;
    return false;
}

void frmQuestionnaire::subPrint() {
    auto &ps = gProcess();
    frmPrint &w = frmPrint::shared();
    bool printed = false;
    {
        // Held just while the pages are built; it is back to its old value before the setup dialog
        // opens.
        FlagGuard<bool> toPrinter(mHost->printsToPrinter(), true);
        printed = subPrintPreview();
    }
    // The tests run in this order so that an aborted or empty job does not bring up the printer
    // setup. Declining the setup prints nothing.
    if (printed && w.vp().pageCount() >= 1 && w.PrintSetup()) w.printDocument();
    // The pointer refers to this window's own grid and must not outlive it.
    ps.gGridToPrint = nullptr;
    w.hide();
}
