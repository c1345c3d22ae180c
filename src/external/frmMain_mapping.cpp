// The data grid's side of linked external data: the marks on the headings of
// mapped columns, the mapping items of the menus for the current column,
// deleting a column's link, the map-key column and the map-a-column command;
// and what the area's dialogs ask of the window (external/ExternalWindowHost.h).
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridView.h"
#include "external/ExternalWindowHost.h"
#include "external/MapIndicators.h"
#include "external/MappingState.h"
#include "external/frmCreateMapping.h"

#include "common/Guards.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/twips.h"

#include <QCursor>
#include <memory>

using namespace DataGridSupport;

namespace {

// What the server dialogs and the linked data ask of the window, each forwarded to its member.
class WindowExternalHost final : public ExternalWindowHost {
public:
    explicit WindowExternalHost(frmMain &w) : w(w) {}
    int fcnSaveAndContinueOrRevert(bool noPrompt) override { return w.fcnSaveAndContinueOrRevert(noPrompt); }
    void subRevertToLastSave() override { w.subRevertToLastSave(); }
    void mnuFileClose_Click() override { w.mnuFileClose_Click(); }
    bool FileExists(const QVariant &name) override { return w.FileExists(name); }
    void setIEDGScroll(bool value) override { w.mIEDGScroll = value; }
    void subDataToValuesViaFormulas(const QString &WRT) override { w.subDataToValuesViaFormulas(WRT); }
    void subFlxDataToValuesViaFormulas(int row, int col) override { w.subFlxDataToValuesViaFormulas(row, col); }
    void subPlaceMapIndicators() override { w.subPlaceMapIndicators(); }
    void cmbPerson_Click() override { w.cmbPerson_Click(); }

private:
    // Held by reference, so the window must outlive any host that over() returns.
    frmMain &w;
};

// Entry i here pairs with entry i of kFormTypeCaptions, and formTypeCaptions walks both with a
// fixed count of 6. A new type needs an entry in each array and a change of that count. The number
// in an identifier is not its index: "ID_FormType_8" stands at index 5, beside "&None".
const char *const kFormTypes[] = {"ID_FormType_1", "ID_FormType_2", "ID_FormType_3",
                                  "ID_FormType_4", "ID_FormType_5", "ID_FormType_8"};
const char *const kFormTypeCaptions[] = {"&Increasing", "&Decreasing", "Dir&ect", "&Ratings", "&Step", "&None"};

// Sets both properties of a tool; visible() and enabled() below change one and leave the other as
// it was.
void shown(frmMain &m, const char *key, bool visible, bool enabled) {
    const QString k = QString::fromLatin1(key);
    Tabs::setToolVisible(m, k, visible);
    Tabs::setToolEnabled(m, k, enabled);
}
void enabled(frmMain &m, const char *key, bool on) { Tabs::setToolEnabled(m, QString::fromLatin1(key), on); }
void visible(frmMain &m, const char *key, bool on) { Tabs::setToolVisible(m, QString::fromLatin1(key), on); }

// The formula-type items' captions in one menu; a menu without them is passed over.
void formTypeCaptions(frmMain &m, const char *menu, const char *prefix) {
    // The menu is looked up by name before its band is fetched, so a window without the toolbar or
    // the menu is left alone.
    if (!m.tlbMain || !m.tlbMain->ToolExists(QString::fromLatin1(menu))) return;
    ToolBand band = m.tlbMain->Tools(QString::fromLatin1(menu)).Menu();
    if (band.isNull()) return;
    for (int i = 0; i < 6; ++i)
        if (band.Exists(QString::fromLatin1(kFormTypes[i])))
            band.Tools(QString::fromLatin1(kFormTypes[i])).setCaption(QString::fromLatin1(prefix) + QString::fromLatin1(kFormTypeCaptions[i]));
}

// A column counts as mapped when it has a definition with a non-empty ColumnConnection. The table,
// field and server entries are not looked at, and a key without a definition gives false.
bool isMapped(const frmMain &m, const QString &key) {
    const clsGridColumn *c = m.mcGridColsDefs.Find(key);
    return c && !c->ColumnConnection.isEmpty();
}

void popup(frmMain &m, const char *key) {
    Guards::Quietly("mapping popup", [&] { m.tlbMain->PopupMenu(QString::fromLatin1(key), QCursor::pos()); });
}

} // namespace

// The caller owns the returned host; the window is only borrowed.
std::unique_ptr<ExternalWindowHost> ExternalWindowHost::over(frmMain &w) { return std::make_unique<WindowExternalHost>(w); }

// The window becomes the QObject parent: it deletes the state with itself, and find() relies on
// this parentage.
MappingState::MappingState(frmMain &w) : QObject(&w) {}

