// The model's global and active alternatives: adding one (with the question
// about a name already in use), renaming it from the list beside the tree,
// the data grid or the automation interface, taking one or all out of the
// active set with the recalculation of the covering objectives judged
// pairwise, and the numbered family of alternative commands.
#include "mainwindow/frmMain.h"
#include "model/ModelChanges.h"

#include "common/Conversions.h"
#include "common/Guards.h"
#include "common/LongInputBox.h"
#include "common/clsMousePointer.h"
#include "hierarchy/TreeSupport.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/ModelNodes.h"

using namespace TreeSupport;

namespace {

const QChar kCancel(27);   // the long input box's answer for Cancel

// The names the model's column can hold; a longer one is refused, never cut.
bool nameFits(const frmMain &m, const QString &name) {
    // A field size of 0 or less means no limit. The size counts the name as typed, outer spaces
    // included.
    return m.mAltNameFieldSize <= 0 || name.size() <= m.mAltNameFieldSize;
}
QString tooLongText(const frmMain &m, const QString &name) {
    return QStringLiteral("An alternative name can have at most %1 characters; this one has %2.")
        .arg(m.mAltNameFieldSize)
        .arg(name.size());
}

// The active alternative that list row `row` shows, or empty.
QString listedAID(frmMain &m, int row) {
    // Converts a zero-based list row to a one-based position in the active set: with an offset of
    // 1, row 0 is position 1. The range check lets callers pass a row with no alternative behind
    // it and get an empty string instead of a failed lookup.
    const int pos = row + m.fcnAltsListRowOffset();
    if (row < 0 || pos < 1 || pos > m.mcAltsActive.Count()) return QString();
    return m.mcAltsActive.Item(pos);
}

// Returns 0 both for an objective without a formula record and for a type text that is not a
// number, so the recalculation below treats the two alike.
int formulaType(frmMain &m, const QString &nid) {
    const llCritFormula *f = m.mcLLcritFormulas.Find(nid);
    if (!f) return 0;
    bool ok = false;
    const int t = f->FType.trimmed().toInt(&ok);
    return ok ? t : 0;
}

// The covering objectives judged pairwise (or without a formula) get their
// priorities again from the alternatives that are active now.
void recalculatePairwiseCoveringObjectives(frmMain &m) {
    const TreeNode goal = firstNode(m);
    if (goal.isNull()) return;
    KeyedCollection<TreeNode> all, leaves;
    int levels = 0, level = 0;
    Nodes::Traverse(m, goal, levels, &all, &leaves, false, level);
    for (const TreeNode &leaf : leaves) {
        const int type = formulaType(m, leaf.Key());
        // Objectives with any other formula type keep the priorities they have.
        if (type != 9 && type != 0) continue;
        Nodes::CalculateWRT(m, leaf);
        if (m.mNextPersonID != 2) m.CalculateWRTForAllPlayers(leaf, false);
    }
    m.setStatusBarCaption(QString());
}

} // namespace

// ---- adding ----------------------------------------------------------------------

