// What the priority engine's procedures share: the process-wide calculation
// switches, the records of a cluster, the keyed lookups of its judgments and
// the active participants. The computations read the hierarchy from the
// plain tree (ModelContext::hierarchy()) by keys; the tree view's helpers are
// in hierarchy/TreeSupport.h,
// the window's tool and tab helpers in shell/TabSupport.h and the
// participants' query checks in model/SqlChecks.h.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class HierarchyTree;
class ModelContext;
struct NodeInfo;
struct AltPrty;
namespace db { class Connection; }

namespace Engine {

struct ShownComparison;

// Process-wide switches of the calculation.
struct CalcState {
    bool gDeferCalculate = false;        // calculation is manual
    bool gPrintingModelReport = false;   // the model report is being printed or previewed
    bool gFlexChangedByProgram = false;  // the program itself writes into the judgment grid
};
CalcState &calcState();

// A node's cluster as the computations read it: the node's key and its
// children's keys in display order (none for a covering objective). found is
// false for a node the hierarchy does not hold: its cluster is laid out empty
// and nothing is calculated for it.
struct ClusterKeys {
    QString key;
    QStringList children;
    bool found = false;
};
// The cluster of the node keyed key in this plain tree, or in the model's
// hierarchy (ModelContext::hierarchy()).
ClusterKeys clusterKeys(const HierarchyTree &tree, const QString &key);
ClusterKeys clusterKeys(ModelContext &m, const QString &key);

// After a cluster is computed, combined or reset, records how it was judged:
// the modes of the comparison it was read under. A cost or risk node keeps
// its type: the synthesis inverts the priorities below it, and a calculation
// must not turn that off. Returns whether that changed the record.
bool stampNode(NodeInfo &r, const ShownComparison &comparison);

// Lays out the cluster of the node WRT with these children (its keys in tree
// order; none for a covering objective), or with intensities the selected
// objective's intensities, as setClusterNIDs does, and returns
// its size. records, when given, receives each child's record (null where it
// has none) in cluster order, for a caller that writes them afterwards.
// known, when given, holds each child's record found before (null where
// there was none, and it is looked for again).
int layoutCluster(ModelContext &m, bool intensities, const QString &WRT, const QString *children, int count,
                  NodeInfo *const *known, std::vector<NodeInfo *> *records);

// The judgment of element a over element b under WRT from the collection:
// looked up under WRT & the smaller & the larger ID (character-code order) and
// inverted when b sorts first; 0 when there is none or it is 0.
float storedJudgment(const ModelContext &m, const QString &WRT, const QString &a, const QString &b);
// Orders the pair (N1 before N2 by character code), inverting the value when it swaps them.
void orderPair(QString &n1, QString &n2, double &j);
// Adds or updates the current participant's judgment of a over b; a
// judgment of 0 does nothing, a negative one -x stands for 1/x.
void addJudgment(ModelContext &m, const QString &WRT, const QString &a, const QString &b, double j, const QString &PID);

// The count of dormant elements of the node's cluster, as setClusterNIDs flags them.
int countDormantChildren(ModelContext &m, const ClusterKeys &cluster, const ShownComparison &comparison);

// The participant numbers of the active participants other than the combined
// one, in PID order (the window's mPeopleToCombine is set on the way).
QList<int> participantsToCombine(ModelContext &m);
// Fills the window's active-participant arrays and weights; false (after the
// message) when there is nobody to combine.
bool loadActiveParticipants(ModelContext &m);

// A decimal text of a number with up to seven significant digits.
QString sevenDigits(double v);

// One judgment of the participant shown into mcJudgments, its pair put in
// order, as the conversion of older models and the roll-up record theirs: a
// judgment of the goal's cluster N0 is kept under N1.
void ConvertAddJudgment(ModelContext &m, const QString &WRT, const QString &first, const QString &second, double judgment, int pid);

} // namespace Engine
