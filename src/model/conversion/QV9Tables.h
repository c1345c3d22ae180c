// The hierarchy, node states and judgments of an older single-file model,
// rebuilt in a main window from the intermediate database its converter
// writes (tables QVrec and Glossary), and the two entries that add one node
// or one judgment in the older format's terms.
#pragma once
#include <QList>
#include <QString>

class ModelContext;

namespace QV9cvt {

// A direct value of a child in a cluster assessed by values: the cluster's
// NID, the child's slot name, its value, and "I" when the values are inverted.
struct DirectValue {
    QString wrt, name;
    double value = 0;
    QString inverted;
};

// Set by a pass when a lowest-level name under some parent is not among the
// lowest-level names of the first parent met.
extern bool gbLeavesDiffer;

// Adds a node from the older format's description: its definition and tree
// node (not while participants are converted) and its state. The seven
// indicator letters set structural adjust (1 "S"), inverse data (2 "I"), the
// judgment type (3), the judgment mode (4; "I" is "G", blank is empty),
// protected judgments (5 "P"), the root's synthesis mode (6 "I" ideal) and
// the what-if mode (7 "W").
void ConvertAddNode(ModelContext &m, const QString &parent, const QString &nid, const QString &name, qint16 branches, double priority,
                    double eigenValue, qint16 missing, const QString &indicators);

// One pass over the intermediate database at path: nodes breadth first, each
// cluster's judgments, and the direct values of clusters assessed by values
// appended to values. Throws QvError when the database cannot be read or its
// data are damaged (a path code beyond five levels or nine children).
void subConvertQV9Tables(ModelContext &m, const QString &path, QList<DirectValue> &values);

} // namespace QV9cvt
