// The user-defined columns of the data grid: free-text columns between the
// costs column and the covering objectives that the user adds, names,
// renames, moves, shows or hides and deletes; and the plain columns the grid
// holds for itself (the user-key column and the outline levels). When the
// user keys are outline numbers (1, 1.2, 1.2.3), each depth gets a column
// "Level n" right of the names, holding the names of the alternatives of
// that depth; the columns are a view of the grid only, the model keeps none
// of them.
//
// Names of user-defined columns are data (UDColsDefs.UDColName): they reach
// SQL only as bound values. A plain column that becomes a field of AltsGlobal
// has a name checked to be a plain identifier, and it is quoted.
#include "datagrid/DataGridSupport.h"

#include "common/Guards.h"
#include "common/Globals.h"
#include "mainwindow/frmMain.h"
#include "model/ops/DataGridWrites.h"
#include "platform/QvError.h"
#include "common/clsMousePointer.h"
#include "common/modCheckers.h"
#include "mainwindow/TabSupport.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QPalette>
#include <QRegularExpression>

using namespace DataGridSupport;

namespace {

// The user-defined column definition at a grid position; null for any other column.
const clsGridColumn *userDefinedAt(const frmMain &m, int pos) {
    for (const clsGridColumn &c : m.mcGridColsDefs)
        if (c.ColumnPos == pos) return c.UserDefined ? &c : nullptr;
    return nullptr;
}

// The alternatives' cells of a column (rows 2 to N + 1) in one colour.
void paintColumn(frmMain &m, FlexGrid &g, int col, const QColor &colour) {
    const int last = std::min(m.mcAltsGlobal.Count() + 1, g.Rows() - 1);
    if (col < 0 || col >= g.Cols() || last < 2) return;
    g.setCell(flexcpBackColor, 2, col, last, col, colour);
}

// A tool state set by the program, not reported as the user's.
void programState(frmMain &m, const char *key, int state) {
    FlagGuard<bool> program(m.mStateWasChangedByUser, false);
    Tabs::setToolState(m, QString::fromLatin1(key), state);
}

// Every position at or after `from` moves by `by` (a column came in or went):
// the fixed columns, the user key and the column definitions.
void shiftPositions(frmMain &m, FlexGrid &g, int from, int by) {
    for (qint16 *p : {&m.mposIndex, &m.mposMID, &m.mposAlts, &m.mposTotals, &m.mposCosts, &m.mposUDCol})
        if (*p >= from) *p = qint16(*p + by);
    if (m.mposUDAID > 0 && m.mposUDAID >= from) m.mposUDAID = qint16(m.mposUDAID + by);
    for (clsGridColumn &c : m.mcGridColsDefs) {
        if (c.ColumnPos < from) continue;
        c.ColumnPos = qint16(c.ColumnPos + by);
        if (c.ColumnPos < g.Cols()) {
            g.setColKey(c.ColumnPos, c.ColumnKey);
            g.setColDataType(c.ColumnPos, c.ColumnDataType);
        }
        if (clsUDColDefs *u = m.mcUDColsDefs.Find(c.ColumnKey)) u->UDColPosition = c.ColumnPos;
    }
}

// Grid-only columns carry a key no model column can have.
const QString kGridOnlyMark = QStringLiteral("~");

bool isLevelName(const QString &name) { return name.left(5).compare(QLatin1String("LEVEL"), Qt::CaseInsensitive) == 0; }

// The user key's field of the model's alternatives.
const QString kUserKeyField = QStringLiteral("UDAID");

// A column of the grid's own at p, headed n; the user key's column when userKey.
void insertGridOnlyColumn(frmMain &m, FlexGrid &g, int p, const QString &n, bool userKey) {
    const bool redraw = g.Redraw();
    g.setRedraw(false);
    g.setCols(g.Cols() + 1);
    g.setColPosition(g.Cols() - 1, p);
    shiftPositions(m, g, p, 1);
    ++m.mGridOnlyCols;
    if (userKey) {
        m.mposUDAID = qint16(p);
        g.setColAlignment(p, flexAlignLeftCenter);
    }
    g.setColKey(p, kGridOnlyMark + n);
    g.setTextMatrix(1, p, n);
    g.setCell(flexcpFontBold, 1, p, true);
    g.setRedraw(redraw);
}

} // namespace