namespace {

// AName and AID are passed in and out. On success AID receives the new key; when the user gives
// up, AName comes back empty and AID is left untouched, which is how a caller tells the two apart.
void addAlternative(frmMain &m, QString &AName, QString &AID, bool quiet, bool refreshAfter, bool makeActive) {
    // A quiet call never opens a box: a name that is too long throws before anything changes, and
    // a duplicate name is accepted without a question.
    if (quiet) {
        if (!nameFits(m, AName)) throw QvError(QvError::InvalidProcedureCall, tooLongText(m, AName));
    } else {
        // Ask again until the name fits and is new, or the user says to add it anyway.
        for (bool again = true; again;) {
            // The loop is left by a break, which goes on to the adding, or by the return after an
            // empty answer. Each new answer runs through both the length and the duplicate check
            // again.
            again = false;
            QString question;
            if (!nameFits(m, AName)) {
                Prompt::MsgBox(tooLongText(m, AName), Prompt::vbOKOnly, QStringLiteral("Quorvane"), &m);
            } else {
                // Case and outer spaces are ignored, so " car" and "Car" count as the same name
                // here.
                const QString wanted = AName.trimmed().toUpper();
                bool duplicate = false;
                for (const AltGlobal &a : m.mcAltsGlobal)
                    if (a.AltName.trimmed().toUpper() == wanted) {
                        duplicate = true;
                        break;
                    }
                if (!duplicate) break;
                // No is the default button; it leads to the input box with the refused name filled
                // in, so the user can alter it.
                if (Prompt::MsgBox(QStringLiteral("A global alternative named ") + AName +
                                       QStringLiteral(" is already defined. Proceed anyway?"),
                                   Prompt::vbYesNo | Prompt::vbInformation | Prompt::vbDefaultButton2,
                                   QStringLiteral("Quorvane"), &m) == Prompt::vbYes)
                    break;
            }
            const QString answer = Prompt::InputBox(QStringLiteral("Alternative name"), QStringLiteral("Enter Alternative Name"), AName, nullptr, &m);
            if (answer.isEmpty()) {
                AName.clear();
                return;
            }
            AName = answer;
            again = true;
        }
    }

    AltGlobal alt;
    alt.AltName = AName;
    alt.AID = QStringLiteral("A") + QString::number(m.mNextAltID);
    // The global collection comes first because a throw here must leave AID, the active set and
    // the counter as they were. With mNextAltID at 7 the key is "A7".
    m.mcAltsGlobal.Add(alt, alt.AID);   // a key in use throws, and nothing is added
    AID = alt.AID;
    if (makeActive) m.mcAltsActive.Add(alt.AID);
    // Raised after the adds, so the number is used up once the alternative is really in the model.
    ++m.mNextAltID;
    if (makeActive && m.flxAlts) {
        FlexGrid &g = *m.flxAlts;
        if (g.Cols() < 2) g.setCols(2);
        // The new alternative stands last in the active set. With an offset of 1 and three active
        // alternatives, it goes into row 2 of a list with three rows.
        const int row = m.mcAltsActive.Count() - m.fcnAltsListRowOffset();
        g.setRows(m.mcAltsActive.Count());
        if (row >= 0 && row < g.Rows()) {
            g.setCell(flexcpFontSize, row, 0, g.Rows() - 1, g.Cols() - 1, double(m.mAltsGridFontSize));
            g.setTextMatrix(row, 0, AName.trimmed());
        }
    }
    m.setModelChangedFlags();
    // The tree shows nothing new for an alternative that is merely global, so refreshAfter has an
    // effect only together with makeActive.
    if (makeActive && refreshAfter) m.subTVrefresh();
}

} // namespace

void frmMain::subAddAltGlobalDontMakeActive(QString &AName, QString &AID, bool quiet, bool refreshAfter) {
    addAlternative(*this, AName, AID, quiet, refreshAfter, false);
}

void frmMain::subAddAltGlobalAndMakeActive(QString &AName, QString &AID, bool quiet, bool refreshAfter) {
    addAlternative(*this, AName, AID, quiet, refreshAfter, true);
}

