// What a fill of the synthesis details computes, without widgets: one row for
// every pair of a covering objective and a shown alternative. Apart from the
// details view so the spreadsheet of the details reads the rows without
// including the view, which opens the spreadsheet command.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// One data row: the leaf's captions from the level below the goal down to
// the leaf, the alternative's name (trimmed, whole) and its weight.
struct SynthesisDetailsRow {
    QStringList path;     // path[0] is the node at level 2
    QString altName;
    int altIndex = 0;     // 1-based position among the active alternatives
    double weight = 0.0;
};

struct SynthesisDetailsTable {
    int levels = 0;       // levels of the whole tree, the goal being 1
    std::vector<SynthesisDetailsRow> rows;
};