void frmMain::subAddUDColumn() {
    bool cancelled = false;
    const QString heading =
        Prompt::InputBox(QStringLiteral("Enter Column Heading"), QStringLiteral("Add User Defined Column"), QString(),
                         &cancelled, this);
    if (cancelled || heading.isEmpty()) return;
    clsMousePointer hourglass;
    hourglass.SetCursor();

    // The revert point is the way back; a failure after it leaves the columns as they were.
    const bool unsaved = mNotSaved;
    mNotSaved = true;
    if (!fcnRevertCopyFirst(QStringLiteral("Before adding column"), QStringLiteral("The new column"))) {
        mNotSaved = unsaved;   // refused: the model is as it was, flags included
        return;
    }

    const cColumnDefs defs = mcGridColsDefs;
    const cUDColsDefs udDefs = mcUDColsDefs;
    const qint16 nextID = mNextUDColID, udCol = mposUDCol;
    const bool hadColumns = mUDColsExist;
    try {
        subCreateUDColumn(QStringLiteral("flxData"), heading, mposUDCol);
        ++mposUDCol;
    } catch (const QvError &e) {
        mcGridColsDefs = defs;
        mcUDColsDefs = udDefs;
        mNextUDColID = nextID;
        mposUDCol = udCol;
        mUDColsExist = hadColumns;
        mFlxDataUpToDate = false;
        subSetDataGridWithData();
        if (e.number() == QvError::TypeMismatch) return;
        Prompt::MsgBox(QStringLiteral("Unexpected error occured when adding a column to the Data grid. Aborting operation.\r"
                                      "Details: RTE ") +
                           QString::number(e.number()) + QLatin1Char(' ') + e.message(),
                       Prompt::vbCritical, QString::fromLatin1(Prompt::ProductName), this);
        return;
    }
    Guards::Quietly("subAddUDColumn", [&] { subPlaceMapIndicators(); });
    mNotSaved = true;
}

void frmMain::subCreateUDColumn(const QString &gridName, const QString &heading, int afterPos) {
    if (gridName.compare(QLatin1String("flxData"), Qt::CaseInsensitive) != 0) return;
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    const int p = afterPos + 1;
    const QString UID = QStringLiteral("U") + QString::number(mNextUDColID);
    if (mcGridColsDefs.Exists(UID) || mcUDColsDefs.Exists(UID))
        throw QvError(QvError::KeyAlreadyExists, QStringLiteral("The column %1 exists already.").arg(UID));
    {
        const bool redraw = g.Redraw();
        g.setRedraw(false);
        g.setCols(g.Cols() + 1);
        if (p < g.Cols() - 1) g.setColPosition(g.Cols() - 1, p);
        {
            FlagGuard<bool> quiet(v.mieDataEnterCell, true);
            g.setCol(p);
        }
        if (!heading.isEmpty()) {
            g.setTextMatrix(1, p, heading);
            g.setCell(flexcpFontBold, 1, p, true);
        }
        g.setRedraw(redraw);
    }
    clsGridColumn col;
    col.ColumnKey = UID;
    col.ColumnName = heading;
    col.ColumnPos = qint16(p);
    col.ColumnDataType = qint16(g.ColDataType(p));
    col.UserDefined = true;
    clsUDColDefs ud;
    ud.UID = UID;
    ud.UDColName = heading;
    ud.UDColPosition = qint16(p);
    ud.UDColDataType = col.ColumnDataType;
    mcUDColsDefs.Add(ud, UID);
    for (clsGridColumn &c : mcGridColsDefs) {
        if (c.ColumnPos < p) continue;
        c.ColumnPos = qint16(c.ColumnPos + 1);
        if (c.ColumnPos < g.Cols()) {
            g.setColKey(c.ColumnPos, c.ColumnKey);
            g.setColDataType(c.ColumnPos, c.ColumnDataType);
        }
        if (clsUDColDefs *u = mcUDColsDefs.Find(c.ColumnKey)) u->UDColPosition = c.ColumnPos;
    }
    mcGridColsDefs.Add(col, UID);
    g.setColKey(p, UID);
    g.setColDataType(p, col.ColumnDataType);
    paintColumn(*this, g, p, veryLightGreen());
    subEnableColumnMenu(p);
    Tabs::setToolEnabled(*this, QStringLiteral("ID_DataInterchange"), true);
    Tabs::setToolEnabled(*this, QStringLiteral("ID_picLinktoExternalDB"), true);
    ++mNextUDColID;
    Tabs::setToolVisible(*this, QStringLiteral("ID_ViewUDcolumns"), true);
    Tabs::setToolEnabled(*this, QStringLiteral("ID_ViewUDcolumns"), true);
    programState(*this, "ID_ViewUDcolumns", 1);
    mUDColsExist = true;
    mShowUDcolumns = true;
}

