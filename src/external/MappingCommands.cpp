// The data grid's side of linked external data: the marks on the headings of
// mapped columns, the mapping items of the menus for the current column,
// deleting a column's link, the map-key column and the map-a-column command.
// The window is reached through its host (external/ExternalWindowHost.h).
#include "external/MappingCommands.h"

#include "datagrid/DataGridView.h"
#include "external/ExternalWindowHost.h"
#include "external/MapIndicators.h"
#include "external/MappingState.h"

#include "common/Guards.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/twips.h"
#include "model/ops/ExternalEdits.h"

#include <QCursor>
#include <memory>

namespace {

// These keys and the captions below run in parallel: formTypeCaptions pairs them by index in a
// loop of six, so a change to one needs the same change to the other and to the loop.
const char *const kFormTypes[] = {"ID_FormType_1", "ID_FormType_2", "ID_FormType_3",
                                  "ID_FormType_4", "ID_FormType_5", "ID_FormType_8"};
const char *const kFormTypeCaptions[] = {"&Increasing", "&Decreasing", "Dir&ect", "&Ratings", "&Step", "&None"};

void shown(ExternalWindowHost &w, const char *key, bool visible, bool enabled) {
    const QString k = QString::fromLatin1(key);
    w.setToolVisible(k, visible);
    w.setToolEnabled(k, enabled);
}
void enabled(ExternalWindowHost &w, const char *key, bool on) { w.setToolEnabled(QString::fromLatin1(key), on); }
void visible(ExternalWindowHost &w, const char *key, bool on) { w.setToolVisible(QString::fromLatin1(key), on); }

// The formula-type items' captions in one menu; a menu without them is passed over.
void formTypeCaptions(ExternalWindowHost &w, const char *menu, const char *prefix) {
    ToolbarControl *tlbMain = w.tlbMain();
    if (!tlbMain || !tlbMain->ToolExists(QString::fromLatin1(menu))) return;
    ToolBand band = tlbMain->Tools(QString::fromLatin1(menu)).Menu();
    if (band.isNull()) return;
    for (int i = 0; i < 6; ++i)
        if (band.Exists(QString::fromLatin1(kFormTypes[i])))
            band.Tools(QString::fromLatin1(kFormTypes[i])).setCaption(QString::fromLatin1(prefix) + QString::fromLatin1(kFormTypeCaptions[i]));
}

bool isMapped(const ModelContext &m, const QString &key) {
    // A column without a definition counts as unmapped, as does one whose connection text is
    // empty.
    const clsGridColumn *c = m.mcGridColsDefs.Find(key);
    return c && !c->ColumnConnection.isEmpty();
}

void popup(ExternalWindowHost &w, const char *key) {
    Guards::Quietly("mapping popup", [&] { w.tlbMain()->PopupMenu(QString::fromLatin1(key), QCursor::pos()); });
}

} // namespace

MappingCommands::MappingCommands(ModelContext &model, std::unique_ptr<ExternalWindowHost> host)
    : m(model), mHost(std::move(host)), w(*mHost) {}

MappingCommands::~MappingCommands() = default;

// Clears just the link last shown; the outside-database choice, the marks and the import and
// export option stay.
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

void MappingCommands::subPlaceMapIndicators() {
    // Works in turns with MapIndicatorRemove: when the number of marks no longer fits the columns,
    // that method rebuilds them and calls back here to place them.
    if (!w.flxData()) return;
    FlexGrid &g = *w.flxData();
    MappingState *state = w.findMappingState();
    MapIndicators *marks = state ? state->indicators : nullptr;
    // Columns came or went since the marks were made (new headings): one mark per column again.
    if (!marks || marks->count() != g.Cols()) {
        // With no marks yet and no mapping in the model there is nothing to show, so no marks are
        // made.
        if (marks || m.mMappingExists) MapIndicatorRemove();
        return;
    }
    const int n = std::min(marks->count(), g.Cols());
    // Grid measures are in twips and are turned into pixels only when a mark is placed.
    const int size = Twips::toPixelsX(MapIndicators::kSize);
    const int top = g.Rows() > 0 ? Twips::toPixelsY(g.RowPos(0)) : 0;
    for (int i = 0; i < n; ++i) {
        QLabel *mark = marks->mark(i);
        const int width = g.ColWidth(i);
        // The mark ends 30 twips before the column's right edge: a column at 1000 with width 1200
        // has its mark end at 2170.
        const int left = g.ColPos(i) + width - MapIndicators::kSize - 30;
        mark->setGeometry(Twips::toPixelsX(left), top, size, size);
        // The first two columns never show a mark. Others need a link, more width than the mark
        // itself, and a column that is neither hidden nor scrolled out of view.
        const bool show = i > 1 && isMapped(m, g.ColKey(i)) && MapIndicators::kSize < width && !g.ColHidden(i) &&
                          g.ColIsVisible(i);
        mark->setVisible(show);
    }
    if (n > 0) {
        // The last mark keeps to the grid's right edge.
        QLabel *last = marks->mark(n - 1);
        // This overrides the position set in the loop but not the visibility: the last mark still
        // shows only if its own column qualifies.
        last->move(Twips::toPixelsX(g.ClientWidth() - MapIndicators::kSize - 300), top);
    }
}

