// Model files for the tests of the load: a model made from the schema and
// changed by statements, one with every kind of row the load reads, its
// participants and properties, and the log lines the load wrote.
#pragma once
#include "QvTest.h"
#include "ModelFixture.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "model/LoadRead.h"
#include "hierarchy/LoadTreeControl.h"
#include "model/ModelContext.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/tree/TreeControl.h"
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_load::load_models {


using Setup = std::function<void(db::Connection &)>;

using QvTest::fileHash;

// A model file made from the schema, then changed by the given statements.
inline QString makeModel(const QString &name, const Setup &setup = {}) {
    const QString path = QvTest::tempPath(name + QStringLiteral(".ahp"));
    // A file left by an earlier call with the same name would otherwise still hold its tables and
    // rows. Asking for the same name twice therefore replaces the first model.
    QFile::remove(path);
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.Create();
    QvTest::createModelTablesWidePassword(cn);   // room for the stored password form
    // Runs when the tables exist and the connection is still open. The default is an empty
    // function, and calling that would throw.
    if (setup) setup(cn);
    // Closed before the path is handed out, so the code under test opens the file on its own
    // connection.
    cn.Close();
    return path;
}

// Deletes before inserting, so a property has one row however often it is set, and a value that
// came with the tables is replaced.
inline void setProp(db::Connection &cn, const QString &name, const QVariant &value) {
    cn.Execute(QStringLiteral("DELETE FROM MProperties WHERE PropertyName = ?"), {name});
    cn.Execute(QStringLiteral("INSERT INTO MProperties (PropertyName, PValue) VALUES (?, ?)"), {name, value});
}

// Participant 1 is stored as the combined one, and everybody added here participates; -1 is the
// set value of these flags. A password is stored scrambled, an empty one as it is.
inline void addPerson(db::Connection &cn, int pid, const QString &name, const QString &password = QString()) {
    cn.Execute(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating, Password) VALUES (?, ?, ?, -1, ?)"),
               {pid, name, pid == 1 ? -1 : 0,
                password.isEmpty() ? QVariant(QString()) : QVariant(Globals::fcnScramblePassword(password))});
}

// The lines the log received since it had `from` bytes; each must end in LF alone.
inline QStringList logLinesSince(qint64 from) {
    QFile log(Globals::fcnLogFilePath());
    // A log that cannot be opened gives an empty list, the same as a log that received nothing.
    // The file is not opened in text mode, which could drop the carriage returns the next check
    // looks for.
    if (!log.open(QIODevice::ReadOnly) || !log.seek(from)) return {};
    const QString text = QString::fromUtf8(log.readAll());
    // Bad line ends come back as one marker line, so a comparison with the expected lines fails
    // visibly. "a\nb" is refused as well, since its last line has no end.
    if (text.contains(QLatin1Char('\r')) || (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))) return {QStringLiteral("(not LF lines)")};
    // The final LF leaves an empty part after it, which is skipped; blank lines within the log
    // vanish the same way.
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
// Taken before a load and passed to logLinesSince() afterwards. It is 0 while no log file exists.
inline qint64 logSize() { return QFileInfo(Globals::fcnLogFilePath()).size(); }