void frmMain::subDeleteUDColumn() {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    const int c = g.Col();
    // Only a user-defined column goes this way; a covering objective is no field to delete.
    const clsGridColumn *def = userDefinedAt(*this, c);
    if (!def) return;
    const QString k = def->ColumnKey;
    if (Prompt::MsgBox(QStringLiteral("OK to delete field ") + g.TextMatrix(1, c), Prompt::vbOKCancel, QString(), this) !=
        Prompt::vbOK)
        return;
    if (!fcnRevertCopyFirst(QStringLiteral("Before deleting column"), QStringLiteral("The column's deletion"))) return;

    // The column's rows go at once and together: its cells of every
    // participant, its definition and its link to an outside database.
    if (mAdoCn && mAdoCn->isOpen()) {
        try {
            DataGridWrites::removeUserColumn(*this, k);
        } catch (const QvError &e) {
            Globals::subWriteLog(QStringLiteral(" subDeleteUDColumn: ") + e.message());
            Prompt::MsgBox(QStringLiteral("The column could not be deleted: ") + e.message().section(QLatin1Char('\n'), 0, 0) +
                               QStringLiteral("\n\nThe model file has not been changed."),
                           Prompt::vbOKOnly | Prompt::vbExclamation, QString(), this);
            return;
        }
    }
    for (int i = mcUDColsData.Count(); i >= 1; --i)
        if (mcUDColsData.Item(i).UID.compare(k, Qt::CaseInsensitive) == 0) mcUDColsData.Remove(i);
    if (mcUDColsDefs.Exists(k)) mcUDColsDefs.Remove(k);

    if (c < mposAlts) {
        --mposAlts;
        --mposTotals;
        --mposCosts;
    } else if (c < mposTotals) {
        --mposTotals;
        --mposCosts;
    } else if (c < mposCosts) {
        --mposCosts;
    }
    if (mposCosts < mposUDCol) --mposUDCol;
    mcGridColsDefs.Remove(k);
    for (clsGridColumn &d : mcGridColsDefs) {
        if (d.ColumnPos <= c) continue;
        d.ColumnPos = qint16(d.ColumnPos - 1);
        if (clsUDColDefs *u = mcUDColsDefs.Find(d.ColumnKey)) u->UDColPosition = d.ColumnPos;
    }
    {
        FlagGuard<bool> quiet(v.mieDataEnterCell, true);
        const bool redraw = g.Redraw();
        g.setRedraw(false);
        g.setColPosition(c, g.Cols() - 1);
        g.setCols(g.Cols() - 1);
        if (g.Col() >= g.Cols()) g.setCol(g.Cols() - 1);
        g.setRedraw(redraw);
    }
    Guards::Quietly("subDeleteUDColumn", [&] { subPlaceMapIndicators(); });
    SetMainToolbar(QStringLiteral("ALTSDATA"));
    subEnableColumnMenu(g.Col());
    mNotSaved = true;
}

void frmMain::subRenameUDColumn() {
    FlexGrid &g = *view(*this).flxData;
    const int c = g.Col();
    const clsGridColumn *def = userDefinedAt(*this, c);
    if (!def) return;
    const QString k = def->ColumnKey;
    try {
        const QString name =
            Prompt::InputBox(QStringLiteral("Change name of Column ") + g.TextMatrix(1, c) + QStringLiteral(" to: "),
                             QStringLiteral("Rename Column"), QString(), nullptr, this);
        if (name.isEmpty()) return;
        if (mDbSource == 1 && !fcnRevertCopyFirst(QStringLiteral("Before renaming column"), QStringLiteral("The rename"))) return;
        g.setTextMatrix(1, c, name);
        if (clsGridColumn *d = mcGridColsDefs.Find(k)) d->ColumnName = name;
        if (clsUDColDefs *u = mcUDColsDefs.Find(k)) u->UDColName = name;
        mNotSaved = true;
    } catch (const QvError &e) {
        Prompt::MsgBox(e.message(), Prompt::vbOKOnly, QString(), this);
    }
}

