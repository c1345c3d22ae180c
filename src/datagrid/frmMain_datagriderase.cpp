// Erasing the data of the grid: every covering objective, those below the
// tree's node or the current column, for the current participant and, on
// request, for every active participant.
#include "datagrid/DataGridSupport.h"

#include "common/Guards.h"
#include "group/Participants.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/frmMain.h"
#include "model/ops/DataGridWrites.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"

using namespace DataGridSupport;

// Runs one erase from start to finish. Only choice 1 asks for confirmation first, but a refused or
// failed revert copy stops any choice before a row is touched. After the erase the alternative
// grid is rebuilt, since its cells still show the old data, and re-extraction is flagged.
void frmMain::mnuDataEditEraseWhat_Click(int what) {
    if (what == 1) {
        const QString q = mDbSource == 1
                              ? QStringLiteral("Erase data for all covering objectives? (Remember, you can use Edit Revert command afterwards.)")
                              : QStringLiteral("Erase data for all covering objectives?");
        if (Prompt::MsgBox(q, Prompt::vbYesNo) != Prompt::vbYes) return;
    }
    // Rows leave the database at once: the copy is the only way back.
    if (!fcnRevertCopyFirst(QStringLiteral("Before erasing data values"))) return;
    pCoverOn(true, false, QStringLiteral("Please wait..."));
    // The destructor takes the cover down on every way out of the method, an exception from the
    // erase or the redraw included.
    struct Cover {
        frmMain &w;
        ~Cover() { w.pCoverOn(false); }
    } cover{*this};
    Guards::DoEvents(mCallFromDoEvents);
    eraseAltData(what);
    mFlxDataUpToDate = false;
    subSwitchInAltDataGrid();
    if (mMappingExists) subPlaceMapIndicators();
    mNeedsReExtraction = true;
}

// Deletes rows in the database first, then rebuilds the collections from what is left, so no
// branch has to remove single entries from memory.
void frmMain::eraseAltData(int what) {
    QList<int> others;
    // Declining, which is the default button, does not cancel the erase: the list stays empty and
    // only the rows of mPID go.
    if ((mPID == 0 || mPID == 1) && mNextPersonID != 1) {
        if (Prompt::MsgBox(QStringLiteral("Erase for all Active Participants as well?"),
                           Prompt::vbYesNo | Prompt::vbDefaultButton2, QStringLiteral("For All Active Participants?"),
                           promptParent()) == Prompt::vbYes)
            others = Participants::peopleToCombine(*this);
    }
    const auto del = [&](DataGridWrites::GridTable table, int pid, const QString *wrt) {
        DataGridWrites::eraseParticipantRows(*this, table, pid, wrt ? std::optional<QString>(*wrt) : std::nullopt);
    };
    // The current participant loses only AltsData rows here, because its values are recomputed at
    // the end. The reload below does not cover the others, so their AltsValues rows must be
    // deleted here.
    const auto eraseObjective = [&](const QString *wrt, bool values) {
        del(DataGridWrites::GridTable::AltsData, int(mPID), wrt);
        for (int p : others) {
            del(DataGridWrites::GridTable::AltsData, p, wrt);
            if (values) del(DataGridWrites::GridTable::AltsValues, p, wrt);
        }
    };
    FlexGrid &g = *dataGridView()->flxData;
    if (what == 1) {
        eraseObjective(nullptr, true);
    } else if (what == 2) {
        // A selected leaf gives way to its parent, so its siblings are erased too: with one of
        // three sibling leaves selected, all three lose their data. A leaf without a parent stands
        // for itself.
        TreeNode node = TreeSupport::selectedNode(*this);
        if (!node.isNull() && node.Children() == 0 && !node.Parent().isNull()) {
            node = node.Parent();
            node.setSelected(true);
        }
        if (!node.isNull()) {
            QStringList done;
            // Only leaves carry data, and a key met twice in the traversal is erased once.
            for (const TreeNode &n : TreeSupport::plexPreOrder(node)) {
                if (n.Children() != 0 || done.contains(n.Key())) continue;
                done << n.Key();
                const QString wrt = n.Key();
                eraseObjective(&wrt, true);
            }
        }
    } else if (what == 3) {
        if (g.Col() > mposUDCol) {
            if (const TreeNode sel = TreeSupport::selectedNode(*this); !sel.isNull()) {
                const QString wrt = sel.Key();
                eraseObjective(&wrt, true);
            }
        } else if (g.Col() == mposCosts) {
            // Costs are stored under the key N0. Passing false leaves the AltsValues rows of the
            // other participants alone.
            const QString wrt = QStringLiteral("N0");
            eraseObjective(&wrt, false);
        }
    }
    // The current participant's data come back from the database; its values
    // are recomputed from them and the next save rewrites both.
    mcAltsData.Clear();
    mcAltsValues.Clear();
    mDeleteAndReplacefromCollections = true;
    Guards::Quietly("eraseAltData", [&] {
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM AltsData WHERE PID = ?"), *mAdoCn, {mPID});
        for (; !rs.eof(); rs.MoveNext()) {
            AltData d;
            Guards::Quietly("eraseAltData AID", [&] { d.AID = rs.value(QStringLiteral("AID")).toString(); });
            Guards::Quietly("eraseAltData WRT", [&] { d.WRT = rs.value(QStringLiteral("WRT")).toString(); });
            Guards::Quietly("eraseAltData DATA", [&] { d.Data = rs.value(QStringLiteral("DATA")).toString(); });
            Guards::Quietly("eraseAltData Note", [&] { d.Note = rs.value(QStringLiteral("Note")).toString(); });
            // The key is AID followed directly by WRT, so A1 and N5 give A1N5. If two rows share a
            // key, the first one read is kept.
            if (!mcAltsData.Exists(d.AID + d.WRT)) mcAltsData.Add(d, d.AID + d.WRT);
        }
    });
    mAltDataChanged = true;
    mNotSaved = true;
    mFlxDataUpToDate = false;
    mcAltsValues.Clear();
    // Must come after the reload, because the values are computed from mcAltsData.
    subDataToValuesViaFormulas(QString());
}
