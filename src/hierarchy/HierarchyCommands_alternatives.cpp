// The model's global and active alternatives: adding one (with the question
// about a name already in use), renaming it from the list beside the tree,
// the data grid or the automation interface, taking one or all out of the
// active set with the recalculation of the covering objectives judged
// pairwise, and the numbered family of alternative commands.
#include "hierarchy/HierarchyCommands.h"
#include "engine/ClusterInput.h"

#include "hierarchy/HierarchyHost.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ops/HierarchyEdits.h"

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
bool nameFits(const ModelContext &m, const QString &name) {
    // A field size of zero or less means no limit. A name exactly as long as the limit still fits:
    // with a limit of 50, 50 characters pass and 51 do not.
    return m.mAltNameFieldSize <= 0 || name.size() <= m.mAltNameFieldSize;
}
QString tooLongText(const ModelContext &m, const QString &name) {
    return QStringLiteral("An alternative name can have at most %1 characters; this one has %2.")
        .arg(m.mAltNameFieldSize)
        .arg(name.size());
}

// The active alternative that list row `row` shows, or empty.
QString listedAID(ModelContext &m, HierarchyHost &w, int row) {
    // List rows count from 0 and active positions from 1; the host's offset bridges the two. With
    // an offset of 1, row 0 is position 1. The code that adds or removes list rows uses the
    // inverse, position minus offset, so the two mappings must change together.
    const int pos = row + w.fcnAltsListRowOffset();
    if (row < 0 || pos < 1 || pos > m.mcAltsActive.Count()) return QString();
    return m.mcAltsActive.Item(pos);
}

// A missing formula and a type text that is not a whole number both give 0, which the
// recalculation below treats like pairwise judgment. " 9 " gives 9, "abc" gives 0.
int formulaType(ModelContext &m, const QString &nid) {
    const llCritFormula *f = m.mcLLcritFormulas.Find(nid);
    if (!f) return 0;
    bool ok = false;
    const int t = f->FType.trimmed().toInt(&ok);
    return ok ? t : 0;
}

// The covering objectives judged pairwise (or without a formula) get their
// priorities again from the alternatives that are active now.
void recalculatePairwiseCoveringObjectives(ModelContext &m, HierarchyHost &w) {
    const TreeNode goal = firstNode(m);
    if (goal.isNull()) return;
    KeyedCollection<TreeNode> all, leaves;
    int levels = 0, level = 0;
    Nodes::Traverse(m, goal, levels, &all, &leaves, false, level);
    for (const TreeNode &leaf : leaves) {
        const int type = formulaType(m, leaf.Key());
        if (type != 9 && type != 0) continue;
        Nodes::CalculateWRT(m, leaf, w.shownComparison());
        if (m.mNextPersonID != 2) w.CalculateWRTForAllPlayers(leaf, false);
    }
    w.setStatusBarCaption(QString());
}

} // namespace

// ---- adding ----------------------------------------------------------------------

namespace {

// AName and AID carry the result back. Giving up clears AName and leaves AID as the caller passed
// it, so a caller that starts with an empty AID can tell that nothing was added. In quiet mode no
// box opens: a name that is too long throws, and a name already in use is accepted without a
// question.
void addAlternative(ModelContext &m, HierarchyHost &w, QString &AName, QString &AID, bool quiet, bool makeActive) {
    if (quiet) {
        if (!nameFits(m, AName)) throw QvError(QvError::InvalidProcedureCall, tooLongText(m, AName));
    } else {
        // Ask again until the name fits and is new, or the user says to add it anyway.
        for (bool again = true; again;) {
            // Only an answer from the input box sets this again, so each new name goes through
            // both the length and the duplicate check.
            again = false;
            QString question;
            if (!nameFits(m, AName)) {
                Prompt::MsgBox(tooLongText(m, AName), Prompt::vbOKOnly, QStringLiteral("Quorvane"), w.promptParent());
            } else {
                // Case and outer spaces are ignored here, so " car" counts as a duplicate of
                // "Car". The name itself is stored as it was typed.
                const QString wanted = AName.trimmed().toUpper();
                bool duplicate = false;
                for (const AltGlobal &a : m.mcAltsGlobal)
                    if (a.AltName.trimmed().toUpper() == wanted) {
                        duplicate = true;
                        break;
                    }
                if (!duplicate) break;
                if (Prompt::MsgBox(QStringLiteral("A global alternative named ") + AName +
                                       QStringLiteral(" is already defined. Proceed anyway?"),
                                   Prompt::vbYesNo | Prompt::vbInformation | Prompt::vbDefaultButton2,
                                   QStringLiteral("Quorvane"), w.promptParent()) == Prompt::vbYes)
                    break;
            }
            // Reached after a name that is too long or a No to the duplicate question. The refused
            // name is offered again for editing, and an empty answer ends the whole command.
            const QString answer = Prompt::InputBox(QStringLiteral("Alternative name"), QStringLiteral("Enter Alternative Name"), AName, nullptr, w.promptParent());
            if (answer.isEmpty()) {
                AName.clear();
                return;
            }
            AName = answer;
            again = true;
        }
    }

    // The key is the letter A and the model's running number: with mNextAltID at 7 the alternative
    // becomes A7.
    const QString aid = QStringLiteral("A") + QString::number(m.mNextAltID);
    HierarchyEdits::addGlobalAlternative(m, aid, AName);   // a key in use throws, and nothing is added
    AID = aid;
    if (makeActive) HierarchyEdits::appendActiveAlternative(m, aid);
    // The number moves on only after the edits above have gone through; if one of them throws, it
    // stays as it was.
    ++m.mNextAltID;
    if (makeActive && w.flxAlts()) {
        FlexGrid &g = *w.flxAlts();
        if (g.Cols() < 2) g.setCols(2);
        // The new alternative is the last active one, so its row follows from the count: as the
        // third active alternative with an offset of 1 it lands in row 2. The bounds check below
        // skips the writing when that row does not exist in the list.
        const int row = m.mcAltsActive.Count() - w.fcnAltsListRowOffset();
        g.setRows(m.mcAltsActive.Count());
        if (row >= 0 && row < g.Rows()) {
            g.setCell(flexcpFontSize, row, 0, g.Rows() - 1, g.Cols() - 1, double(m.mAltsGridFontSize));
            g.setTextMatrix(row, 0, AName.trimmed());
        }
    }
}

} // namespace

