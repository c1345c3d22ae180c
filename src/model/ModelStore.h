// The open model's record collections as the model's own code writes them.
// Everyone reads them through ModelContext's read-only names (m.mcNodeDefs,
// m.mcJudgments, ...); a write goes through a model operation, and only the
// model and the engine (and the tests that build a model by hand) include
// this header to reach the collections for writing: `m.store().mcNodeDefs`.
// scripts/layers check holds that rule.
#pragma once
#include "model/records.h"

class ModelContext;

struct ModelCollections {
    cNodeDefs mcNodeDefs;                    // hierarchy, then trash-can nodes, by NID
    cNodeInfo mcNodeinfo;                    // current participant, by NID
    cJudgments mcJudgments;                  // current participant, by WRT & N1 & N2
    cAltsGlobal mcAltsGlobal;                // by AID, in SOrder
    cAltsActive mcAltsActive;                // AID texts, no keys, in mcAltsGlobal order
    cAltPriorities mcAltsPrty;               // current participant, by AID & WRT
    cAltData mcAltsData;                     // current participant, by AID & WRT
    cAltValues mcAltsValues;                 // current participant, by AID & WRT
    cLLcritFormulas mcLLcritFormulas;        // by WRT
    cIntensities mcIntensities;              // by IID
    cLLcritIntensities mcLLcritIntensities;  // by WRT & IID
    cColumnDefs mcGridColsDefs;              // by ColumnKey
    cUDColsDefs mcUDColsDefs;                // by UID
    cUDColsData mcUDColsData;                // every participant, by PID & AID & UID
    cModelProperties mcProperties;           // by PropertyName
    cProCons mcProCons;                      // this model's pros and cons, by PCid
    cBackups mcBackups;                      // revert points, oldest first
};

// The formula being edited (ModelContext::fcnCurrentObjFormula) for writing.
llCritFormula *editedFormula(ModelContext &m);

namespace Engine {
// The node's own record for the current participant, created when it has
// none (engine/EngineSupport.cpp).
NodeInfo &nodeRecord(ModelContext &m, const QString &nid);
// The alternative's local-priority record under WRT, created when it has none.
AltPrty &altRecord(ModelContext &m, const QString &aid, const QString &WRT);
} // namespace Engine

namespace HierarchyEdits {
// The node's record for the participant shown, made with the participant's
// PID when it has none (the engine's nodeRecord leaves the PID empty).
NodeInfo &shownNodeRecord(ModelContext &m, const QString &nid);
} // namespace HierarchyEdits
