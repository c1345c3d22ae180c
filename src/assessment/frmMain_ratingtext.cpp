// Typed text against the intensities of a covering objective, and the
// intensity lists of the data grid's strip and of a formula-grid row.
#include "mainwindow/frmMain.h"

#include "assessment/Ratings.h"
#include "common/Conversions.h"
#include "common/Guards.h"
#include "mainwindow/TabSupport.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/twips.h"

#include <QScopeGuard>
#include <QWidget>
#include <cmath>

// Matches against the list that setIntensitiesForDataCol last arranged, so the result depends on
// which data column was set up before the call. The match comes back through position.
void ModelContext::matchTextToIntensity(const QString &text, int &position) {
    position = Ratings::matchTextToIntensity(mcClusterLLcritIntensities, mcIntensities, text);
}

QString ModelContext::RatingTextToIntensity(const QString &text) {
    return Ratings::ratingTextToIntensity(mcClusterLLcritIntensities, mcIntensities, text);
}

// Arranges the intensities of the current data column for the text matching above and lays them
// out in the strip. The list is arranged even when there is no strip to fill.
void frmMain::setIntensitiesForDataCol() {
    FlexGrid *strip = flxIntens;
    if (strip) strip->setCols(30);
    const int col = flxData ? flxData->Col() : -1;
    if (col <= mposUDCol) return;
    // Emptied before the checks below, so a column without intensities does not keep the list of
    // the column set up before it.
    mcClusterLLcritIntensities = cLLcritIntensities();
    // At least 1 here, because columns up to mposUDCol have returned: with mposUDCol at 3, column
    // 5 reads entry 2.
    const int k = col - mposUDCol;
    // A column the headings have not reached yet has no objective, so no intensities.
    if (k >= int(mDataGridColNIDs.size())) return;
    const QString w = mDataGridColNIDs[std::size_t(k)];

    Guards::Quietly("setIntensitiesForDataCol", [&] {
        const llCritFormula *f = mcLLcritFormulas.Find(w);
        const QString type = f ? f->FType.trimmed() : QString();
        if (type != QLatin1String("4") && type != QLatin1String("5")) return;
        const bool step = type == QLatin1String("5");
        mcClusterLLcritIntensities = Ratings::arrangeIntensities(mcLLcritIntensities, w, step);
        if (!strip) return;

        const int n = mcClusterLLcritIntensities.Count();
        strip->setRedraw(false);
        // The strip draws again also when a record of the list names no intensity.
        const auto redraw = qScopeGuard([strip] { strip->setRedraw(true); });
        // Row 0 holds the names, row 1 the priorities and row 2 the intensity ids; a step formula
        // adds row 3 for StepGE.
        strip->setRows(step ? 4 : 3);
        strip->setFixedRows(1);
        strip->setFixedCols(0);
        strip->setEditable(flexEDNone);
        strip->setFontSize(8);
        // Every record needs its column before its texts are set; the surplus is cut off once the
        // list is filled in.
        strip->setCols(std::max(30, n));
        const QLocale shown;
        int c = 0;
        for (const llCritIntensity &r : mcClusterLLcritIntensities) {
            strip->setTextMatrix(0, c, mcIntensities.Item(r.IID).IntensityName.left(12));
            const QString priority = Conv::Format(r.Lpriority, mFmtStr, shown);
            strip->setTextMatrix(1, c, step ? priority
                                            : QStringLiteral(" %1  (%2)").arg(c + 1).arg(priority));
            strip->setTextMatrix(2, c, r.IID);
            if (step) strip->setTextMatrix(3, c, Conv::CStr(r.StepGE, shown));
            ++c;
        }
        strip->setCols(n);
        const double above = vsElDataTabTop ? Twips::fromPixelsX(vsElDataTabTop->width()) : 0.0;
        // A ninth of the width above, less 20: 9000 twips give 980. Without that element the
        // result is -20, which the loop raises to 0.
        const int width = int(std::nearbyint(above / 9.0 - 20.0));
        for (int i = 0; i < n; ++i) strip->setColWidth(i, std::max(0, width));
        // The strip offers the intensities while the grid shows data, not values.
        if (Tabs::toolState(*this, QStringLiteral("ID_DataViewDataValues")) != 0) return;
        strip->setVisible(true);
        strip->update();
        if (vsElDataTabTop) vsElDataTabTop->update();
    });
}

// Here the row indexes mDataGridColNIDs directly, with no offset, and a row outside it throws
// instead of returning.
void frmMain::setIntensitiesForFormulasRow(int row) {
    FlexGrid *g = flxFormulas;
    if (!g) return;
    if (row < 0 || row >= int(mDataGridColNIDs.size()))
        throw QvError(QvError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    const QString w = mDataGridColNIDs[std::size_t(row)];
    const llCritFormula *f = mcLLcritFormulas.Find(w);
    // A missing formula or a type that is no number counts as not step; the intensities are listed
    // all the same.
    const bool step = f && Conv::fcnParseNumber(f->FType.trimmed(), QLocale::c()).value_or(0) == 5;
    int k = 0;
    for (const llCritIntensity &r : mcLLcritIntensities) {
        if (r.WRT.compare(w, Qt::CaseInsensitive) != 0) continue;
        // Counted from 1, so the first intensity goes to column 3.
        ++k;
        // An objective with more intensities than the grid has columns widens it.
        if (k + 2 >= g->Cols()) g->setCols(k + 3);
        QString text = mcIntensities.Item(r.IID).IntensityName;
        if (step) text += QLatin1Char('|') + Conv::CStr(r.StepGE);
        g->setTextMatrix(row, k + 2, text);
    }
}