// A model with every kind of row the load reads.
inline void richModel(db::Connection &cn) {
    // Empties the table first, so the hierarchy consists of just the four nodes below.
    cn.Execute(QStringLiteral("DELETE FROM NodeDefs"));
    // Protects the judgments of N3 alone. A node given no top gets NULL there.
    auto node = [&](int order, const QString &nid, const QVariant &name, const QVariant &parent, const QVariant &top = {}) {
        cn.Execute(QStringLiteral("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, "
                                  "EnforceMode, topp) VALUES (?, ?, ?, ?, 0, ?, 0, ?)"),
                   {order, nid, name, parent, nid == QLatin1String("N3") ? -1 : 0, top});
    };
    // The rows differ on purpose: a goal whose parent names no node, a name with trailing blanks,
    // a NULL name, and a numbering that jumps from N3 to N7.
    node(1, "N1", "Pick a car", "ignored");
    node(2, "N2", "Cost   ", "N1", 1500);
    node(3, "N3", QVariant(), "N1");
    node(4, "N7", "Safety", "N2");
    auto trash = [&](const QString &nid, const QString &name, const QString &parent) {
        cn.Execute(QStringLiteral("INSERT INTO TrashNodeDefs (NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, "
                                  "EnforceMode) VALUES (?, ?, ?, 0, 0, 0)"),
                   {nid, name, parent});
    };
    trash("N9", "Old ", "T1");
    trash("N12", "Older", "N9");
    // N12 lies under the trashed N9, but the parent of N20 exists in neither table.
    trash("N20", "Lost", "NX");
    auto alt = [&](int order, const QString &aid, const QString &name, const QVariant &mid) {
        cn.Execute(QStringLiteral("INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible, MID) VALUES (?, ?, ?, 0, ?)"),
                   {order, aid, name, mid});
    };
    alt(1, "A1", "Alpha", "m1");
    alt(2, "A2", "Beta", "m2");
    alt(3, "A3", "Gamma", QVariant());
    // The active order differs from the SOrder of the alternatives, and A9 has no row in
    // AltsGlobal.
    for (const char *a : {"A3", "A1", "A9"}) cn.Execute(QStringLiteral("INSERT INTO AltsActive (AID) VALUES (?)"), {a});
    // One mapping is for a node with an empty connection, the other for the user column U1,
    // defined next, with a path and no data type.
    cn.Execute(QStringLiteral("INSERT INTO DataMapping (ColID, WRT, Connection, ExFieldDataType) VALUES ('N7', 'N7', '', 3)"));
    cn.Execute(QStringLiteral("INSERT INTO DataMapping (ColID, WRT, Connection) VALUES ('U1', 'U1', '/data/cars.db')"));
    cn.Execute(QStringLiteral("INSERT INTO UDColsDefs (UID, UDColName, UDColPosition, UDColDataType) VALUES ('U1', 'Code', 6, 8)"));
    cn.Execute(QStringLiteral("INSERT INTO UDColsData (PID, AID, UID, Data) VALUES (0, 'A1', 'U1', 'x1')"));
    // N3 has bounds and a NULL LE; N7 has an LE and leaves its bounds out.
    cn.Execute(QStringLiteral("INSERT INTO llCritFormulas (WRT, FTYPE, LOW, HIGH, LE) VALUES ('N3', '1', '0', '10', NULL)"));
    cn.Execute(QStringLiteral("INSERT INTO llCritFormulas (WRT, FTYPE, LE) VALUES ('N7', '3', '5')"));
    cn.Execute(QStringLiteral("INSERT INTO Intensities (IID, IntensityName) VALUES ('I1', 'High'), ('I2', 'Low')"));
    cn.Execute(QStringLiteral("INSERT INTO llCritIntensities (WRT, IID, StepGE, Lpriority, Dormant) VALUES ('N7', 'I2', 1.5, 0.25, -1)"));
    // A12 is not among the alternatives, while A1 is.
    cn.Execute(QStringLiteral("INSERT INTO ProCons (PCid, AID, PCtype, PCname, InHierarchy, Topp, Leftt) VALUES "
                              "('3', 'A12', 1, 'cheap', 0, 10.5, 11.5), ('4', 'A1', 3, 'odd', -1, 0, 0)"));
    // Participant 0's rows.
    cn.Execute(QStringLiteral("UPDATE NodeInfo SET Lpriority = 0.25 WHERE NID = 'N1'"));
    cn.Execute(QStringLiteral("INSERT INTO NodeInfo (PID, NID, Dormant, Assessed, InverseData, WhatIfMode, Lpriority, JMode) "
                              "VALUES (0, 'N2', 0, -1, 0, 0, NULL, 'V')"));
    // N9 is in the trash, but N2 is a node of the hierarchy, so its row here has no trash node to
    // belong to.
    cn.Execute(QStringLiteral("INSERT INTO TrashNodeInfo (PID, NID, Dormant, Assessed, InverseData, WhatIfMode, Lpriority, "
                              "Eigenvalue, NumMissing) VALUES (0, 'N9', -1, 0, 0, 0, 0.5, 0, 0), (0, 'N2', 0, 0, 0, 0, 0.9, 0, 0)"));
    // The same pair is judged by participants 0 and 2 with different values, so mixing up the
    // participants would show.
    cn.Execute(QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, 'N1', 'N2', 'N3', 3), (2, 'N1', 'N2', 'N3', 5)"));
    cn.Execute(QStringLiteral("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority, Dormant) VALUES (0, 'A1', 'N7', 0.6, 0)"));
    cn.Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (0, 'A1', 'N7', '12', 'n')"));
    cn.Execute(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A1', 'N7', 0.75)"));
    // One above N20, the highest node number used, which is found only in the trash.
    setProp(cn, "NextNodeID", "21");
}


} // namespace tests_load::load_models