void MappingCommands::MapIndicatorRemove() {
    // Despite its name this makes or rebuilds the marks and then places them. Unlike
    // subPlaceMapIndicators, which only looks for a window state, it asks the host for one
    // outright.
    if (!w.flxData()) return;
    MappingState &state = w.mappingState();
    if (!state.indicators)
        state.indicators = new MapIndicators(&state, [this](int col) {
            // A press on a mark: its column becomes the current one and its mapping menu opens.
            if (!w.flxData() || col >= w.flxData()->Cols()) return;
            // The column must be current before the tools are set up, because subSetupMappingTools
            // reads the grid's current column.
            w.flxData()->setCol(col);
            Guards::Quietly("subSetupMappingTools", [&] { subSetupMappingTools(true, false); });
            popup(w, "ID_DataInterchange");
        });
    state.indicators->rebuild(*w.flxData());
    // Placing only on equal counts stops the two methods from calling each other without end: on a
    // mismatch subPlaceMapIndicators would come straight back here.
    if (state.indicators->count() == w.flxData()->Cols()) subPlaceMapIndicators();
}

void MappingCommands::MapIndicatorAdd() {
    MapIndicatorRemove();
    subSetupMappingTools(true, false);
}

void MappingCommands::subSetupMappingTools(bool setUp, bool normalizeVisible) {
    // The user-change flag is held false here, so that setting tools does not count as a change by
    // the user.
    FlagGuard<bool> program(m.mStateWasChangedByUser, false);
    // Works in two stages: all mapping items are first hidden, or shown and enabled, as a group;
    // then the current column decides which of them stay on.
    if (!setUp) {
        shown(w, "ID_MappingNormalizeTotals", false, false);
        visible(w, "ID_DataMapSelectedColumntoExternalSource", false);
        for (const char *k : {"ID_Mapping", "ID_MappingAddChange", "ID_MappingDelete", "ID_DataExportDatafor",
                              "ID_DataImportDatafor", "ID_MappingDel"})
            shown(w, k, false, false);
        formTypeCaptions(w, "ID_FormulaType", "");
        return;
    }
    shown(w, "ID_MappingNormalizeTotals", normalizeVisible, normalizeVisible);
    visible(w, "ID_DataMapSelectedColumntoExternalSource", true);
    for (const char *k : {"ID_Mapping", "ID_MappingAddChange", "ID_MappingDelete", "ID_DataExportDatafor",
                          "ID_DataImportDatafor", "ID_MappingDel"})
        shown(w, k, true, true);
    formTypeCaptions(w, "ID_MappingRightClick", "...");
    // While a model is opening, or without mFacilitator, the group setting above stands and no
    // column is looked at.
    if (m.mOpeningModel || !m.mFacilitator) return;

    auto mapItems = [&](bool on) {
        for (const char *k : {"ID_MappingAddChange", "ID_DataMapSelectedColumntoExternalSource", "ID_DataExportDatafor",
                              "ID_DataImportDatafor", "ID_MappingDelete", "ID_MappingDel"})
            enabled(w, k, on);
    };
    if (w.mEnteringDataGrid()) {
        mapItems(false);
        shown(w, "ID_MappingNormalizeTotals", false, false);
        return;
    }
    FlexGrid *flxData = w.flxData();
    if (!flxData || flxData->Col() < 0) return;
    const int c = flxData->Col();
    const QString key = flxData->ColKey(c);
    const bool mapped = isMapped(m, key);
    auto linkItems = [&] {
        // Adding or changing a link is offered on any linkable column; deleting, exporting and
        // importing need a link that exists.
        enabled(w, "ID_DataMapSelectedColumntoExternalSource", true);
        enabled(w, "ID_MappingAddChange", true);
        for (const char *k : {"ID_MappingDelete", "ID_DataExportDatafor", "ID_DataImportDatafor", "ID_MappingDel"})
            enabled(w, k, mapped);
        shown(w, "ID_MappingNormalizeTotals", false, false);
    };
    const clsGridColumn *def = m.mcGridColsDefs.Find(key);
    if (c > m.mposUDCol) {
        // Columns beyond mposUDCol are judged by the type of their formula.
        enabled(w, "ID_MappingRightClick", true);
        for (const char *k : kFormTypes) enabled(w, k, true);
        int type = 0;
        // A missing formula leaves the type at 0, and text that is not a number also becomes 0, so
        // both hide the link items. A type of " 3 " is trimmed to 3 and goes on to linkItems.
        if (const llCritFormula *f = m.mcLLcritFormulas.Find(key)) type = f->FType.trimmed().toInt();
        if (type == 0 || type == 8 || type == 9) {
            // Only a formula that turns data into values can take outside data.
            visible(w, "ID_DataMapSelectedColumntoExternalSource", false);
            for (const char *k : {"ID_Mapping", "ID_MappingAddChange", "ID_MappingDelete", "ID_DataExportDatafor",
                                  "ID_DataImportDatafor", "ID_MappingDel"})
                shown(w, k, false, false);
            return;
        }
        linkItems();
    } else if ((def && def->UserDefined) || c == m.mposAlts || c == m.mposCosts) {
        // User-defined, alternatives and costs columns can be linked but take no formula type
        // here.
        for (const char *k : kFormTypes) enabled(w, k, false);
        linkItems();
    } else if (c == m.mposTotals) {
        // The totals can only be exported.
        shown(w, "ID_MappingNormalizeTotals", normalizeVisible, normalizeVisible);
        enabled(w, "ID_DataImportDatafor", false);
        // The link of the totals is kept under the fixed key "Total", so that is looked up rather
        // than the grid's column key.
        const bool total = isMapped(m, QStringLiteral("Total"));
        enabled(w, "ID_DataExportDatafor", total);
        enabled(w, "ID_MappingDel", total);
    } else {
        // Any other column cannot be linked, so its mapping items are switched off.
        mapItems(false);
        shown(w, "ID_MappingNormalizeTotals", false, false);
    }
}