// The alternative joins the global collection only; the active set and the list beside the tree
// stay as they are.
void HierarchyCommands::subAddAltGlobalDontMakeActive(QString &AName, QString &AID, bool quiet, bool) {
    addAlternative(m, w, AName, AID, quiet, false);
}

void HierarchyCommands::subAddAltGlobalAndMakeActive(QString &AName, QString &AID, bool quiet, bool) {
    addAlternative(m, w, AName, AID, quiet, true);
}

void HierarchyCommands::mnuEditInsertAlt_Click() {
    if (!m.mFacilitator) return;
    // Without a tab strip the command acts as on tab 0. Tab 8 hands over to the data grid's own
    // insertion, and other tabs do nothing.
    const int tab = w.Tab1() ? w.Tab1()->CurrTab() : 0;
    if (tab == 8) {
        w.mnuDataEditInsertAlternative_Click();
        return;
    }
    if (tab != 0) return;
    frmLongInputBox::HelpContextID() = 200;
    QString name = Globals::fcnLongInputBox(QStringLiteral("Alternative name"), QStringLiteral("Quorvane"), QString(), 0, false);
    // The box can report giving up in two ways, as empty text or as the Cancel character, so both
    // are tested.
    if (name.isEmpty() || name == QString(kCancel)) return;
    QString aid;
    subAddAltGlobalAndMakeActive(name, aid, false, true);
    // The user can still give up inside the duplicate question. Then the key is empty, and no
    // cluster may be marked for an alternative that was never added.
    if (aid.isEmpty() || name.isEmpty()) return;
    // The covering objectives now judge one more alternative: with one it
    // needs no judgment (priority 1), with more they wait for judgments.
    const TreeNode goal = firstNode(m);
    if (goal.isNull()) return;
    KeyedCollection<TreeNode> all, leaves;
    int levels = 0, level = 0;
    Nodes::Traverse(m, goal, levels, &all, &leaves, false, level);
    // Counted after the insertion, so 1 means that the new alternative is the only active one.
    const bool single = m.mcAltsActive.Count() == 1;
    // The first alternative gets its priority 1 under every covering objective,
    // so that none of them is left without a priority for it.
    for (const TreeNode &leaf : leaves) {
        const QString nid = leaf.Key();
        // A covering objective for which this returns false is passed over, and gets no priority
        // either.
        if (!HierarchyEdits::markRecordedClusterAssessed(m, nid, single)) continue;
        if (single) HierarchyEdits::setAltLocalPriority(m, m.mcAltsActive.Item(1), nid, 1.0);
    }
    if (!single) {
        // The current node's cluster waits for a calculation: its priorities go to 0.
        const TreeNode current = selectedNode(m);
        if (!current.isNull()) {
            const Engine::LaidOutCluster laid = Engine::laidOutCluster(m, Nodes::clusterInput(current));
            for (int i = 1; i <= laid.size(); ++i) HierarchyEdits::clearAltLocalPriority(m, laid.keys[size_t(i)], current.Key());
        }
    }
    // The model is already complete at this point, so trouble with the focus must not make the
    // insertion look failed.
    Guards::Quietly("mnuEditInsertAlt_Click focus", [&] {
        focusTree(mtv);
        w.setNodeBeingAdded(QString());
    });
}

