// Combining the participants' data and values into the combined participant,
// from the data grid's Combine commands and the hierarchy's combine command.
// The arithmetic and the writes are group/CombineData.h.
#include "datagrid/DataGridCommands.h"
#include "engine/ActiveParticipants.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelFields.h"
#include "datagrid/DataGridSupport.h"

#include "common/Guards.h"
#include "engine/EngineSupport.h"
#include "group/CombineData.h"
#include "hierarchy/TreeNodes.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/DataGridEdits.h"

using namespace DataGridSupport;

namespace {

const QString kNobody = QStringLiteral("No active participants.  Use Window - People to add participants.");

// False when nothing could be combined (told to the user); the model is then as it was.
bool combineData(DataGridCommands &c, int what, const Engine::ActiveParticipants &active) {
    ModelContext &m = c.model();
    DataGridHost &w = c.host();
    if (active.count <= 0) {
        Prompt::MsgBox(kNobody, Prompt::vbOKOnly, QString(), w.promptParent());
        return false;
    }
    QStringList objectives;
    bool costs = false;
    Participants::dataScope(m, w.flxData() ? w.flxData()->Col() : -1, what, objectives, costs);
    try {
        Participants::combineAltDataValues(m, active, objectives, costs);
    } catch (const QvError &e) {
        Prompt::MsgBox(QStringLiteral("The participants' data could not be combined: ") + e.message(), Prompt::vbOKOnly,
                       QString(), w.promptParent());
        return false;
    }
    // Only the combined participant's own instance takes the combined values;
    // another participant shown keeps his, the switch to the combined one loads them.
    if (db::Connection *cn = ModelFields::connection(m); ModelFields::pid(m) == 1 && cn) {
        cAltValues combined;
        Guards::Quietly("combineAltDataValues", [&] {
            QStringList names;
            cn->forEachRow(QStringLiteral("SELECT AID, WRT, AltValue FROM AltsValues WHERE PID = 1"), {}, names,
                                 [&](QVariant *v) {
                                     AltValue r;
                                     r.AID = v[0].toString();
                                     r.WRT = v[1].toString();
                                     r.Value = v[2].toDouble();
                                     if (!combined.Exists(r.AID + r.WRT)) combined.Add(r, r.AID + r.WRT);
                                 });
        });
        DataGridEdits::setAlternativeValues(m, std::move(combined));
        DataGridEdits::markValuedObjectivesAssessed(m);
    }
    // The combined participant's rows are noted as they are written: the
    // grid follows them once the command is done.
    return true;
}

} // namespace

void DataGridCommands::combineAltDataValues(int what, const Engine::ActiveParticipants &active) {
    combineData(*this, what, active);
}

void DataGridCommands::mnuDataEditCombineWhat_Click(int what) {
    if (!ModelFields::connection(m)) return;
    // Nobody to combine: the loader says so, and nothing is backed up or written.
    const Engine::ActiveParticipants active = IndivBas::subLoadActiveParticipants(m);
    if (active.count <= 0) return;
    if (!w.mPastingFormulas() && !w.fcnRevertCopyFirst(QStringLiteral("Before combining data values"))) return;
    if (what == 2) {
        const TreeNode sel = TreeSupport::selectedNode(m);
        if (!sel.isNull() && !sel.Parent().isNull()) TreeSupport::selectNode(m, sel.Parent());
    }
    if (active.weightsExist)
        ModelFields::weightByPlayer(m) = Prompt::MsgBox(QStringLiteral("Weight judgments by participant priorities?"), Prompt::vbYesNo,
                                          QString(), w.promptParent()) == Prompt::vbYes;
    if (!combineData(*this, what, active)) return;
    if (!w.mPastingFormulas() && w.subSaveAndSwitchToCombined()) DataGridEdits::markValuedObjectivesAssessed(m);
    ModelFields::needsReExtraction(m) = true;
}
