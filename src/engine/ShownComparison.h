// How a cluster is compared: the value a view shows its cluster under and
// hands the engine with it. The engine's steps read the comparison from
// their input (ClusterInput, ClusterSource, PlexRun, stampNode's argument).
#pragma once
#include <QString>

namespace Engine {

struct ShownComparison {
    QString mode = QStringLiteral("N");   // the comparison mode ("G" graphical, "V" verbal, "N" numerical, ...)
    QString questionnaireMode;           // the questionnaire's mode ("Q" or "2")
    QString type;                        // "I" importance, "P" preference, "L" likelihood, "C" cost, "R" risk
    bool intensities = false;            // the cluster is the selected objective's intensities
    bool alternativeClusters = false;    // the alternatives are compared by their clusters (the assessment's own)
    bool keepFormulas = false;           // recording judgments leaves the formulas as they are (the assessment's own)
};

} // namespace Engine