void frmMain::subMoveUDColumn(const QString &direction) {
    int d = 0;
    if (direction == QLatin1String("Right")) d = 1;
    else if (direction == QLatin1String("Left")) d = -1;
    else return;
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    const int c = g.Col();
    // Two user-defined columns change places; nothing else moves past them.
    const clsGridColumn *here = userDefinedAt(*this, c), *there = userDefinedAt(*this, c + d);
    if (!here || !there) return;
    const QString a = here->ColumnKey, b = there->ColumnKey;
    mcGridColsDefs.Item(a).ColumnPos = qint16(c + d);
    mcGridColsDefs.Item(b).ColumnPos = qint16(c);
    if (clsUDColDefs *u = mcUDColsDefs.Find(a)) u->UDColPosition = qint16(c + d);
    if (clsUDColDefs *u = mcUDColsDefs.Find(b)) u->UDColPosition = qint16(c);
    FlagGuard<bool> quiet(v.mieDataEnterCell, true);
    g.setColPosition(c, c + d);
    g.setCol(c);
}

void frmMain::subEnableColumnMenu(int col) {
    const bool ud = userDefinedAt(*this, col) != nullptr;
    Tabs::setToolEnabled(*this, QStringLiteral("ID_DataEditDeleteColumn"), ud);
    Tabs::setToolEnabled(*this, QStringLiteral("ID_DataEditRenameColumn"), ud);
    Tabs::setToolEnabled(*this, QStringLiteral("ID_DataEditMoveLeft"), ud && userDefinedAt(*this, col - 1));
    Tabs::setToolEnabled(*this, QStringLiteral("ID_DataEditMoveRight"), ud && userDefinedAt(*this, col + 1));
}

namespace {
// Shows a user-defined column at its fitted width on the program's light green,
// or hides it at width 0 on the window's colour.
void showUDColumn(frmMain &m, FlexGrid &g, int c, bool shown, int row) {
    if (shown) {
        fitColumn(g, c);
        g.setCell(flexcpAlignment, 2, c, g.Rows() - 1, c, int(flexAlignLeftCenter));
        if (row >= 0 && m.mposCosts + 1 < g.Cols()) g.ShowCell(std::max(row, 2), m.mposCosts + 1);
        paintColumn(m, g, c, veryLightGreen());
    } else {
        g.setColWidth(c, 0);
        paintColumn(m, g, c, g.palette().color(QPalette::Base));
    }
}

// Runs `apply` over the grid with its enter handlers quiet, keeping the current
// cell and the redraw state a fill may have turned off.
template <class F> void quietlyOverColumns(frmMain &m, F &&apply) {
    DataGridView &v = view(m);
    FlexGrid &g = *v.flxData;
    const bool redraw = g.Redraw();
    {
        FlagGuard<bool> quiet(m.mIEDataEnter, true);
        FlagGuard<bool> quietCell(v.mieDataEnterCell, true);
        const int row = g.Row(), col = g.Col();
        apply(g, row);
        if (row >= 0 && row < g.Rows()) g.setRow(row);
        if (col >= 0 && col < g.Cols()) g.setCol(col);
    }
    g.setRedraw(redraw);
    Guards::Quietly("subPlaceMapIndicators", [&] { m.subPlaceMapIndicators(); });
}
} // namespace

void frmMain::subToggleUDcolumns() {
    if (view(*this).flxData->Rows() < 3) return;
    const bool shown = Tabs::toolState(*this, QStringLiteral("ID_ViewUDcolumns")) != 0;
    // A fill that lays the grid out calls this with redrawing off; it stays off until the fill ends.
    quietlyOverColumns(*this, [&](FlexGrid &g, int row) {
        for (const clsUDColDefs &u : mcUDColsDefs) {
            const int c = u.UDColPosition;
            if (c <= 0 || c >= g.Cols()) continue;
            showUDColumn(*this, g, c, shown, row);
        }
    });
}