// For the facilitator only. Tab 8 hands over to the data grid's own insert command, tab 0
// continues here, and other tabs do nothing; without a tab strip the tab counts as 0.
void frmMain::mnuEditInsertAlt_Click() {
    if (!mFacilitator) return;
    const int tab = Tab1 ? Tab1->CurrTab() : 0;
    if (tab == 8) {
        mnuDataEditInsertAlternative_Click();
        return;
    }
    if (tab != 0) return;
    frmLongInputBox::HelpContextID() = 200;
    QString name = Globals::fcnLongInputBox(QStringLiteral("Alternative name"), QStringLiteral("Quorvane"), QString(), 0, false);
    if (name.isEmpty() || name == QString(kCancel)) return;
    // Must start empty: addAlternative fills it on success alone, so an empty value afterwards
    // means the user gave up at the question about the name.
    QString aid;
    // This call already refreshes the tree, but before the objectives' records below are changed;
    // that is why a second refresh follows at the end.
    subAddAltGlobalAndMakeActive(name, aid, false, true);
    if (aid.isEmpty() || name.isEmpty()) return;
    // The covering objectives now judge one more alternative: with one it
    // needs no judgment (priority 1), with more they wait for judgments.
    const TreeNode goal = firstNode(*this);
    if (goal.isNull()) return;
    KeyedCollection<TreeNode> all, leaves;
    int levels = 0, level = 0;
    Nodes::Traverse(*this, goal, levels, &all, &leaves, false, level);
    // Counted after the add, so 1 means that the new alternative is the only active one.
    const bool single = mcAltsActive.Count() == 1;
    // The first alternative gets its priority 1 under every covering objective,
    // so that none of them is left without a priority for it.
    for (const TreeNode &leaf : leaves) {
        const QString nid = leaf.Key();
        NodeInfo *info = mcNodeinfo.Find(nid);
        if (!info) continue;
        info->Changed = true;
        // Going from one active alternative to two turns this from true to false, and the next
        // refresh then marks the objective as unassessed.
        info->Assessed = single;
        if (single) {
            const QString first = mcAltsActive.Item(1);
            AltPrty &p = recordFor(mcAltsPrty, first, nid, [this](AltPrty &r) { r.PID = Conv::CStr(mPID); });
            p.Lpriority = 1.0;
            p.Changed = true;
        }
    }
    if (!single) {
        // The current node's cluster waits for a calculation: its priorities go to 0.
        const TreeNode current = selectedNode(*this);
        if (!current.isNull()) {
            const int n = Nodes::setClusterNIDs(*this, current);
            // The cluster entries are used from index 1. The priority key is the member's ID
            // followed by the current node's key, for example "A1" and "N5" giving "A1N5"; members
            // without such a record are skipped.
            for (int i = 1; i <= n && i < int(ClusterNIDs.size()); ++i)
                if (AltPrty *p = mcAltsPrty.Find(ClusterNIDs[size_t(i)] + current.Key())) {
                    p->Lpriority = 0;
                    p->Changed = true;
                }
        }
    }
    Guards::Quietly("mnuEditInsertAlt_Click refresh", [&] {
        subTVrefresh();
        focusTree(mtv);
        updatePriorityTxts();
        // Cleared after the refresh, because subTVrefresh does not switch to the indicators by
        // itself while this holds a name.
        mNodeBeingAdded.clear();
    });
}

// ---- renaming ---------------------------------------------------------------------

namespace {

// Asks for the new name of alternative `alt` until it is given or the user
// gives up; true when the name changed hands.
bool askNewName(frmMain &m, AltGlobal &alt, int helpTopic) {
    QString suggestion = alt.AltName;
    for (;;) {
        frmLongInputBox::HelpContextID() = helpTopic;
        const QString answer =
            Globals::fcnLongInputBox(QStringLiteral("Edit Alternative Name"), QStringLiteral("Quorvane"), suggestion, 0, false);
        // An empty answer and Cancel both leave the alternative as it was.
        if (answer.isEmpty() || answer == QString(kCancel)) return false;
        if (!nameFits(m, answer)) {
            Prompt::MsgBox(tooLongText(m, answer), Prompt::vbOKOnly, QStringLiteral("Quorvane"), &m);
            // The overlong text is offered again so that the user can shorten it; after a refused
            // duplicate the box returns to the present name instead.
            suggestion = answer;
            continue;
        }
        // This comparison is exact, so a name that differs only in case raises no question here.
        // An unchanged name skips the check.
        bool duplicate = false;
        if (answer != alt.AltName)
            for (const AltGlobal &a : m.mcAltsGlobal)
                if (a.AltName == answer) {
                    duplicate = true;
                    break;
                }
        if (duplicate &&
            Prompt::MsgBox(QStringLiteral("A global alternative named ") + answer + QStringLiteral(" is already defined. Rename anyway?"),
                           Prompt::vbYesNo | Prompt::vbInformation | Prompt::vbDefaultButton2, QStringLiteral("Quorvane"),
                           &m) != Prompt::vbYes) {
            suggestion = alt.AltName;
            continue;
        }
        // The reference points at the model's own record, so this assignment is the rename; the
        // callers just update the grid text.
        alt.AltName = answer;
        return true;
    }
}

} // namespace