MappingState *MappingState::find(const frmMain &w) {
    return w.findChild<MappingState *>(QString(), Qt::FindDirectChildrenOnly);
}

// Creates the state on first use. The bare new is owned by the window through the constructor, and
// the next call finds that same object. Code that should not create one uses find() and checks for
// null.
MappingState &MappingState::of(frmMain &w) {
    if (MappingState *s = find(w)) return *s;
    return *new MappingState(w);
}

void MappingState::clearLastShown() {
    mLastShownConnection.clear();
    mLastShownDatabase.clear();
    mLastShownServer.clear();
    mLastShownUserName.clear();
    mLastShownPassword.clear();
    mLastShownTableName.clear();
    mLastShownFieldName.clear();
    mLastShownKeyFieldName.clear();
    mLastShownDatabaseType = 0;
    mLastShownAuthentication = 0;
}

// Puts each mark at the right end of its column's heading and shows those of mapped columns. Has
// to run again after a change to column widths, the column count or the links.
void frmMain::subPlaceMapIndicators() {
    if (!flxData) return;
    FlexGrid &g = *flxData;
    MappingState *state = MappingState::find(*this);
    MapIndicators *marks = state ? state->indicators : nullptr;
    // Columns came or went since the marks were made (new headings): one mark per column again.
    if (!marks || marks->count() != g.Cols()) {
        // MapIndicatorRemove rebuilds the marks and then calls this method again, so the outer
        // call returns without placing anything itself. With no marks and no mapping nothing is
        // built.
        if (marks || mMappingExists) Mapping::MapIndicatorRemove(*this);
        return;
    }
    const int n = std::min(marks->count(), g.Cols());
    const int size = Twips::toPixelsX(MapIndicators::kSize);
    const int top = g.Rows() > 0 ? Twips::toPixelsY(g.RowPos(0)) : 0;
    for (int i = 0; i < n; ++i) {
        QLabel *mark = marks->mark(i);
        const int width = g.ColWidth(i);
        // Grid positions are in twips and are converted only when the mark is placed. A column
        // starting at 1000 and 1500 wide gets a mark whose right edge lies at 2470, 30 twips
        // inside the column, whatever kSize is.
        const int left = g.ColPos(i) + width - MapIndicators::kSize - 30;
        mark->setGeometry(Twips::toPixelsX(left), top, size, size);
        // Columns 0 and 1 show no mark even if linked. A column not wider than the mark shows none
        // either, as the mark would spill over the heading to its left.
        const bool show = i > 1 && isMapped(*this, g.ColKey(i)) && MapIndicators::kSize < width && !g.ColHidden(i) &&
                          g.ColIsVisible(i);
        mark->setVisible(show);
    }
    if (n > 0) {
        // The last mark keeps to the grid's right edge.
        QLabel *last = marks->mark(n - 1);
        // Only the position is replaced here; size and visibility stay as the loop set them. The
        // mark's right edge ends up 300 twips inside the client area, whatever the last column's
        // own position.
        last->move(Twips::toPixelsX(g.ClientWidth() - MapIndicators::kSize - 300), top);
    }
}

// Brings the marks in line with the grid's present columns, creating them on first use. Marks of
// columns without a link end up hidden by the placing that follows, so this serves both after a
// deletion and after columns changed.
void Mapping::MapIndicatorRemove(frmMain &w) {
    if (!w.flxData) return;
    MappingState &state = MappingState::of(w);
    if (!state.indicators)
        state.indicators = new MapIndicators(&state, [&w](int col) {
            // A press on a mark: its column becomes the current one and its mapping menu opens.
            if (!w.flxData || col >= w.flxData->Cols()) return;
            // The column must be set first, because subSetupMappingTools reads the current column
            // to decide which items of the menu are enabled.
            w.flxData->setCol(col);
            Guards::Quietly("subSetupMappingTools", [&] { w.subSetupMappingTools(true, false); });
            popup(w, "ID_DataInterchange");
        });
    state.indicators->rebuild(*w.flxData);
    // subPlaceMapIndicators calls back here when the counts differ. Calling it only when they
    // agree keeps the two from calling each other without end.
    if (state.indicators->count() == w.flxData->Cols()) w.subPlaceMapIndicators();
}

void Mapping::MapIndicatorAdd(frmMain &w) {
    MapIndicatorRemove(w);
    w.subSetupMappingTools(true, false);
}

