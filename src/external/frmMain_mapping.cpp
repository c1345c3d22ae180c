// The data grid's side of linked external data: the marks on the headings of
// mapped columns, the mapping items of the menus for the current column,
// deleting a column's link, the map-key column and the map-a-column command.
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridView.h"
#include "external/MapIndicators.h"
#include "external/frmCreateMapping.h"

#include "common/Guards.h"
#include "mainwindow/TabSupport.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/twips.h"

#include <QCursor>

using namespace DataGridSupport;

namespace {

const char *const kFormTypes[] = {"ID_FormType_1", "ID_FormType_2", "ID_FormType_3",
                                  "ID_FormType_4", "ID_FormType_5", "ID_FormType_8"};
const char *const kFormTypeCaptions[] = {"&Increasing", "&Decreasing", "Dir&ect", "&Ratings", "&Step", "&None"};

void shown(frmMain &m, const char *key, bool visible, bool enabled) {
    const QString k = QString::fromLatin1(key);
    Tabs::setToolVisible(m, k, visible);
    Tabs::setToolEnabled(m, k, enabled);
}
void enabled(frmMain &m, const char *key, bool on) { Tabs::setToolEnabled(m, QString::fromLatin1(key), on); }
void visible(frmMain &m, const char *key, bool on) { Tabs::setToolVisible(m, QString::fromLatin1(key), on); }

// The formula-type items' captions in one menu; a menu without them is passed over.
void formTypeCaptions(frmMain &m, const char *menu, const char *prefix) {
    if (!m.tlbMain || !m.tlbMain->ToolExists(QString::fromLatin1(menu))) return;
    ToolBand band = m.tlbMain->Tools(QString::fromLatin1(menu)).Menu();
    if (band.isNull()) return;
    for (int i = 0; i < 6; ++i)
        if (band.Exists(QString::fromLatin1(kFormTypes[i])))
            band.Tools(QString::fromLatin1(kFormTypes[i])).setCaption(QString::fromLatin1(prefix) + QString::fromLatin1(kFormTypeCaptions[i]));
}

bool isMapped(const frmMain &m, const QString &key) {
    const clsGridColumn *c = m.mcGridColsDefs.Find(key);
    return c && !c->ColumnConnection.isEmpty();
}

void popup(frmMain &m, const char *key) {
    Guards::Quietly("mapping popup", [&] { m.tlbMain->PopupMenu(QString::fromLatin1(key), QCursor::pos()); });
}

} // namespace

void frmMain::subPlaceMapIndicators() {
    if (!flxData) return;
    FlexGrid &g = *flxData;
    // Columns came or went since the marks were made (new headings): one mark per column again.
    if (!mMapIndicators || mMapIndicators->count() != g.Cols()) {
        if (mMapIndicators || mMappingExists) MapIndicatorRemove();
        return;
    }
    const int n = std::min(mMapIndicators->count(), g.Cols());
    const int size = Twips::toPixelsX(MapIndicators::kSize);
    const int top = g.Rows() > 0 ? Twips::toPixelsY(g.RowPos(0)) : 0;
    for (int i = 0; i < n; ++i) {
        QLabel *mark = mMapIndicators->mark(i);
        const int width = g.ColWidth(i);
        const int left = g.ColPos(i) + width - MapIndicators::kSize - 30;
        mark->setGeometry(Twips::toPixelsX(left), top, size, size);
        const bool show = i > 1 && isMapped(*this, g.ColKey(i)) && MapIndicators::kSize < width && !g.ColHidden(i) &&
                          g.ColIsVisible(i);
        mark->setVisible(show);
    }
    if (n > 0) {
        // The last mark keeps to the grid's right edge.
        QLabel *last = mMapIndicators->mark(n - 1);
        last->move(Twips::toPixelsX(g.ClientWidth() - MapIndicators::kSize - 300), top);
    }
}

