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
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "datagrid/DataGridSupport.h"

#include "common/Guards.h"
#include "common/Globals.h"
#include "model/ops/DataGridWrites.h"
#include "platform/QvError.h"
#include "common/clsMousePointer.h"
#include "common/modCheckers.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "model/ops/DataGridEdits.h"

#include <QPalette>
#include <QRegularExpression>

using namespace DataGridSupport;

namespace {

// The user-defined column definition at a grid position; null for any other column.
const clsGridColumn *userDefinedAt(const ModelContext &m, int pos) {
    for (const clsGridColumn &c : m.mcGridColsDefs)
        if (c.ColumnPos == pos) return c.UserDefined ? &c : nullptr;
    return nullptr;
}

// The alternatives' cells of a column (rows 2 to N + 1) in one colour.
void paintColumn(ModelContext &m, FlexGrid &g, int col, const QColor &colour) {
    const int last = std::min(m.mcAltsGlobal.Count() + 1, g.Rows() - 1);
    if (col < 0 || col >= g.Cols() || last < 2) return;
    g.setCell(flexcpBackColor, 2, col, last, col, colour);
}

// A tool state set by the program, not reported as the user's.
void programState(ModelContext &m, DataGridHost &w, const char *key, int state) {
    FlagGuard<bool> program(m.mStateWasChangedByUser, false);
    w.setToolState(QString::fromLatin1(key), state);
}

// The grid's keys and data types of columns whose definitions moved.
void showMovedColumns(FlexGrid &g, const std::vector<clsGridColumn> &moved) {
    for (const clsGridColumn &c : moved) {
        if (c.ColumnPos >= g.Cols()) continue;
        g.setColKey(c.ColumnPos, c.ColumnKey);
        g.setColDataType(c.ColumnPos, c.ColumnDataType);
    }
}

// Every position at or after `from` moves by `by` (a column came in or went):
// the fixed columns, the user key and the column definitions.
void shiftPositions(ModelContext &m, FlexGrid &g, int from, int by) {
    for (qint16 *p : {&m.mposIndex, &m.mposMID, &m.mposAlts, &m.mposTotals, &m.mposCosts, &m.mposUDCol})
        if (*p >= from) *p = qint16(*p + by);
    if (m.mposUDAID > 0 && m.mposUDAID >= from) m.mposUDAID = qint16(m.mposUDAID + by);
    showMovedColumns(g, DataGridEdits::shiftColumnPositions(m, from, by));
}

// Grid-only columns carry a key no model column can have.
const QString kGridOnlyMark = QStringLiteral("~");

bool isLevelName(const QString &name) { return name.left(5).compare(QLatin1String("LEVEL"), Qt::CaseInsensitive) == 0; }

// The user key's field of the model's alternatives.
const QString kUserKeyField = QStringLiteral("UDAID");

// A column of the grid's own at p, headed n; the user key's column when userKey.
void insertGridOnlyColumn(ModelContext &m, FlexGrid &g, int p, const QString &n, bool userKey) {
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

void DataGridCommands::subAddUDColumn() {
    bool cancelled = false;
    const QString heading =
        Prompt::InputBox(QStringLiteral("Enter Column Heading"), QStringLiteral("Add User Defined Column"), QString(),
                         &cancelled, w.promptParent());
    if (cancelled || heading.isEmpty()) return;
    clsMousePointer hourglass;
    hourglass.SetCursor();

    // The revert point is the way back; a failure after it leaves the columns as they were.
    if (!w.fcnRevertCopyFirst(QStringLiteral("Before adding column"), QStringLiteral("The new column"))) return;
    const auto mine = ownEdit();   // the grid gets its column as the model does

    const cColumnDefs defs = m.mcGridColsDefs;
    const cUDColsDefs udDefs = m.mcUDColsDefs;
    const qint16 nextID = m.mNextUDColID, udCol = m.mposUDCol;
    const bool hadColumns = m.mUDColsExist;
    try {
        subCreateUDColumn(QStringLiteral("flxData"), heading, m.mposUDCol);
        ++m.mposUDCol;
    } catch (const QvError &e) {
        DataGridEdits::setColumnDefinitions(m, defs, udDefs);
        m.mNextUDColID = nextID;
        m.mposUDCol = udCol;
        m.mUDColsExist = hadColumns;
        // The grid's half-made column goes with a fill from the columns put back.
        subSetDataGridWithData();
        if (e.number() == QvError::TypeMismatch) return;
        Prompt::MsgBox(QStringLiteral("Unexpected error occured when adding a column to the Data grid. Aborting operation.\r"
                                      "Details: RTE ") +
                           QString::number(e.number()) + QLatin1Char(' ') + e.message(),
                       Prompt::vbCritical, QString::fromLatin1(Prompt::ProductName), w.promptParent());
        return;
    }
    Guards::Quietly("subAddUDColumn", [&] { w.subPlaceMapIndicators(); });
}

void DataGridCommands::subCreateUDColumn(const QString &gridName, const QString &heading, int afterPos) {
    if (gridName.compare(QLatin1String("flxData"), Qt::CaseInsensitive) != 0) return;
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    const int p = afterPos + 1;
    const QString UID = QStringLiteral("U") + QString::number(m.mNextUDColID);
    if (m.mcGridColsDefs.Exists(UID) || m.mcUDColsDefs.Exists(UID))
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
    showMovedColumns(g, DataGridEdits::addUserColumn(m, col, ud));
    g.setColKey(p, UID);
    g.setColDataType(p, col.ColumnDataType);
    paintColumn(m, g, p, veryLightGreen());
    subEnableColumnMenu(p);
    w.setToolEnabled(QStringLiteral("ID_DataInterchange"), true);
    w.setToolEnabled(QStringLiteral("ID_picLinktoExternalDB"), true);
    ++m.mNextUDColID;
    w.setToolVisible(QStringLiteral("ID_ViewUDcolumns"), true);
    w.setToolEnabled(QStringLiteral("ID_ViewUDcolumns"), true);
    programState(m, w, "ID_ViewUDcolumns", 1);
    m.mUDColsExist = true;
    m.mShowUDcolumns = true;
}

void DataGridCommands::subDeleteUDColumn() {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    const int c = g.Col();
    // Only a user-defined column goes this way; a covering objective is no field to delete.
    const clsGridColumn *def = userDefinedAt(m, c);
    if (!def) return;
    const QString k = def->ColumnKey;
    if (Prompt::MsgBox(QStringLiteral("OK to delete field ") + g.TextMatrix(1, c), Prompt::vbOKCancel, QString(), w.promptParent()) !=
        Prompt::vbOK)
        return;
    if (!w.fcnRevertCopyFirst(QStringLiteral("Before deleting column"), QStringLiteral("The column's deletion"))) return;
    const auto mine = ownEdit();   // the grid's column goes below as the model's does

    // The column's rows go at once and together: its cells of every
    // participant, its definition and its link to an outside database.
    if (m.mAdoCn && m.mAdoCn->isOpen()) {
        try {
            DataGridWrites::removeUserColumn(m, k);
        } catch (const QvError &e) {
            Globals::subWriteLog(QStringLiteral(" subDeleteUDColumn: ") + e.message());
            Prompt::MsgBox(QStringLiteral("The column could not be deleted: ") + e.message().section(QLatin1Char('\n'), 0, 0) +
                               QStringLiteral("\n\nThe model file has not been changed."),
                           Prompt::vbOKOnly | Prompt::vbExclamation, QString(), w.promptParent());
            return;
        }
    }
    if (c < m.mposAlts) {
        --m.mposAlts;
        --m.mposTotals;
        --m.mposCosts;
    } else if (c < m.mposTotals) {
        --m.mposTotals;
        --m.mposCosts;
    } else if (c < m.mposCosts) {
        --m.mposCosts;
    }
    if (m.mposCosts < m.mposUDCol) --m.mposUDCol;
    DataGridEdits::removeUserColumnRecords(m, k, c);
    {
        FlagGuard<bool> quiet(v.mieDataEnterCell, true);
        const bool redraw = g.Redraw();
        g.setRedraw(false);
        g.setColPosition(c, g.Cols() - 1);
        g.setCols(g.Cols() - 1);
        if (g.Col() >= g.Cols()) g.setCol(g.Cols() - 1);
        g.setRedraw(redraw);
    }
    Guards::Quietly("subDeleteUDColumn", [&] { w.subPlaceMapIndicators(); });
    w.SetMainToolbar(QStringLiteral("ALTSDATA"));
    subEnableColumnMenu(g.Col());
}

void DataGridCommands::subRenameUDColumn() {
    FlexGrid &g = *view().flxData;
    const int c = g.Col();
    const clsGridColumn *def = userDefinedAt(m, c);
    if (!def) return;
    const QString k = def->ColumnKey;
    try {
        const QString name =
            Prompt::InputBox(QStringLiteral("Change name of Column ") + g.TextMatrix(1, c) + QStringLiteral(" to: "),
                             QStringLiteral("Rename Column"), QString(), nullptr, w.promptParent());
        if (name.isEmpty()) return;
        if (m.mDbSource == 1 && !w.fcnRevertCopyFirst(QStringLiteral("Before renaming column"), QStringLiteral("The rename"))) return;
        const auto mine = ownEdit();   // the heading shows the name
        g.setTextMatrix(1, c, name);
        DataGridEdits::renameUserColumn(m, k, name);
    } catch (const QvError &e) {
        Prompt::MsgBox(e.message(), Prompt::vbOKOnly, QString(), w.promptParent());
    }
}

void DataGridCommands::subMoveUDColumn(const QString &direction) {
    int d = 0;
    if (direction == QLatin1String("Right")) d = 1;
    else if (direction == QLatin1String("Left")) d = -1;
    else return;
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    const int c = g.Col();
    // Two user-defined columns change places; nothing else moves past them.
    const clsGridColumn *here = userDefinedAt(m, c), *there = userDefinedAt(m, c + d);
    if (!here || !there) return;
    const QString a = here->ColumnKey, b = there->ColumnKey;
    const auto mine = ownEdit();   // the grid's columns change places below
    DataGridEdits::setUserColumnPosition(m, a, qint16(c + d));
    DataGridEdits::setUserColumnPosition(m, b, qint16(c));
    FlagGuard<bool> quiet(v.mieDataEnterCell, true);
    g.setColPosition(c, c + d);
    g.setCol(c);
}

void DataGridCommands::subEnableColumnMenu(int col) {
    const bool ud = userDefinedAt(m, col) != nullptr;
    w.setToolEnabled(QStringLiteral("ID_DataEditDeleteColumn"), ud);
    w.setToolEnabled(QStringLiteral("ID_DataEditRenameColumn"), ud);
    w.setToolEnabled(QStringLiteral("ID_DataEditMoveLeft"), ud && userDefinedAt(m, col - 1));
    w.setToolEnabled(QStringLiteral("ID_DataEditMoveRight"), ud && userDefinedAt(m, col + 1));
}

namespace {
// Shows a user-defined column at its fitted width on the program's light green,
// or hides it at width 0 on the window's colour.
void showUDColumn(ModelContext &m, FlexGrid &g, int c, bool shown, int row) {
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
template <class F> void quietlyOverColumns(DataGridCommands &c, F &&apply) {
    ModelContext &m = c.model();
    DataGridHost &w = c.host();
    DataGridView &v = c.view();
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
    Guards::Quietly("subPlaceMapIndicators", [&] { w.subPlaceMapIndicators(); });
}
} // namespace

void DataGridCommands::subToggleUDcolumns() {
    if (view().flxData->Rows() < 3) return;
    const bool shown = w.toolState(QStringLiteral("ID_ViewUDcolumns")) != 0;
    // A fill that lays the grid out calls this with redrawing off; it stays off until the fill ends.
    quietlyOverColumns(*this, [&](FlexGrid &g, int row) {
        for (const clsUDColDefs &u : m.mcUDColsDefs) {
            const int c = u.UDColPosition;
            if (c <= 0 || c >= g.Cols()) continue;
            showUDColumn(m, g, c, shown, row);
        }
    });
}

void DataGridCommands::subViewUDColumn(int column) {
    if (view().flxData->Rows() < 3) return;
    quietlyOverColumns(*this, [&](FlexGrid &g, int row) {
        for (const clsUDColDefs &u : m.mcUDColsDefs) {
            const int c = u.UDColPosition;
            if (c <= 0 || c >= g.Cols()) continue;
            if (column == 0 || column == 999) {
                showUDColumn(m, g, c, column == 999, row);
            } else if (c == column) {
                // The column's own tool says whether it shows; without one the click toggles it.
                const QString key = QStringLiteral("ID_ViewUDCol_%1").arg(column);
                const bool hasTool = w.tlbMain() && w.tlbMain()->ToolExists(key);
                const bool shown = hasTool ? w.toolState(key) != 0 : g.ColWidth(c) == 0;
                showUDColumn(m, g, c, shown, row);
            }
        }
    });
}

void DataGridCommands::subUpdateGridColsDefs() {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    for (int i = 0; i < g.Cols(); ++i) {
        const QString key = g.ColKey(i);
        // The grid's own columns (outline levels, the user key) are no model columns.
        if (key.isEmpty() || key.startsWith(kGridOnlyMark)) continue;
        QString heading = g.TextMatrix(1, i);
        const QString name = modCheckers::fcnLastLineOf(heading);
        const QString *parent = i > m.mposUDCol ? v.mcColParents.Find(key) : nullptr;
        DataGridEdits::setGridColumnDefinition(m, key, name, qint16(i), qint16(g.ColDataType(i)), parent);
    }
}

void DataGridCommands::subInsertDataGridColumn(qint16 mode, qint16 position, const QString &name) {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    const QString n = name.isEmpty() ? kUserKeyField : name;
    const bool level = isLevelName(n);
    if (!level) {
        if (!m.mAdoCn || !m.mAdoCn->isOpen()) return;
        if (m.mAdoCn->ColumnExists(QStringLiteral("AltsGlobal"), n)) {
            Prompt::MsgBox(QStringLiteral("Field already exists in the table"), Prompt::vbOKOnly, QString(), w.promptParent());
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
                           QString(), w.promptParent());
            return;
        }
        try {
            const auto mine = ownEdit();   // the grid's column is inserted below
            DataGridWrites::addAlternativesField(m, n);
        } catch (const QvError &e) {
            Prompt::MsgBox(QStringLiteral("The field could not be added: ") + e.message().section(QLatin1Char('\n'), 0, 0),
                           Prompt::vbOKOnly | Prompt::vbExclamation, QString(), w.promptParent());
            return;
        }
        v.mAltsTableExtended = true;
    }
    // A plain column stands between the alternatives and the totals column;
    // the user key right of the others, where the name edit reads it.
    int p = position;
    if (!level || p <= m.mposAlts || p > m.mposTotals) p = m.mposTotals;
    insertGridOnlyColumn(m, g, p, n, !level);
    g.setRedraw(true);
}

void DataGridCommands::subDropGridOnlyColumns() {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    for (int c = g.Cols() - 1; c >= 0 && m.mGridOnlyCols > 0; --c) {
        const QString key = g.ColKey(c);
        if (!key.startsWith(kGridOnlyMark)) continue;
        // The user key stays in the grid as long as the model has its field.
        if (c == m.mposUDAID) continue;
        g.setColPosition(c, g.Cols() - 1);
        g.setCols(g.Cols() - 1);
        shiftPositions(m, g, c + 1, -1);
        --m.mGridOnlyCols;
    }
    m.mAltLevelCount = 0;
    // The user keys are kept with the model's alternatives while their table
    // has the field: a model opened with it shows its column again.
    bool field = false;
    if (m.mAdoCn && m.mAdoCn->isOpen())
        Guards::Quietly("subDropGridOnlyColumns", [&] { field = m.mAdoCn->ColumnExists(QStringLiteral("AltsGlobal"), kUserKeyField); });
    const bool inGrid = m.mposUDAID > 0 && m.mposUDAID < g.Cols() && g.ColKey(m.mposUDAID).startsWith(kGridOnlyMark);
    if (field) {
        v.mAltsTableExtended = true;
        if (!inGrid) insertGridOnlyColumn(m, g, m.mposTotals, kUserKeyField, true);
    } else if (!inGrid) {
        m.mposUDAID = 0;
        v.mAltsTableExtended = false;
    }
    // The user keys the grid shows again after the refill.
    if (m.mposUDAID > 0 && m.mposUDAID < g.Cols() && g.ColKey(m.mposUDAID).startsWith(kGridOnlyMark)) {
        g.setTextMatrix(1, m.mposUDAID, g.ColKey(m.mposUDAID).mid(1));
        int r = 2;
        for (const AltGlobal &a : m.mcAltsGlobal) {
            if (r >= g.Rows()) break;
            g.setTextMatrix(r++, m.mposUDAID, a.UDAID);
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
void buildLevels(DataGridCommands &cmds, DataGridView &v, FlexGrid &g) {
    ModelContext &m = cmds.model();
    DataGridHost &w = cmds.host();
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
            cmds.subInsertDataGridColumn(1, qint16(c), levelHeading(b));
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
        w.setToolVisible(key, n <= m.mAltLevelCount);
    }
}

} // namespace

void DataGridCommands::subViewAllLevels() {
    if (m.mAltLevelCount == 0) {
        DataGridView &v = view();
        buildLevels(*this, v, *v.flxData);
        return;
    }
    subViewLevel(QStringLiteral("All"), 0);
}

void DataGridCommands::subViewLevel(const QString &level, qint16 mode) {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    if (m.mAltLevelCount == 0) buildLevels(*this, v, g);
    const int count = m.mAltLevelCount;
    if (count == 0) return;
    auto show = [&](int n, bool on) {
        const int c = m.mposAlts + n;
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