// Works in two passes: first all mapping items are shown or hidden together, then, for a set-up,
// they are narrowed to what the current column allows. The early returns below therefore leave the
// state of the first pass in place, except where they change it themselves.
void frmMain::subSetupMappingTools(bool setUp, bool normalizeVisible) {
    FlagGuard<bool> program(mStateWasChangedByUser, false);
    if (!setUp) {
        shown(*this, "ID_MappingNormalizeTotals", false, false);
        visible(*this, "ID_DataMapSelectedColumntoExternalSource", false);
        for (const char *k : {"ID_Mapping", "ID_MappingAddChange", "ID_MappingDelete", "ID_DataExportDatafor",
                              "ID_DataImportDatafor", "ID_MappingDel"})
            shown(*this, k, false, false);
        formTypeCaptions(*this, "ID_FormulaType", "");
        return;
    }
    shown(*this, "ID_MappingNormalizeTotals", normalizeVisible, normalizeVisible);
    visible(*this, "ID_DataMapSelectedColumntoExternalSource", true);
    for (const char *k : {"ID_Mapping", "ID_MappingAddChange", "ID_MappingDelete", "ID_DataExportDatafor",
                          "ID_DataImportDatafor", "ID_MappingDel"})
        shown(*this, k, true, true);
    // The right-click menu gets the captions with dots in front, as in "...&Increasing", while the
    // branch above writes the bare captions into "ID_FormulaType".
    formTypeCaptions(*this, "ID_MappingRightClick", "...");
    // While a model opens, or without the facilitator flag, the current column is not consulted.
    if (mOpeningModel || !mFacilitator) return;

    auto mapItems = [&](bool on) {
        for (const char *k : {"ID_MappingAddChange", "ID_DataMapSelectedColumntoExternalSource", "ID_DataExportDatafor",
                              "ID_DataImportDatafor", "ID_MappingDelete", "ID_MappingDel"})
            enabled(*this, k, on);
    };
    if (mEnteringDataGrid) {
        mapItems(false);
        shown(*this, "ID_MappingNormalizeTotals", false, false);
        return;
    }
    if (!flxData || flxData->Col() < 0) return;
    const int c = flxData->Col();
    const QString key = flxData->ColKey(c);
    const bool mapped = isMapped(*this, key);
    // Adding or changing a link is open to any column that reaches this; deleting, exporting and
    // importing need a link that already exists.
    auto linkItems = [&] {
        enabled(*this, "ID_DataMapSelectedColumntoExternalSource", true);
        enabled(*this, "ID_MappingAddChange", true);
        for (const char *k : {"ID_MappingDelete", "ID_DataExportDatafor", "ID_DataImportDatafor", "ID_MappingDel"})
            enabled(*this, k, mapped);
        shown(*this, "ID_MappingNormalizeTotals", false, false);
    };
    const clsGridColumn *def = mcGridColsDefs.Find(key);
    // Columns to the right of mposUDCol are handled by their formula type. This test comes first,
    // so a definition marked UserDefined matters only for columns up to mposUDCol.
    if (c > mposUDCol) {
        enabled(*this, "ID_MappingRightClick", true);
        // Enabled before the type is examined, so the formula types remain available when the
        // return below hides the mapping items.
        for (const char *k : kFormTypes) enabled(*this, k, true);
        // Stays 0 without a formula, and text that is no whole number also gives 0. For example "
        // 3 " is trimmed to 3 and gets the link items, while an empty type hides them.
        int type = 0;
        if (const llCritFormula *f = mcLLcritFormulas.Find(key)) type = f->FType.trimmed().toInt();
        if (type == 0 || type == 8 || type == 9) {
            // Only a formula that turns data into values can take outside data.
            visible(*this, "ID_DataMapSelectedColumntoExternalSource", false);
            for (const char *k : {"ID_Mapping", "ID_MappingAddChange", "ID_MappingDelete", "ID_DataExportDatafor",
                                  "ID_DataImportDatafor", "ID_MappingDel"})
                shown(*this, k, false, false);
            return;
        }
        linkItems();
    } else if ((def && def->UserDefined) || c == mposAlts || c == mposCosts) {
        // These columns take links but have no formula type to choose.
        for (const char *k : kFormTypes) enabled(*this, k, false);
        linkItems();
    } else if (c == mposTotals) {
        // The totals can only be exported.
        shown(*this, "ID_MappingNormalizeTotals", normalizeVisible, normalizeVisible);
        enabled(*this, "ID_DataImportDatafor", false);
        // The link is looked up under the fixed key "Total" here, not under the column's own key
        // as for the other columns.
        const bool total = isMapped(*this, QStringLiteral("Total"));
        enabled(*this, "ID_DataExportDatafor", total);
        enabled(*this, "ID_MappingDel", total);
    } else {
        // The remaining columns cannot be linked.
        mapItems(false);
        shown(*this, "ID_MappingNormalizeTotals", false, false);
    }
}

