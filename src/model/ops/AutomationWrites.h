// The writes a host session's members make into the open model beyond the
// records in memory: a judgment posted for the session's participant, the
// active alternatives kept for a participant, a People column the host renames.
// Values are bound parameters; each call is one transaction and marks the
// model unsaved once its writes are done.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

class ModelContext;

namespace AutomationWrites {

// The judgment of n1 over n2 (n1 before n2) under wrt of participant pid.
void postJudgment(ModelContext &m, const QVariant &pid, const QString &wrt, const QString &n1, const QString &n2, double j);
// The participant's stored active alternatives (PeopleAltsActive) become aids,
// replaced as a whole, on a second connection to the model.
void storeActiveAlternatives(ModelContext &m, qint32 pid, const QStringList &aids);
// Renames a column of People (the caller checks both names), on a second
// connection to the model.
void renamePeopleColumn(ModelContext &m, const QString &from, const QString &to);

} // namespace AutomationWrites
