// Edits of the open model in memory that the questionnaire makes: a judgment
// marked on its scale, the comparison type chosen for the cluster, and the
// judgments it had before put back when the user takes the window's changes
// back. Each notes its change as a change of the cluster's judgments; the
// main judgment grid's cluster then holds judgments not recorded yet. A
// take-back notes as well (the views draw the judgments again); the window
// then gives the model back the unsaved state it had before its first change.
#pragma once
#include <QList>
#include <QString>

class ModelContext;

namespace QuestionnaireEdits {

// The judgment of n1 over n2 under wrt as the questionnaire's scale gives it
// (0: erased, a record of 0 kept), the record marked changed and the new one
// given the participant text pid; the save's pass over the judgments due.
void enterJudgment(ModelContext &m, const QString &wrt, const QString &n1, const QString &n2, double j, const QString &pid);

// The node's comparison type ("I", "P" or "L") in its record. Nothing for a
// node without its record.
void setComparisonType(ModelContext &m, const QString &nid, const QString &type);

// A judgment as it was before the window changed it: its value and its mark.
struct KeptJudgment {
    QString key;    // WRT + N1 + N2
    double j = 0;
    bool changed = false;
};
// Puts each kept judgment back in its record (a record gone meanwhile is
// left gone); noted as a change of the judgments of wrt.
void restoreJudgments(ModelContext &m, const QString &wrt, const QList<KeptJudgment> &kept);

} // namespace QuestionnaireEdits
