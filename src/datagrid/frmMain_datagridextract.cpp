// Extracting the selected alternatives for the automation layer: the host
// names the alternatives in mcAltsSelected and they become the active
// alternatives of the hierarchy, without a question to the user.
#include "common/Guards.h"
#include "datagrid/DataGridSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"

using namespace DataGridSupport;

void frmMain::QvcExtractSelectedAlternatives(bool bExtractForAll) {
    FlexGrid &g = *view(*this).flxData;
    std::vector<int> rows;
    for (int r = 2; r < g.Rows(); ++r) {
        const QString AID = g.TextMatrix(r, 0);
        if (AID.isEmpty()) break;
        for (const QString &item : mcAltsSelected)
            if (item == AID) {
                rows.push_back(r);
                break;
            }
    }
    if (mcAltsSelected.Count() == 0) {
        mNeedsReExtraction = false;
        mNeedsReExtractionFormulaChange = false;
        return;
    }
    pCoverOn(true, false, QStringLiteral("Extracting Active Alternatives..."));
    try {
        SaveAndMakeRevertBackup(QStringLiteral("Before Extracting Global Alternatives"));
        QStringList pids;
        if (mAdoCn && mAdoCn->isOpen()) {
            db::Recordset rs;
            rs.Open(QStringLiteral("select PID from People"), *mAdoCn);
            for (; !rs.eof(); rs.MoveNext()) pids << rs.Fields(QStringLiteral("PID")).Value().toString();
            rs.Close();
        }
        subExtractAlternativesFromDataGrid(pids, mcAltsSelected, rows, bExtractForAll, false);
    } catch (...) {
        // The failure is the caller's to report; the cover must not stay over the window.
        pCoverOn(false);
        throw;
    }
    pCoverOn(false);
}

void frmMain::subExtractAlternativesFromDataGrid(const QStringList &, const cAltsActive &AIDs, const std::vector<int> &,
                                                  bool, bool) {
    // The active alternatives are one list for the whole model, so every
    // participant has the same ones; listed keys that are no global
    // alternative take no part.
    cAltsActive active;
    for (const QString &AID : AIDs)
        if (mcAltsGlobal.Exists(AID) && !active.Exists(AID)) active.Add(AID, AID);
    mcAltsActive = active;
    orderAltsActive();
    mNeedsReExtraction = false;
    mNeedsReExtractionFormulaChange = false;
    mNotSaved = true;
    mFlxDataUpToDate = false;
}
