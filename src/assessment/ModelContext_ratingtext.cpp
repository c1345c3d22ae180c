// Typed text against the intensities of a covering objective (the
// intensity lists of the data grid's strip and of a formula-grid row are
// with those views: datagrid/frmMain_datagridcell.cpp, frmMain_formulaviews.cpp).
#include "model/ModelContext.h"

#include "assessment/Ratings.h"

void ModelContext::matchTextToIntensity(const QString &text, int &position) {
    position = Ratings::matchTextToIntensity(mcClusterLLcritIntensities, mcIntensities, text);
}

QString ModelContext::RatingTextToIntensity(const QString &text) {
    return Ratings::ratingTextToIntensity(mcClusterLLcritIntensities, mcIntensities, text);
}
