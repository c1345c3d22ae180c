// The participant combo of the toolbar: the model's participants in PID order,
// the one shown selected.
#include "mainwindow/frmMain.h"

#include "common/Guards.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"

void frmMain::reloadCmbPersonAndSetIndex() {
    const QString key = QStringLiteral("ID_cmbPerson");
    if (!tlbMain || !tlbMain->ToolExists(key) || !mAdoCn || !mAdoCn->isOpen()) return;
    FlagGuard<bool> program(mIE, true);
    FlagGuard<bool> notTheUser(mStateWasChangedByUser, false);
    Tool person = tlbMain->Tools(key);
    ToolCombo combo = person.ComboBox();
    person.setVisible(false);
    combo.Clear();
    int selected = 0;
    int listed = 0;
    db::Recordset rs;
    rs.Open(QStringLiteral("select * from People order by PID"), *mAdoCn);
    for (; !rs.eof(); rs.MoveNext()) {
        const float pid = rs.value(QStringLiteral("PID")).toFloat();
        if (pid == mPID) {
            mIsCombinedChecked = rs.value(QStringLiteral("Combined")).toInt() != 0;
            selected = listed;
        }
        // A participant user sees the facilitator's row only once the facilitator has worked in it.
        const bool shown = mFacilitator || mPID == 0 || pid != 0 || !rs.value(QStringLiteral("LastChanged")).isNull();
        if (!shown) continue;
        combo.AddItem(rs.value(QStringLiteral("PersonName")).toString());
        ++listed;
    }
    if (listed > 0) combo.setListIndex(selected);
    person.setVisible(true);
    // A new participant shown, or a changed list, gives the tree or the data grid their tools again.
    if (gPeopleListChanged || selected != mPersonComboIndex) {
        const int tab = Tab1 ? Tab1->CurrTab() : 0;
        if (tab == 0 || tab == 8) {
            mDontRefreshToolbar = false;
            SetMainToolbar(tab == 0 ? QStringLiteral("TREEVIEW") : QStringLiteral("ALTSDATA"));
            mDontRefreshToolbar = true;
        }
        gPeopleListChanged = false;
    }
}