// ---- renaming ---------------------------------------------------------------------

namespace {

// Asks for the new name of alternative `alt` until it is given or the user
// gives up; true when the name changed hands.
bool askNewName(ModelContext &m, HierarchyHost &w, const AltGlobal &alt, int helpTopic) {
    // A name that is too long is offered again so that it can be shortened; after a declined
    // duplicate the box goes back to the present name.
    QString suggestion = alt.AltName;
    for (;;) {
        frmLongInputBox::HelpContextID() = helpTopic;
        const QString answer =
            Globals::fcnLongInputBox(QStringLiteral("Edit Alternative Name"), QStringLiteral("Quorvane"), suggestion, 0, false);
        if (answer.isEmpty() || answer == QString(kCancel)) return false;
        if (!nameFits(m, answer)) {
            Prompt::MsgBox(tooLongText(m, answer), Prompt::vbOKOnly, QStringLiteral("Quorvane"), w.promptParent());
            suggestion = answer;
            continue;
        }
        bool duplicate = false;
        // The unchanged name would match its own record, so it skips the search. Unlike adding,
        // this comparison is exact: "car" raises no question when another alternative is called
        // "Car".
        if (answer != alt.AltName)
            for (const AltGlobal &a : m.mcAltsGlobal)
                if (a.AltName == answer) {
                    duplicate = true;
                    break;
                }
        if (duplicate &&
            Prompt::MsgBox(QStringLiteral("A global alternative named ") + answer + QStringLiteral(" is already defined. Rename anyway?"),
                           Prompt::vbYesNo | Prompt::vbInformation | Prompt::vbDefaultButton2, QStringLiteral("Quorvane"),
                           w.promptParent()) != Prompt::vbYes) {
            suggestion = alt.AltName;
            continue;
        }
        HierarchyEdits::renameAlternative(m, alt.AID, answer);
        return true;
    }
}

} // namespace

// An empty argument edits the row selected in the list beside the tree, "Data Grid" the current
// row of the data grid; any other text does nothing.
void HierarchyCommands::mnuEditAltName_Click(const QString &WhereToEdit) {
    if (WhereToEdit.isEmpty()) {
        if (m.mcAltsActive.Count() == 0 || !w.flxAlts()) return;
        const int row = w.flxAlts()->Row();
        if (row < 0) {
            Prompt::MsgBox(QStringLiteral("Select an alternative first."), Prompt::vbOKOnly, QStringLiteral("Quorvane"), w.promptParent());
            return;
        }
        // The pointer is used again after the renaming to show the new name, which relies on the
        // record being changed in place and not replaced.
        const AltGlobal *alt = m.mcAltsGlobal.Find(listedAID(m, w, row));
        // The rename notes its change; the name it had, or none given, leaves the model as saved as it was.
        if (alt && askNewName(m, w, *alt, 891)) w.flxAlts()->setTextMatrix(row, 0, alt->AltName.trimmed());
        Guards::Quietly("mnuEditAltName_Click focus", [&] { w.flxAlts()->setFocus(); });
        return;
    }
    if (WhereToEdit != QLatin1String("Data Grid") || !w.flxData()) return;
    FlexGrid &g = *w.flxData();
    const int count = m.mcAltsGlobal.Count();
    if (g.Row() >= count + 2) return;
    // With the ideal alternative shown, the first row that can be edited moves from 2 to 3. A
    // current row above it is moved down to it: row 1 becomes row 3.
    const int firstRow = m.mIdealAltInDataGrid ? 3 : 2;
    if (g.Row() < firstRow) g.setRow(firstRow);
    Guards::Quietly("mnuEditAltName_Click data grid", [&] {
        const int row = g.Row();
        // Column 0 of the data grid holds the alternative's key, while the visible name belongs in
        // column mposAlts.
        const AltGlobal *alt = m.mcAltsGlobal.Find(g.TextMatrix(row, 0).trimmed());
        if (alt && askNewName(m, w, *alt, 850)) g.setTextMatrix(row, m.mposAlts, alt->AltName);
    });
    Guards::Quietly("mnuEditAltName_Click focus", [&] { g.setFocus(); });
}

// Made for callers without a user: no box opens, a name in use is accepted, and both a name that
// is too long and a failed renaming throw.
void HierarchyCommands::QVCSetAlternativeText(const QString &AID, const QString &newText) {
    if (!nameFits(m, newText)) throw QvError(QvError::InvalidProcedureCall, tooLongText(m, newText));
    if (!HierarchyEdits::renameAlternative(m, AID, newText))
        throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
}

// ---- the active set -----------------------------------------------------------------

