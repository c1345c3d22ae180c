// Outline levels of the alternatives: when the user keys of the data grid
// are outline numbers (1, 1.2, 1.2.3), each depth gets a column "Level n"
// right of the names, holding the names of the alternatives of that depth.
// The columns are a view of the grid only; the model keeps none of them.
#include "datagrid/DataGridSupport.h"

#include "common/Guards.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"

using namespace DataGridSupport;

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