void frmMain::MapIndicatorRemove() {
    if (!flxData) return;
    if (!mMapIndicators)
        mMapIndicators = new MapIndicators(this, [this](int col) {
            // A press on a mark: its column becomes the current one and its mapping menu opens.
            if (!flxData || col >= flxData->Cols()) return;
            flxData->setCol(col);
            Guards::Quietly("subSetupMappingTools", [&] { subSetupMappingTools(true, false); });
            popup(*this, "ID_DataInterchange");
        });
    mMapIndicators->rebuild(*flxData);
    if (mMapIndicators->count() == flxData->Cols()) subPlaceMapIndicators();
}

void frmMain::MapIndicatorAdd() {
    MapIndicatorRemove();
    subSetupMappingTools(true, false);
}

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
    formTypeCaptions(*this, "ID_MappingRightClick", "...");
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
    auto linkItems = [&] {
        enabled(*this, "ID_DataMapSelectedColumntoExternalSource", true);
        enabled(*this, "ID_MappingAddChange", true);
        for (const char *k : {"ID_MappingDelete", "ID_DataExportDatafor", "ID_DataImportDatafor", "ID_MappingDel"})
            enabled(*this, k, mapped);
        shown(*this, "ID_MappingNormalizeTotals", false, false);
    };
    const clsGridColumn *def = mcGridColsDefs.Find(key);
    if (c > mposUDCol) {
        enabled(*this, "ID_MappingRightClick", true);
        for (const char *k : kFormTypes) enabled(*this, k, true);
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
        for (const char *k : kFormTypes) enabled(*this, k, false);
        linkItems();
    } else if (c == mposTotals) {
        // The totals can only be exported.
        shown(*this, "ID_MappingNormalizeTotals", normalizeVisible, normalizeVisible);
        enabled(*this, "ID_DataImportDatafor", false);
        const bool total = isMapped(*this, QStringLiteral("Total"));
        enabled(*this, "ID_DataExportDatafor", total);
        enabled(*this, "ID_MappingDel", total);
    } else {
        mapItems(false);
        shown(*this, "ID_MappingNormalizeTotals", false, false);
    }
}

void frmMain::mnuMappingDelete_Click(const QString &columnKey) {
    QString key = columnKey;
    if (key.isEmpty() && flxData && flxData->Col() >= 0) key = flxData->ColKey(flxData->Col());
    clsGridColumn *c = mcGridColsDefs.Find(key);
    if (!c) return;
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
    bool any = false;
    for (const clsGridColumn &d : mcGridColsDefs)
        if (!d.ColumnConnection.isEmpty()) {
            any = true;
            break;
        }
    if (!any) mMappingExists = false;
    MapIndicatorRemove();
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
    mNotSaved = true;
}

void frmMain::mnuViewMapKey_Click() {
    if (!flxData) return;
    FlexGrid &g = *flxData;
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
            if (g.ColWidth(mposMID) > 2000) g.setColWidth(mposMID, 2000);
            g.setCell(flexcpAlignment, 2, mposMID, g.Rows() - 1, mposMID, int(flexAlignLeftCenter));
        } else {
            g.setColWidth(mposMID, 0);
        }
        if (row >= 0 && row < g.Rows()) g.setRow(row);
        g.setRedraw(true);
        (void)redraw;
    }
    subPlaceMapIndicators();
}

void frmMain::mnuMappingAddChange_Click() {
    if (!flxData) return;
    DataGridView &v = view(*this);
    if (v.mDataPopupCol > 0 && v.mDataPopupCol < flxData->Cols()) {
        FlagGuard<bool> cells(v.mieDataEnterCell, true);
        flxData->setCol(v.mDataPopupCol);
    }
    {
        frmCreateMapping d(*this, mcGridColsDefs, v.mcColParents, *flxData);
        d.run();
    }
    if (!mMappingExists || Tabs::toolState(*this, QStringLiteral("ID_ViewMapKey")) != 0) return;
    {
        FlagGuard<bool> program(mStateWasChangedByUser, false);
        Tabs::setToolState(*this, QStringLiteral("ID_ViewMapKey"), 1);
        shown(*this, "ID_ViewMapKey", true, true);
        mShowMapKey = true;
    }
    mnuViewMapKey_Click();
}