void HierarchyCommands::subActiveAlternativeDelete(const QString &AltNID) {
    // Walks from the end because each removal shifts the later positions down. If positions 2 and
    // 3 both match, removing 3 first leaves 2 valid. Every match goes, whatever its case.
    for (int pos = m.mcAltsActive.Count(); pos >= 1; --pos) {
        if (m.mcAltsActive.Item(pos).compare(AltNID, Qt::CaseInsensitive) != 0) continue;
        const int row = pos - w.fcnAltsListRowOffset();
        HierarchyEdits::removeActiveAlternativeAt(m, pos);
        if (w.flxAlts() && row >= 0 && row < w.flxAlts()->Rows()) w.flxAlts()->RemoveItem(row);
    }
    // Runs once, after the last removal, so the priorities come from the set that remains.
    recalculatePairwiseCoveringObjectives(m, w);
}

bool HierarchyCommands::AnyChildrenAreAlternatives(const TreeNode &pNode) {
    if (pNode.isNull()) return false;
    // A node without children counts as a covering objective, even while no alternative is active.
    if (pNode.Children() == 0) return true;
    // Active alternatives hang below the lowest objectives only, so a node with children has none
    // directly. Without active ones, a childless child stands in as an alternative.
    if (m.mcAltsActive.Count() > 0) return false;
    for (const TreeNode &c : childrenOf(pNode))
        if (c.Children() == 0) return true;
    return false;
}

void HierarchyCommands::mnuEditAlternativeInactivate_Click() {
    if (m.mcAltsActive.Count() == 0 || !w.flxAlts()) return;
    Guards::Quietly("mnuEditAlternativeInactivate_Click focus", [&] { w.flxAlts()->setFocus(); });
    const int row = w.flxAlts()->Row();
    if (row < 0) {
        Prompt::MsgBox(QStringLiteral("Select an alternative first."), Prompt::vbOKOnly, QStringLiteral("Quorvane"), w.promptParent());
        return;
    }
    // Three active alternatives is the smallest set that passes, so this command leaves at least
    // two.
    if (m.mcAltsActive.Count() <= 2) {
        Prompt::MsgBox(QStringLiteral("Cannot inactivate when there are only two active alternatives"), Prompt::vbOKOnly,
                       QStringLiteral("Quorvane"), w.promptParent());
        return;
    }
    const QString aid = listedAID(m, w, row);
    if (aid.isEmpty()) return;
    if (Prompt::MsgBox(QStringLiteral("OK to inactivate this Alternative? (It will still be available on the data and values grids.)"),
                       Prompt::vbOKCancel | Prompt::vbQuestion, QStringLiteral("Alternative: ") + w.flxAlts()->TextMatrix(row, 0),
                       w.promptParent()) != Prompt::vbOK)
        return;
    // The copy has to be made while the alternative is still active; if it is not made, nothing is
    // removed.
    if (!fcnRevertCopyFirst(QStringLiteral("Before inactivating alternative"))) return;
    subActiveAlternativeDelete(aid);
    if ((w.flxData() && w.flxData()->Rows() > 2) || m.mFlxDataUpToDate) w.CheckAcitiveAltsInDataFlex();
}

void HierarchyCommands::mnuEditAlternativeInactivateAll_Click() {
    // The list decides whether there is anything to do: no rows, or an empty first cell, ends the
    // command before the question.
    if (!w.flxAlts() || w.flxAlts()->Rows() == 0 || w.flxAlts()->TextMatrix(0, 0).isEmpty()) return;
    if (Prompt::MsgBox(QStringLiteral("OK to inactivate all Alternatives? (They will still be available on the data and values grids.)"),
                       Prompt::vbOKCancel | Prompt::vbQuestion, QStringLiteral("Quorvane"), w.promptParent()) != Prompt::vbOK)
        return;
    // The command keeps a revert copy of the active set it takes away.
    if (!fcnRevertCopyFirst(QStringLiteral("Before inactivating all alternatives"))) return;
    InactivateAllAlternatives();
}

// Asks nothing and makes no revert copy; the menu command above does both before it calls this.
void HierarchyCommands::InactivateAllAlternatives() {
    HierarchyEdits::clearActiveAlternatives(m);
    if (w.flxAlts()) w.flxAlts()->setRows(0);
    if (w.flxAlts()) w.flxAlts()->Clear();
    w.CheckAcitiveAltsInDataFlex();
}

void HierarchyCommands::mnuEditAlternativeX_Click(int Index) {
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
        // The empty argument picks the list beside the tree, not the data grid.
        mnuEditAltName_Click(QString());
        break;
    case 4:
        mnuEditAlternativeInactivateAll_Click();
        break;
    case 6:
        w.subSwitchShowAltsOrChildren();
        break;
    default:
        break;   // 5 and any other number: nothing
    }
}
