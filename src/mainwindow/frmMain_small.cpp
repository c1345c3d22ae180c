// Small shared routines of the main window: the model view's reset after a
// model or participant was loaded, the toolbar's note icon, and commands and
// automation entries that only hand over to other features (the synthesis
// window, documents and notes, the tree's
// priority fills, the shortening of node paths, the help pages).
#include "mainwindow/BlankTools.h"
#include "mainwindow/frmMain.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/modCheckers.h"
#include "engine/EngineSupport.h"
#include "synthesis/frmSynthesis.h"
#include "help/Help.h"
#include "mainwindow/PathShortening.h"
#include "hierarchy/LoadTreeControl.h"
#include "mainwindow/frmOptions.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "assessment/AssessmentCommands.h"
#include "datagrid/DataGridCommands.h"
#include "documents/DocumentCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/AltsList.h"
#include "synthesis/SynthesisCommands.h"
#include "model/ModelFields.h"

#include <QApplication>

// ============================================================================
// ---- command dispatch and table: model-view reset ----
// ============================================================================

void frmMain::ResetTVview() {
    if (ModelFields::ie(model()) || !mtv) return;
    // A model loaded into a blank window: its tools come back with its tree.
    if (BlankTools::fcnBlankToolsOn(*this) && mtv->NodeCount() > 0) SetMainToolbar(QStringLiteral("TREEVIEW"));
    QPointer<frmMain> self(this);
    TreeControl *tv = mtv;
    TreeNode first = LoadTree::FirstNode(*tv);
    if (!first.isNull()) first.EnsureVisible();
    Guards::DoEvents(ModelFields::callFromDoEvents(model()));
    if (!self || mtv != tv) return;

    const bool treeShown = !tv->isHidden();
    tv->setVisible(false);
    {
        // The refresh must not take the wait cover down.
        FlagGuard<bool> ie(ModelFields::ie(model()), true);
        FlagGuard<bool> cover(mDontTurnPcoverOff, true);
        hierarchyCommands().subTVrefresh();
    }
    const TreeNode sel = tv->SelectedItem();
    ModelFields::wasSelected(model()) = sel.isNull() ? QString() : sel.Key();
    const TreeNode top = LoadTree::FirstNode(*tv);
    if (!top.isNull()) tv->setSelectedItem(top);
    hierarchyCommands().mnuViewExpandAll_Click();
    if (!ModelFields::wasSelected(model()).isEmpty() && tv->Nodes().Exists(ModelFields::wasSelected(model()))) tv->setSelectedItem(tv->Nodes(ModelFields::wasSelected(model())));
    const TreeNode now = tv->SelectedItem();
    if (!now.isNull()) hierarchyCommands().updatePriorityTxts(now);

    Guards::Quietly("ResetTVview", [&] {
        tv->setVisible(treeShown);
        if (tv->isVisible()) tv->setFocus(Qt::OtherFocusReason);
        altsList().subsetflxAltsColWidths();
    });
}

// ============================================================================
// ---- command dispatch and table: note icon ----
// ============================================================================

void frmMain::NoteIcon(bool on) {
    if (mExitNoteIcon) return;
    Guards::Quietly("NoteIcon", [&] {
        if (!tlbMain) return;
        if (const std::optional<bool> yes = Documents::showNoteTools(*tlbMain, on)) mNoteYes = *yes;
        // The group windows' toolbars carry the same two tools; they come with those windows.
        if (!ModelFields::openingModel(model())) {
            tlbMain->setRedraw(true);
            tlbMain->setRedraw(false);
        }
    });
}

// ============================================================================
// ---- command dispatch and table: synthesis for automation ----
// ============================================================================


// ============================================================================
// ---- command dispatch and table: documents and notes ----
// ============================================================================


// ============================================================================
// ---- command dispatch and table: priority fills off ----
// ============================================================================

void frmMain::mnuViewPriorityFillsOff_click() {
    {
        FlagGuard<bool> fills(mSettingViewPriorityFills, true);
        hierarchyCommands().subTVrefresh();
        Guards::Quietly("mnuViewPriorityFillsOff_click", [&] {
            if (mtv && mtv->isVisible()) mtv->setFocus(Qt::OtherFocusReason);
        });
    }
    mSettingViewPriorityFills = false;
    ModelFields::tvChanged(model()) = true;
}

QString frmMain::shorten(const QString &path, int how) {
    return PathShortening::fcnShortenPath(path, how, gProcess().gPathChars);
}

// ============================================================================
// ---- command dispatch and table: help ----
// ============================================================================

void frmMain::subShowHelpForFocus() {
    // The topic of the focused control or of the nearest container that has one,
    // else the page of the view shown.
    int context = 0;
    for (QWidget *w = QApplication::focusWidget(); w && w != this && context == 0; w = w->parentWidget()) {
        if (w->window() != this) break;
        context = w->property("HelpContextID").toInt();
    }
    if (modHTMLHelp::fcnHelpTopicExists(context)) {
        modHTMLHelp::subShowHelpContext(context);
        return;
    }
    modHTMLHelp::subShowHelpPage(modHTMLHelp::fcnHelpPageForTab(Tab1 ? Tab1->currentIndex() : 0));
}

void frmMain::mnuHelpSamplesHtml_Click() {
    QString path;
    if (modCheckers::fcnFindSamplesPage(path)) modHTMLHelp::subLaunchWebPage(this, QStringLiteral("samples"), path);
}

bool frmMain::mfrmOptionsLoaded() const { return frmOptions::filledFor(model()); }
