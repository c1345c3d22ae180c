// The data grid's linking command: the values of the alternatives under one
// covering objective are derived again from pairwise ratios, the ratios of
// their current values standing in for the judgments the user has not made.
// The arithmetic is in DataLinking; this file asks, fills the dialog, stores
// the judgments typed there and writes the new values back.
#include "common/Guards.h"
#include "common/strBas.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataLinking.h"
#include "datagrid/frmLinkingAltsinDatagrid.h"
#include "engine/JudgmentWrite.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"


using namespace DataGridSupport;
using DataLinking::LinkedAlt;

namespace {

void totalsOn(frmMain &m) {
    FlagGuard<bool> program(m.mStateWasChangedByUser, false);
    Tabs::setToolState(m, QStringLiteral("ID_ViewDataTotalCost_1"), 1);
}

// How the linking is to be done: 1..4, 0 when the user gave an empty answer.
int askMethod(frmMain &m, int linkedCount, int &diagonals) {
    const QChar cr(13);
    const QString prompt = QStringLiteral("Method: ") + cr +
                           QStringLiteral(" '1' artificials on primary diagonal, remove 'to' columns of reals") + cr +
                           QStringLiteral(" '2' artificials on k diagonals, remove those in columns of reals") + cr +
                           QStringLiteral(" '3' artificlas in every cell, remove those in columns of reals") + cr +
                           QStringLiteral(" '4' artificals in every cell,don't remove");
    for (;;) {
        const QString a = Prompt::InputBox(prompt, QString(), QString(), nullptr, &m);
        if (a.isEmpty()) return 0;
        if (a == QLatin1String("1") || a == QLatin1String("3") || a == QLatin1String("4")) return a.toInt();
        if (a != QLatin1String("2")) continue;
        for (;;) {
            const QString k = Prompt::InputBox(QStringLiteral("How many diagonals of artificials should be generaged?"),
                                               QString(), QString(), nullptr, &m);
            if (k.isEmpty()) return 0;
            bool ok = false;
            const int n = k.trimmed().toInt(&ok);
            if (ok && n >= 1 && n <= linkedCount) {
                diagonals = n;
                return 2;
            }
        }
    }
}

void unloadLinkingDialog(frmMain &m) {
    delete m.mLinkingDialog;
    m.mLinkingDialog = nullptr;
}

} // namespace