// An empty argument renames the alternative selected in the list beside the tree, "Data Grid" the
// one in the data grid's current row; other values do nothing.
void frmMain::mnuEditAltName_Click(const QString &WhereToEdit) {
    if (WhereToEdit.isEmpty()) {
        if (mcAltsActive.Count() == 0 || !flxAlts) return;
        const int row = flxAlts->Row();
        if (row < 0) {
            Prompt::MsgBox(QStringLiteral("Select an alternative first."), Prompt::vbOKOnly, QStringLiteral("Quorvane"), this);
            return;
        }
        AltGlobal *alt = mcAltsGlobal.Find(listedAID(*this, row));
        if (alt && askNewName(*this, *alt, 891)) flxAlts->setTextMatrix(row, 0, alt->AltName.trimmed());
        // Asked is changed: the model is marked whether or not the name changed.
        setModelChangedFlags();
        Guards::Quietly("mnuEditAltName_Click focus", [&] { flxAlts->setFocus(); });
        return;
    }
    if (WhereToEdit != QLatin1String("Data Grid") || !flxData) return;
    FlexGrid &g = *flxData;
    const int count = mcAltsGlobal.Count();
    // The alternatives begin below two leading rows. With three global alternatives and no ideal
    // one, rows 2 to 4 are accepted and row 5 ends the command; a row above the first is moved
    // down to it.
    if (g.Row() >= count + 2) return;
    const int firstRow = mIdealAltInDataGrid ? 3 : 2;
    if (g.Row() < firstRow) g.setRow(firstRow);
    Guards::Quietly("mnuEditAltName_Click data grid", [&] {
        const int row = g.Row();
        // Column 0 holds the alternative's key, while the visible name is in column mposAlts.
        AltGlobal *alt = mcAltsGlobal.Find(g.TextMatrix(row, 0).trimmed());
        if (alt && askNewName(*this, *alt, 850)) g.setTextMatrix(row, mposAlts, alt->AltName);
    });
    subSetAltFlxText();
    setModelChangedFlags();
    Guards::Quietly("mnuEditAltName_Click focus", [&] { g.setFocus(); });
}

// The rename without a dialog: duplicates are accepted without a question, and errors are thrown
// to the caller instead of being shown.
void frmMain::QVCSetAlternativeText(const QString &AID, const QString &newText) {
    changes().note(ModelChange::Alternatives);
    // Both this check and the lookup come before the assignment, so a refused call leaves the name
    // unchanged.
    if (!nameFits(*this, newText)) throw QvError(QvError::InvalidProcedureCall, tooLongText(*this, newText));
    AltGlobal *alt = mcAltsGlobal.Find(AID);
    if (!alt) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    alt->AltName = newText;
    subSetAltFlxText();
    setModelChangedFlags();
}

// ---- the active set -----------------------------------------------------------------

void frmMain::subActiveAlternativeDelete(const QString &AltNID) {
    // Runs backwards because removing an entry moves the later ones down; a forward walk would
    // skip the one after each match.
    for (int pos = mcAltsActive.Count(); pos >= 1; --pos) {
        if (mcAltsActive.Item(pos).compare(AltNID, Qt::CaseInsensitive) != 0) continue;
        // The list row is worked out from the position in the same step as the removal, so the
        // list and the active set stay aligned for the entries still to be visited.
        const int row = pos - fcnAltsListRowOffset();
        mcAltsActive.Remove(pos);
        if (flxAlts && row >= 0 && row < flxAlts->Rows()) flxAlts->RemoveItem(row);
    }
    // Comes after the loop so that the priorities are worked out from the reduced set.
    recalculatePairwiseCoveringObjectives(*this);
}