void MappingCommands::mnuMappingDelete_Click(const QString &columnKey) {
    QString key = columnKey;
    FlexGrid *flxData = w.flxData();
    // An empty key means the grid's current column. If there is none either, the empty key goes on
    // to clearColumnLink, whose false ends the command.
    if (key.isEmpty() && flxData && flxData->Col() >= 0) key = flxData->ColKey(flxData->Col());
    if (!ExternalEdits::clearColumnLink(m, key)) return;
    // The model-wide flag drops only when no column has a link left: with two linked columns,
    // deleting one keeps it set.
    bool any = false;
    for (const clsGridColumn &d : m.mcGridColsDefs)
        if (!d.ColumnConnection.isEmpty()) {
            any = true;
            break;
        }
    if (!any) m.mMappingExists = false;
    MapIndicatorRemove();
    // Emptied so that the create-mapping dialog does not start from the link just deleted.
    w.mappingState().clearLastShown();
}

void MappingCommands::mnuViewMapKey_Click() {
    if (!w.flxData()) return;
    FlexGrid &g = *w.flxData();
    // The alignment below starts at row 2, so the grid needs at least three rows, and the map-key
    // column must exist.
    if (g.Rows() < 3 || m.mposMID >= g.Cols()) return;
    DataGridView &v = w.view();
    {
        // Both flags are raised while the column is resized and the row set, and end with this
        // block, before the marks are placed.
        FlagGuard<bool> entering(m.mIEDataEnter, true);
        FlagGuard<bool> cells(v.mieDataEnterCell, true);
        const int row = g.Row();
        const bool redraw = g.Redraw();
        g.setRedraw(false);
        if (w.toolState(QStringLiteral("ID_ViewMapKey")) == 1) {
            g.setAutoSizeMode(flexAutoSizeColWidth);
            g.AutoSize(m.mposMID);
            // The fitted width is capped: a column that fits at 3100 twips is cut to 2000, one at
            // 1500 stays.
            if (g.ColWidth(m.mposMID) > 2000) g.setColWidth(m.mposMID, 2000);
            g.setCell(flexcpAlignment, 2, m.mposMID, g.Rows() - 1, m.mposMID, int(flexAlignLeftCenter));
        } else {
            // Zero width hides the column without removing it, so column positions such as mposMID
            // stay valid.
            g.setColWidth(m.mposMID, 0);
        }
        if (row >= 0 && row < g.Rows()) g.setRow(row);
        g.setRedraw(true);
        (void)redraw;
    }
    // The change of width shifts the columns after it, so the marks have to be placed again.
    subPlaceMapIndicators();
}

void MappingCommands::mnuMappingAddChange_Click() {
    if (!w.flxData()) return;
    DataGridView &v = w.view();
    // The column the popup was opened on becomes current first, since the dialog works on the
    // grid's current column.
    if (v.mDataPopupCol > 0 && v.mDataPopupCol < w.flxData()->Cols()) {
        FlagGuard<bool> cells(v.mieDataEnterCell, true);
        w.flxData()->setCol(v.mDataPopupCol);
    }
    w.runCreateMapping();
    // Goes on only when the model has a link and the map-key tool is off; a column already
    // switched on is left alone.
    if (!m.mMappingExists || w.toolState(QStringLiteral("ID_ViewMapKey")) != 0) return;
    {
        FlagGuard<bool> program(m.mStateWasChangedByUser, false);
        // The tool's state must be set before mnuViewMapKey_Click, which reads it to choose
        // between showing and hiding the column.
        w.setToolState(QStringLiteral("ID_ViewMapKey"), 1);
        shown(w, "ID_ViewMapKey", true, true);
        m.mShowMapKey = true;
    }
    mnuViewMapKey_Click();
}