// An empty key means the grid's current column. Without a definition for the key nothing changes,
// and the model is not marked as unsaved.
void frmMain::mnuMappingDelete_Click(const QString &columnKey) {
    QString key = columnKey;
    if (key.isEmpty() && flxData && flxData->Col() >= 0) key = flxData->ColKey(flxData->Col());
    clsGridColumn *c = mcGridColsDefs.Find(key);
    if (!c) return;
    // Emptying the connection is what makes the column unmapped for isMapped; the rest goes too,
    // so that no server, user name or password of the old link stays in the definition.
    c->ColumnConnection.clear();
    c->ExTableName.clear();
    c->ExFieldName.clear();
    c->ExKeyFieldName.clear();
    c->ExServer.clear();
    c->ExDatabaseName.clear();
    c->ExUserName.clear();
    c->ExPassword.clear();
    c->ExDatabaseType = 0;
    c->ExAuthentication = 0;
    // The window's flag covers all columns, so it falls only when no link is left. With two mapped
    // columns, deleting one finds the other here and the flag stays.
    bool any = false;
    for (const clsGridColumn &d : mcGridColsDefs)
        if (!d.ColumnConnection.isEmpty()) {
            any = true;
            break;
        }
    if (!any) mMappingExists = false;
    Mapping::MapIndicatorRemove(*this);
    // The remembered connection details are dropped along with the link.
    MappingState::of(*this).clearLastShown();
    mNotSaved = true;
}

// Shows or hides the map-key column according to the state of the tool "ID_ViewMapKey", which must
// be set before the call.
void frmMain::mnuViewMapKey_Click() {
    if (!flxData) return;
    FlexGrid &g = *flxData;
    // The alignment below starts at row 2, so the grid needs at least three rows for that range to
    // exist.
    if (g.Rows() < 3 || mposMID >= g.Cols()) return;
    DataGridView &v = view(*this);
    {
        FlagGuard<bool> entering(mIEDataEnter, true);
        FlagGuard<bool> cells(v.mieDataEnterCell, true);
        const int row = g.Row();
        const bool redraw = g.Redraw();
        g.setRedraw(false);
        if (Tabs::toolState(*this, QStringLiteral("ID_ViewMapKey")) == 1) {
            g.setAutoSizeMode(flexAutoSizeColWidth);
            g.AutoSize(mposMID);
            // Caps the fitted width: contents needing 3500 twips get 2000, contents needing 1200
            // keep 1200.
            if (g.ColWidth(mposMID) > 2000) g.setColWidth(mposMID, 2000);
            g.setCell(flexcpAlignment, 2, mposMID, g.Rows() - 1, mposMID, int(flexAlignLeftCenter));
        } else {
            // Width 0 takes the column out of sight but leaves it in the grid, so column indexes
            // and the number of marks do not change.
            g.setColWidth(mposMID, 0);
        }
        if (row >= 0 && row < g.Rows()) g.setRow(row);
        g.setRedraw(true);
        (void)redraw;
    }
    // The new width shifts the columns to the right of this one, so their marks must follow.
    subPlaceMapIndicators();
}

// The dialog links the grid's current column, so the column on which the menu was opened is made
// current first. A popup column of 0 or less, or beyond the grid, leaves the current column as it
// is.
void Mapping::mnuMappingAddChange_Click(frmMain &w) {
    if (!w.flxData) return;
    DataGridView &v = view(w);
    if (v.mDataPopupCol > 0 && v.mDataPopupCol < w.flxData->Cols()) {
        FlagGuard<bool> cells(v.mieDataEnterCell, true);
        w.flxData->setCol(v.mDataPopupCol);
    }
    {
        // The inner block destroys the dialog, and the source connection it holds, before the grid
        // is changed below.
        frmCreateMapping d(w, w.mcGridColsDefs, v.mcColParents, *w.flxData);
        d.run();
    }
    // Goes on only when a mapping exists and the map-key column is switched off; otherwise there
    // is nothing to bring into view.
    if (!w.mMappingExists || Tabs::toolState(w, QStringLiteral("ID_ViewMapKey")) != 0) return;
    {
        FlagGuard<bool> program(w.mStateWasChangedByUser, false);
        // mnuViewMapKey_Click reads this state to choose between showing and hiding, so it has to
        // be 1 before the call at the end.
        Tabs::setToolState(w, QStringLiteral("ID_ViewMapKey"), 1);
        shown(w, "ID_ViewMapKey", true, true);
        w.mShowMapKey = true;
    }
    w.mnuViewMapKey_Click();
}