void frmMain::subViewUDColumn(int column) {
    if (view(*this).flxData->Rows() < 3) return;
    quietlyOverColumns(*this, [&](FlexGrid &g, int row) {
        for (const clsUDColDefs &u : mcUDColsDefs) {
            const int c = u.UDColPosition;
            if (c <= 0 || c >= g.Cols()) continue;
            if (column == 0 || column == 999) {
                showUDColumn(*this, g, c, column == 999, row);
            } else if (c == column) {
                // The column's own tool says whether it shows; without one the click toggles it.
                const QString key = QStringLiteral("ID_ViewUDCol_%1").arg(column);
                const bool hasTool = tlbMain && tlbMain->ToolExists(key);
                const bool shown = hasTool ? Tabs::toolState(*this, key) != 0 : g.ColWidth(c) == 0;
                showUDColumn(*this, g, c, shown, row);
            }
        }
    });
}

void frmMain::subUpdateGridColsDefs() {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    for (int i = 0; i < g.Cols(); ++i) {
        const QString key = g.ColKey(i);
        // The grid's own columns (outline levels, the user key) are no model columns.
        if (key.isEmpty() || key.startsWith(kGridOnlyMark)) continue;
        QString heading = g.TextMatrix(1, i);
        const QString name = modCheckers::fcnLastLineOf(heading);
        clsGridColumn *c = mcGridColsDefs.Find(key);
        if (!c) {
            clsGridColumn fresh;
            fresh.ColumnKey = key;
            c = &mcGridColsDefs.Add(fresh, key);
        }
        c->ColumnName = name;
        c->ColumnPos = qint16(i);
        c->ColumnDataType = qint16(g.ColDataType(i));
        if (i > mposUDCol)
            if (const QString *parent = v.mcColParents.Find(key)) c->ColumnParentID = *parent;
    }
}

void frmMain::subInsertDataGridColumn(qint16 mode, qint16 position, const QString &name) {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    const QString n = name.isEmpty() ? kUserKeyField : name;
    const bool level = isLevelName(n);
    if (!level) {
        if (!mAdoCn || !mAdoCn->isOpen()) return;
        if (mAdoCn->ColumnExists(QStringLiteral("AltsGlobal"), n)) {
            Prompt::MsgBox(QStringLiteral("Field already exists in the table"), Prompt::vbOKOnly, QString(), this);
            return;
        }
    }
    if (mode != 1) return;
    // The field goes into the model first: a refused name or a failed change
    // leaves the grid as it was.
    if (!level) {
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
        if (!plain.match(n).hasMatch()) {
            Prompt::MsgBox(QStringLiteral("A field name may hold only letters, digits and underscores."), Prompt::vbOKOnly,
                           QString(), this);
            return;
        }
        try {
            DataGridWrites::addAlternativesField(*this, n);
        } catch (const QvError &e) {
            Prompt::MsgBox(QStringLiteral("The field could not be added: ") + e.message().section(QLatin1Char('\n'), 0, 0),
                           Prompt::vbOKOnly | Prompt::vbExclamation, QString(), this);
            return;
        }
        v.mAltsTableExtended = true;
    }
    // A plain column stands between the alternatives and the totals column;
    // the user key right of the others, where the name edit reads it.
    int p = position;
    if (!level || p <= mposAlts || p > mposTotals) p = mposTotals;
    insertGridOnlyColumn(*this, g, p, n, !level);
    g.setRedraw(true);
}

void frmMain::subDropGridOnlyColumns() {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    for (int c = g.Cols() - 1; c >= 0 && mGridOnlyCols > 0; --c) {
        const QString key = g.ColKey(c);
        if (!key.startsWith(kGridOnlyMark)) continue;
        // The user key stays in the grid as long as the model has its field.
        if (c == mposUDAID) continue;
        g.setColPosition(c, g.Cols() - 1);
        g.setCols(g.Cols() - 1);
        shiftPositions(*this, g, c + 1, -1);
        --mGridOnlyCols;
    }
    mAltLevelCount = 0;
    // The user keys are kept with the model's alternatives while their table
    // has the field: a model opened with it shows its column again.
    bool field = false;
    if (mAdoCn && mAdoCn->isOpen())
        Guards::Quietly("subDropGridOnlyColumns", [&] { field = mAdoCn->ColumnExists(QStringLiteral("AltsGlobal"), kUserKeyField); });
    const bool inGrid = mposUDAID > 0 && mposUDAID < g.Cols() && g.ColKey(mposUDAID).startsWith(kGridOnlyMark);
    if (field) {
        v.mAltsTableExtended = true;
        if (!inGrid) insertGridOnlyColumn(*this, g, mposTotals, kUserKeyField, true);
    } else if (!inGrid) {
        mposUDAID = 0;
        v.mAltsTableExtended = false;
    }
    // The user keys the grid shows again after the refill.
    if (mposUDAID > 0 && mposUDAID < g.Cols() && g.ColKey(mposUDAID).startsWith(kGridOnlyMark)) {
        g.setTextMatrix(1, mposUDAID, g.ColKey(mposUDAID).mid(1));
        int r = 2;
        for (const AltGlobal &a : mcAltsGlobal) {
            if (r >= g.Rows()) break;
            g.setTextMatrix(r++, mposUDAID, a.UDAID);
        }
    }
}