void frmMain::mnuDataAssessLinkViaPairwise() {
    const TreeNode node = TreeSupport::selectedNode(*this);
    if (node.isNull()) return;
    const QString WRT = node.Key();
    // The copy first: deriving the values already deletes the objective's
    // stored values from the file.
    const QString caption = strBas::fcnStripPriorityText(node.Text());
    if (!fcnRevertCopyFirst(QStringLiteral("Linking in Datagrid at") + caption, QStringLiteral("The link"))) return;
    subDataToValuesViaFormulas(WRT);

    // The participant's values under the objective, as they have just been
    // derived from the data; rows of alternatives that are not global are left out.
    auto valueOf = [&](const QString &AID, double &v) {
        if (!mcAltsGlobal.Exists(AID)) return false;
        const AltValue *r = mcAltsValues.Find(AID + WRT);
        if (!r || r->Value == 0.0) return false;
        v = r->Value;
        return true;
    };

    if (mcAltsSelected.Count() == 0 && !mFlxDataUpToDate) subSwitchInAltDataGrid();
    subCollectSelectedAlts();
    mcAltsSelected = view(*this).cSelectedAlts;
    std::vector<QString> selection;
    if (mcAltsSelected.Count() == 0)
        for (int i = 1; i <= mcAltsGlobal.Count(); ++i) selection.push_back(mcAltsGlobal.Item(i).AID);
    else
        for (int i = 1; i <= mcAltsSelected.Count(); ++i) selection.push_back(mcAltsSelected.Item(i));

    std::vector<frmLinkingAltsinDatagrid::Shown> shown;
    for (const QString &AID : selection) {
        double v = 0.0;
        if (valueOf(AID, v)) shown.push_back({AID, mcAltsGlobal.Item(AID).AltName.trimmed(), v});
    }
    std::vector<LinkedAlt> linked;
    for (int i = 1; i <= mcAltsGlobal.Count(); ++i) {
        double v = 0.0;
        const QString &AID = mcAltsGlobal.Item(i).AID;
        if (valueOf(AID, v)) linked.push_back({AID, v});
    }

    if (!mFlxDataUpToDate) {
        subSetDataGridWithData();
        totalsOn(*this);
        calcTotals(0);
    }
    totalsOn(*this);
    calcTotals(0);

    int diagonals = 1;
    int method = askMethod(*this, int(linked.size()), diagonals);
    if (method == 0) {
        unloadLinkingDialog(*this);
        return;
    }

    if (!mLinkingDialog) mLinkingDialog = new frmLinkingAltsinDatagrid(this);
    frmLinkingAltsinDatagrid &dlg = *mLinkingDialog;
    FlexGrid &g = *dlg.grid;
    const int m = int(shown.size());
    dlg.setWindowTitle(caption);
    const Functions::SingleMatrix E = dlg.fill(*this, WRT, shown);
    dlg.mCommand = QStringLiteral("CANCEL");
    Prompt::ExecDialog(dlg, QStringLiteral("frmLinkingAltsinDatagrid"));

    if (dlg.mCommand == QLatin1String("ERASE")) {
        for (int i = mcJudgments.Count(); i >= 1; --i)
            if (mcJudgments.Item(i).WRT == WRT) mcJudgments.Remove(i);
        mJdgChanged = true;
        mNotSaved = true;
        method = DataLinking::PrimaryDiagonal;
    } else if (dlg.mCommand != QLatin1String("GO")) {
        unloadLinkingDialog(*this);
        return;
    }

    // The judgments typed over the ratios; a cell left as it was, or emptied, stores nothing.
    for (int i = 1; i <= m; ++i)
        for (int t = i + 1; t <= m; ++t) {
            const QString text = g.TextMatrix(i, t);
            if (text.isEmpty()) continue;
            const double x = DataLinking::leadingNumber(text);
            if (DataLinking::sameEntry(E[i][t], x)) continue;
            mJdgChanged = true;
            mNotSaved = true;
            // Stored as a judgment typed into the judgment grid is: read as a
            // single, put in the pair's order, kept to fifteen digits; 0 takes
            // an existing judgment out, a value it holds already changes nothing.
            Engine::JudgmentWrite how;
            how.missing = Engine::JudgmentWrite::Missing::Removes;
            how.same = Engine::JudgmentWrite::Same::LeavesAlone;
            how.fifteenDigits = true;
            how.pid = Engine::participantText(mPID);
            Engine::writeJudgment(*this, WRT, shown[size_t(i - 1)].AID, shown[size_t(t - 1)].AID, double(float(x)), how);
        }

    const Functions::SingleMatrix A = DataLinking::fcnBuildLinkingMatrix(*this, WRT, linked, method, diagonals);
    const DataLinking::Rescaled r = DataLinking::fcnRescaledLinkedValues(int(linked.size()), A, linked);
    if (!r.failure.isEmpty()) {
        dlg.hide();
        Prompt::MsgBox(r.failure, Prompt::vbOKOnly, QString(), this);
        return;
    }
    for (size_t p = 0; p < linked.size(); ++p) {
        AltValue *v = mcAltsValues.Find(linked[p].AID + WRT);
        if (!v) continue;
        v->Value = double(r.values[p + 1]);
        v->Changed = true;
        mAltValuesChanged = true;
    }
    if (view(*this).mshowValuesOnDataGrid) subSetDataGridWithValues();
    else subUpdateDataGridWithValues();
    calcTotals(0);
    mNotSaved = true;
    unloadLinkingDialog(*this);
}

void frmMain::subUpdateDataGridWithValues() {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    g.setRedraw(false);
    KeyedCollection<TreeNode> objectives;
    Guards::Quietly("subUpdateDataGridWithValues: objectives", [&] { LLcritFormulasLoad(objectives); });
    const int N = mcAltsGlobal.Count();
    v.mDataGridAIDs.assign(size_t(N) + 1, QString());
    const int M = int(mDataGridColNIDs.size()) - 1;
    for (int k = 1; k <= N && k + 1 < g.Rows(); ++k) {
        const QString &AID = mcAltsGlobal.Item(k).AID;
        for (int c = 1; c <= M && mposUDCol + c < g.Cols(); ++c) {
            const int row = k + 1, col = mposUDCol + c;
            const QString &WRT = mDataGridColNIDs[size_t(c)];
            const int type = formulaType(*this, WRT);
            const AltValue *val = mcAltsValues.Find(AID + WRT);
            if (type == 8 || type == 9) {
                const float x = val ? float(val->Value) : 0.0f;
                if (x <= 0.0f) continue;
                g.setCell(flexcpFloodColor, row, col, lightYellow());
                g.setCell(flexcpFloodPercent, row, col, double(x) * 100.0);
            } else if (val) {
                g.setCell(flexcpFloodColor, row, col, activeBorder());
                g.setCell(flexcpFloodPercent, row, col, val->Value * 100.0);
            }
        }
    }
    g.setRedraw(true);
}
