// Typed text against the intensities of a covering objective (the
// intensity lists of the data grid's strip and of a formula-grid row are
// with those views: datagrid/DataGridCommands_cell.cpp, frmMain_formulaviews.cpp).
#include "model/ModelContext.h"

#include "model/Ratings.h"

void ModelContext::matchTextToIntensity(const QString &text, int &position) {
    position = Ratings::matchTextToIntensity(mcClusterLLcritIntensities, mcIntensities, text);
}

int ModelContext::matchTextToIntensity(const QString &text) {
    if (text.isEmpty()) return 0;   // nothing typed picks nothing, even on a scale of one
    int position = 0;
    matchTextToIntensity(text, position);
    return position;
}

QString ModelContext::RatingTextToIntensity(const QString &text) {
    return Ratings::ratingTextToIntensity(mcClusterLLcritIntensities, mcIntensities, text);
}
