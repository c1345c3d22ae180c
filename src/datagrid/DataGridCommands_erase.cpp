// Erasing the data of the grid: every covering objective, those below the
// tree's node or the current column, for the current participant and, on
// request, for every active participant.
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelChanges.h"
#include "model/ModelFields.h"
#include "model/ModelWindowHooks.h"
#include "datagrid/DataGridSupport.h"

#include "common/Guards.h"
#include "group/Participants.h"
#include "hierarchy/TreeNodes.h"
#include "model/ops/DataGridWrites.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/DataGridEdits.h"

using namespace DataGridSupport;

// Deletes stored alternative data from the database, then brings the model in memory back in line
// with what is left. The click handler confirms, takes the revert copy and raises the cover before
// it calls eraseAltData, which deletes by the scope in what: 1 for everything, 2 for objectives
// around the tree's node, 3 for the grid's current column. The rows go first; the shown
// participant's data are then read again and its values recomputed, so that order has to stay.
void DataGridCommands::mnuDataEditEraseWhat_Click(int what) {
    // Its writes are one unit for the recovery after a kill.
    db::CommandUnit unit;
    // Scopes 2 and 3 go on to the revert copy without a question. Any answer but Yes leaves before
    // anything is copied or covered.
    if (what == 1) {
        const QString q = ModelFields::dbSource(m) == 1
                              ? QStringLiteral("Erase data for all covering objectives? (Remember, you can use Edit Revert command afterwards.)")
                              : QStringLiteral("Erase data for all covering objectives?");
        if (Prompt::MsgBox(q, Prompt::vbYesNo) != Prompt::vbYes) return;
    }
    // Rows leave the database at once: the copy is the only way back.
    if (!w.fcnRevertCopyFirst(QStringLiteral("Before erasing data values"))) return;
    w.pCoverOn(true, false, QStringLiteral("Please wait..."));
    struct Cover {
        DataGridHost &w;
        // Runs on every way out, so the cover also comes off when the erasing throws.
        ~Cover() { w.pCoverOn(false); }
    } cover{w};
    Guards::DoEvents(ModelFields::callFromDoEvents(m));
    eraseAltData(what);
    if (ModelFields::mappingExists(m)) w.subPlaceMapIndicators();
    // Priorities from the last extraction still rest on the erased values.
    ModelFields::needsReExtraction(m) = true;
}

void DataGridCommands::eraseAltData(int what) {
    QList<int> others;
    // For other participants the list stays empty and the loops over it do nothing; No is the
    // default button.
    if ((ModelFields::pid(m) == 0 || ModelFields::pid(m) == 1) && ModelFields::nextPersonID(m) != 1) {
        if (Prompt::MsgBox(QStringLiteral("Erase for all Active Participants as well?"),
                           Prompt::vbYesNo | Prompt::vbDefaultButton2, QStringLiteral("For All Active Participants?"),
                           w.promptParent()) == Prompt::vbYes)
            others = Participants::peopleToCombine(m);
    }
    const auto del = [&](DataGridWrites::GridTable table, int pid, const QString *wrt) {
        DataGridWrites::eraseParticipantRows(m, table, pid, wrt ? std::optional<QString>(*wrt) : std::nullopt);
    };
    // The shown participant loses only its data rows here, because its values are recomputed at
    // the end. The others get no such pass, so their value rows must go too: with two others that
    // makes five deletes, or three when values is false.
    const auto eraseObjective = [&](const QString *wrt, bool values) {
        del(DataGridWrites::GridTable::AltsData, int(ModelFields::pid(m)), wrt);
        for (int p : others) {
            del(DataGridWrites::GridTable::AltsData, p, wrt);
            if (values) del(DataGridWrites::GridTable::AltsValues, p, wrt);
        }
    };
    FlexGrid &g = *w.dataGridView()->flxData;
    if (what == 1) {
        eraseObjective(nullptr, true);
    } else if (what == 2) {
        TreeNode node = TreeSupport::selectedNode(m);
        // A selected leaf widens the scope to its parent, so its siblings are erased as well; a
        // leaf without a parent is erased alone.
        if (!node.isNull() && node.Children() == 0 && !node.Parent().isNull()) {
            node = node.Parent();
            node.setSelected(true);
        }
        if (!node.isNull()) {
            QStringList done;
            for (const TreeNode &n : TreeSupport::plexPreOrder(node)) {
                // Only leaves hold data, and a key the walk meets twice is erased once.
                if (n.Children() != 0 || done.contains(n.Key())) continue;
                done << n.Key();
                const QString wrt = n.Key();
                eraseObjective(&wrt, true);
            }
        }
    } else if (what == 3) {
        // The column only picks the case; the objective erased is the tree's selected node.
        if (g.Col() > ModelFields::udCol(m)) {
            if (const TreeNode sel = TreeSupport::selectedNode(m); !sel.isNull()) {
                const QString wrt = sel.Key();
                eraseObjective(&wrt, true);
            }
        } else if (g.Col() == ModelFields::posCosts(m)) {
            const QString wrt = QStringLiteral("N0");
            eraseObjective(&wrt, false);
        }
    }
    // The current participant's data come back from the database; its values
    // are recomputed from them and the next save rewrites both.
    cAltData reread;
    Guards::Quietly("eraseAltData", [&] {
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM AltsData WHERE PID = ?"), *ModelFields::connection(m), {ModelFields::pid(m)});
        for (; !rs.eof(); rs.MoveNext()) {
            AltData d;
            // Each field is read under its own guard, so an unreadable one stays empty and the row
            // is still kept.
            Guards::Quietly("eraseAltData AID", [&] { d.AID = rs.value(QStringLiteral("AID")).toString(); });
            Guards::Quietly("eraseAltData WRT", [&] { d.WRT = rs.value(QStringLiteral("WRT")).toString(); });
            Guards::Quietly("eraseAltData DATA", [&] { d.Data = rs.value(QStringLiteral("DATA")).toString(); });
            Guards::Quietly("eraseAltData Note", [&] { d.Note = rs.value(QStringLiteral("Note")).toString(); });
            // The key joins both parts, A3 and N5 giving A3N5; of duplicate rows the first read
            // wins.
            if (!reread.Exists(d.AID + d.WRT)) reread.Add(d, d.AID + d.WRT);
        }
    });
    DataGridEdits::putDataAfterErase(m, std::move(reread));
    ModelFields::windowHooks(m).subDataToValuesViaFormulas(QString());
}