// ---- the outline-level columns ----

namespace {

// The builder's table of level columns runs over grid columns 0 to 15.
constexpr int kLastLevelColumn = 15;

QString levelHeading(int level) { return QStringLiteral("Level ") + QString::number(level); }

// Builds the level columns from the user keys, top to bottom. A key's depth
// is its number of dots; a key without a dot, or no key, stands in no level.
void buildLevels(frmMain &m, DataGridView &v, FlexGrid &g) {
    FlagGuard<bool> building(v.mBuildingLevelColumns, true);
    if (m.mposUDAID > 0 && m.mposUDAID < g.Cols()) {
        FlagGuard<bool> quiet(v.mieDataEnterCell, true);
        g.setCol(m.mposUDAID);
    }
    std::vector<int> columnOf(kLastLevelColumn + 1, 0);   // by level; 0 none yet
    for (int r = 2; r < g.Rows(); ++r) {
        const QString key = m.mposUDAID > 0 && m.mposUDAID < g.Cols() ? g.TextMatrix(r, m.mposUDAID).trimmed() : QString();
        if (key.isEmpty()) continue;
        const QString name = g.TextMatrix(r, m.mposAlts);
        int b = 0;
        for (const QChar ch : key) {
            if (ch != QLatin1Char('.')) continue;
            ++b;
            if (m.mposAlts + b > kLastLevelColumn) break;
            if (columnOf[size_t(b)] != 0) continue;
            const int c = m.mposAlts + b;
            m.subInsertDataGridColumn(1, qint16(c), levelHeading(b));
            g.setTextMatrix(r, c, name);
            fitColumn(g, c);
            columnOf[size_t(b)] = c;
        }
        b = std::min(b, kLastLevelColumn - m.mposAlts);
        if (b >= 1 && columnOf[size_t(b)] != 0) {
            g.setTextMatrix(r, columnOf[size_t(b)], name);
            fitColumn(g, columnOf[size_t(b)]);
            if (b > m.mAltLevelCount) m.mAltLevelCount = qint16(b);
        }
    }
    for (int n = 1; n <= 9; ++n) {
        const QString key = QStringLiteral("ID_ViewLevel") + QString::number(n);
        Tabs::setToolVisible(m, key, n <= m.mAltLevelCount);
    }
}

} // namespace

void frmMain::subViewAllLevels() {
    if (mAltLevelCount == 0) {
        DataGridView &v = view(*this);
        buildLevels(*this, v, *v.flxData);
        return;
    }
    subViewLevel(QStringLiteral("All"), 0);
}

void frmMain::subViewLevel(const QString &level, qint16 mode) {
    DataGridView &v = view(*this);
    FlexGrid &g = *v.flxData;
    if (mAltLevelCount == 0) buildLevels(*this, v, g);
    const int count = mAltLevelCount;
    if (count == 0) return;
    auto show = [&](int n, bool on) {
        const int c = mposAlts + n;
        if (c >= g.Cols()) return;
        if (on) {
            g.setColWidth(c, -1);
            fitColumn(g, c);
        } else {
            g.setColWidth(c, 0);
        }
    };
    if (level.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0 ||
        level.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0) {
        const bool all = level.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
        for (int n = 1; n <= count; ++n) show(n, all);
        return;
    }
    bool ok = false;
    int L = level.toInt(&ok);
    if (!ok) return;
    L = std::clamp(L, 0, count);
    for (int n = 1; n <= count; ++n) {
        const bool on = mode == 0 ? n == L : mode == 1 ? n >= L : n > L;
        show(n, on);
    }
}