// A node without children gives true whatever the active set holds. A node with children gives
// true only when no alternative is active and at least one child has no children itself.
bool frmMain::AnyChildrenAreAlternatives(const TreeNode &pNode) {
    if (pNode.isNull()) return false;
    if (pNode.Children() == 0) return true;
    if (mcAltsActive.Count() > 0) return false;
    for (const TreeNode &c : childrenOf(pNode))
        if (c.Children() == 0) return true;
    return false;
}

void frmMain::mnuEditAlternativeInactivate_Click() {
    if (mcAltsActive.Count() == 0 || !flxAlts) return;
    Guards::Quietly("mnuEditAlternativeInactivate_Click focus", [&] { flxAlts->setFocus(); });
    const int row = flxAlts->Row();
    if (row < 0) {
        Prompt::MsgBox(QStringLiteral("Select an alternative first."), Prompt::vbOKOnly, QStringLiteral("Quorvane"), this);
        return;
    }
    // At least three must be active, so that two remain afterwards.
    if (mcAltsActive.Count() <= 2) {
        Prompt::MsgBox(QStringLiteral("Cannot inactivate when there are only two active alternatives"), Prompt::vbOKOnly,
                       QStringLiteral("Quorvane"), this);
        return;
    }
    const QString aid = listedAID(*this, row);
    if (aid.isEmpty()) return;
    if (Prompt::MsgBox(QStringLiteral("OK to inactivate this Alternative? (It will still be available on the data and values grids.)"),
                       Prompt::vbOKCancel | Prompt::vbQuestion, QStringLiteral("Alternative: ") + flxAlts->TextMatrix(row, 0),
                       this) != Prompt::vbOK)
        return;
    // The revert copy has to be made while the alternative is still active; if it is not made,
    // nothing is changed.
    if (!fcnRevertCopyFirst(QStringLiteral("Before inactivating alternative"))) return;
    subActiveAlternativeDelete(aid);
    // The data grid is brought in line only when it has content beyond its two leading rows or is
    // marked as up to date.
    if ((flxData && flxData->Rows() > 2) || mFlxDataUpToDate) CheckAcitiveAltsInDataFlex();
    subTVrefresh();
    updatePriorityTxts();
    setModelChangedFlags();
}

void frmMain::mnuEditAlternativeInactivateAll_Click() {
    // An empty first cell is taken as a list without alternatives, so no question is asked.
    if (!flxAlts || flxAlts->Rows() == 0 || flxAlts->TextMatrix(0, 0).isEmpty()) return;
    if (Prompt::MsgBox(QStringLiteral("OK to inactivate all Alternatives? (They will still be available on the data and values grids.)"),
                       Prompt::vbOKCancel | Prompt::vbQuestion, QStringLiteral("Quorvane"), this) != Prompt::vbOK)
        return;
    // The command keeps a revert copy of the active set it takes away.
    if (!fcnRevertCopyFirst(QStringLiteral("Before inactivating all alternatives"))) return;
    InactivateAllAlternatives();
}

// Asks nothing and keeps no revert copy; the menu command does both before calling. Unlike the
// removal of a single alternative, this does not recalculate the covering objectives.
void frmMain::InactivateAllAlternatives() {
    for (int pos = mcAltsActive.Count(); pos >= 1; --pos) mcAltsActive.Remove(pos);
    if (flxAlts) flxAlts->setRows(0);
    setModelChangedFlags();
    if (flxAlts) flxAlts->Clear();
    // The active set is already empty here, so the data grid and the tree are both updated from
    // the new state.
    CheckAcitiveAltsInDataFlex();
    subTVrefresh();
}

void frmMain::mnuEditAlternativeX_Click(int Index) {
    clsMousePointer pointer;
    pointer.SetCursor();
    switch (Index) {
    case 1:
        mnuEditInsertAlt_Click();
        break;
    case 2:
        mnuEditAlternativeInactivate_Click();
        break;
    case 3:
        // The empty argument selects the list beside the tree, not the data grid.
        mnuEditAltName_Click(QString());
        break;
    case 4:
        mnuEditAlternativeInactivateAll_Click();
        break;
    case 6:
        subSwitchShowAltsOrChildren();
        break;
    default:
        break;   // 5 and any other number: nothing
    }
}
