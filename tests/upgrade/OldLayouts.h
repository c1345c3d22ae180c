// Model files of the older layouts for the tests of the upgrade: a new model
// made older by undoing what each layout lacks, and the steps that read
// what the upgrade left.
#pragma once
#include "QvTest.h"
#include "ModelFixture.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "model/Schema.h"
#include "model/upgrade/LayoutUpgrade.h"
#include "model/upgrade/modTranslateDBversion.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_upgrade::old_layouts {


using Setup = std::function<void(db::Connection &)>;

using QvTest::fileHash;

// Every file below a folder with its hash, to see that nothing was added or changed.
inline QStringList folderState(const QString &folder) {
    QStringList out;
    // Hidden files count as well, at any depth. Only files are listed, so an empty folder leaves
    // no trace in the result.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        out << f + QLatin1Char(' ') + QString::fromLatin1(fileHash(f).toHex());
    }
    // The iterator promises no order, so two lists of the same folder could differ without this
    // sort, and tests compare them as a whole.
    out.sort();
    return out;
}

inline bool atLeast(const QString &layout, float v) {
    if (layout.isEmpty() || layout == QLatin1String("01") || layout == QLatin1String("01a") || layout == QLatin1String("002"))
        return false;
    return Globals::fcnToSingle(layout, QLocale::c()) >= v;
}

inline void run(db::Connection &cn, const QString &sql, const QVariantList &values = {}) { cn.Execute(sql, values); }

// The table made again from its rows only: no key, no rules, plain types.
inline void strip(db::Connection &cn, const QString &t) {
    // Table names are written into the text because a placeholder can stand for a value but not
    // for a name. The copy takes column names and rows; keys, defaults and indexes stay with the
    // old table and go when it is dropped, which also frees the name for the rename.
    run(cn, QStringLiteral("CREATE TABLE \"old_%1\" AS SELECT * FROM \"%1\"").arg(t));
    run(cn, QStringLiteral("DROP TABLE \"%1\"").arg(t));
    run(cn, QStringLiteral("ALTER TABLE \"old_%1\" RENAME TO \"%1\"").arg(t));
}

inline void dropColumns(db::Connection &cn, const QString &t, const QStringList &cols) {
    for (const QString &c : cols) run(cn, QStringLiteral("ALTER TABLE \"%1\" DROP COLUMN \"%2\"").arg(t, c));
}

// A small group model in the older layout: the goal with two criteria, two
// alternatives, the facilitator and the participants Ann (password "secret",
// kept in clear as older layouts did) and Bob. Before layout 2.04 Ann is
// participant 1; from 2.04 on that number was given up and she is 3.
inline QString makeOld(const QString &name, const QString &layout, const Setup &extra = {}) {
    const QString path = QvTest::tempPath(name + QStringLiteral(".ahp"));
    QFile::remove(path);
    // A backup left by an earlier run under the same name would otherwise be found by backupLayout
    // and taken for the one this upgrade made.
    QFile::remove(Globals::fcnBackupFileName(path));
    db::Connection cn(db::Connection::fileConnectionString(path));
    cn.Create();
    // The goal N1 and the Properties row come from here: below, N1 is only referred to and
    // Properties is only updated.
    Schema::createModel(cn);
    const int ann = atLeast(layout, 2.04f) ? 3 : 1;
    run(cn, QStringLiteral("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
                           "VALUES (2, 'N2', 'Cost', 'N1', 0, 0, 0), (3, 'N3', 'Safety', 'N1', 0, 0, 0)"));
    // Three participants by three nodes, less the pair of participant 0 and N1, gives eight rows.
    for (int pid : {0, 2, ann})
        for (const char *nid : {"N1", "N2", "N3"})
            if (!(pid == 0 && QLatin1String(nid) == QLatin1String("N1")))
                run(cn, QStringLiteral("INSERT INTO NodeInfo (PID, NID, Dormant, Lpriority, Assessed, InverseData, WhatIfMode) "
                                       "VALUES (?, ?, 0, 0.5, 0, 0, 0)"),
                    {pid, QString::fromLatin1(nid)});
    run(cn, QStringLiteral("INSERT INTO AltsGlobal (SOrder, AID, AltName, Infeasible) VALUES (1, 'A1', 'Car A', 0), (2, 'A2', 'Car B', 0)"));
    run(cn, QStringLiteral("INSERT INTO AltsActive (AID) VALUES ('A1'), ('A2')"));
    run(cn, QStringLiteral("INSERT INTO Judgments (PID, WRT, N1, N2, J) VALUES (0, 'N1', 'N2', 'N3', 3), (?, 'N1', 'N2', 'N3', 0.5)"), {ann});
    run(cn, QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (0, 'A1', 'N2', '100')"));
    run(cn, QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, ALTVALUE) VALUES (0, 'A1', 'N2', 0.5)"));
    run(cn, QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating, Password) VALUES (?, 'Ann', 0, -1, 'secret'), "
                           "(2, 'Bob', 0, -1, '')"),
        {ann});
    // The next numbers lie just past the highest in use: nodes end at N3, alternatives at A2, and
    // people at Bob's 2 when Ann is 1, or at Ann's 3 otherwise, which gives 3 or 4. Version holds
    // the layout's name exactly as the caller gave it.
    run(cn, QStringLiteral("UPDATE Properties SET NextNodeID = 4, NextAltID = 3, NextPersonID = ?, Version = ?"), {ann == 1 ? 3 : 4, layout});

    // What layout 3.01 added.
    for (const char *t : {"MProperties", "PeopleClusterAccessDenied", "UDColsData", "UDColsDefs", "DataMapping", "Hyperlinks"})
        run(cn, QStringLiteral("DROP TABLE \"%1\"").arg(QString::fromLatin1(t)));
    // Stripping comes after the inserts, since it copies the rows, and before the column changes,
    // since a column held by a key or an index can refuse to be dropped. Every table altered below
    // is in this list.
    for (const char *t : {"AltsValues", "NodeDefs", "NodeInfo", "People", "Documents", "TrashNodeDefs", "TrashNodeInfo", "AltsGlobal",
                          "AltsPrty", "Judgments", "AltsActive", "AltsData", "Intensities", "llCritIntensities", "llCritFormulas",
                          "ProCons", "Properties"})
        strip(cn, QString::fromLatin1(t));
    // The changes from here to the Age column are made for every layout asked for; the later ones
    // depend on the layout.
    dropColumns(cn, QStringLiteral("AltsGlobal"), {QStringLiteral("MID")});
    dropColumns(cn, QStringLiteral("NodeDefs"), {QStringLiteral("EnforceMode")});
    dropColumns(cn, QStringLiteral("TrashNodeDefs"), {QStringLiteral("EnforceMode")});
    dropColumns(cn, QStringLiteral("NodeInfo"), {QStringLiteral("JQMode")});
    dropColumns(cn, QStringLiteral("TrashNodeInfo"), {QStringLiteral("JQMode")});
    dropColumns(cn, QStringLiteral("Properties"), {QStringLiteral("PortalDeployed"), QStringLiteral("PortalSettings")});
    dropColumns(cn, QStringLiteral("People"), {QStringLiteral("ProgressStatus"), QStringLiteral("Location"), QStringLiteral("Email"),
                                               QStringLiteral("Eval"), QStringLiteral("EvalCluster"), QStringLiteral("LastChanged")});
    run(cn, QStringLiteral("ALTER TABLE People RENAME COLUMN Organization TO Org"));
    run(cn, QStringLiteral("ALTER TABLE People ADD COLUMN Age INT"));
    // These version checks add up. A "2.03" file loses only Combined; a "2.02" file also loses the
    // six Properties columns but keeps topp, Leftt and ProCons; the layouts older than that lose
    // all of them.
    if (!atLeast(layout, 2.04f)) dropColumns(cn, QStringLiteral("People"), {QStringLiteral("Combined")});
    if (!atLeast(layout, 2.03f))
        dropColumns(cn, QStringLiteral("Properties"), {QStringLiteral("NextProConID"), QStringLiteral("NextUDColID"), QStringLiteral("posAlts"),
                                                       QStringLiteral("posTotals"), QStringLiteral("posCosts"), QStringLiteral("posUDCol")});
    if (!atLeast(layout, 2.02f)) {
        dropColumns(cn, QStringLiteral("NodeDefs"), {QStringLiteral("topp"), QStringLiteral("Leftt")});
        run(cn, QStringLiteral("DROP TABLE ProCons"));
    }
    if (layout == QLatin1String("002")) {
        for (const char *t : {"TrashNodeDefs", "TrashNodeInfo", "Intensities", "llCritIntensities"})
            run(cn, QStringLiteral("DROP TABLE \"%1\"").arg(QString::fromLatin1(t)));
        for (const char *name : {"People", "NodeInfo", "AltsPrty", "Judgments", "AltsData", "AltsValues"}) {
            const QString t = QString::fromLatin1(name);
            // The number becomes a text id: the old column is moved aside, a text PID is filled
            // from it, and only then is the old one dropped. Ann's 1 turns into 'P1' and
            // participant 0 into 'P0'. The new PID ends up as the last column, so read these
            // tables by column name.
            run(cn, QStringLiteral("ALTER TABLE \"%1\" RENAME COLUMN PID TO OldPID").arg(t));
            run(cn, QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN PID TEXT").arg(t));
            run(cn, QStringLiteral("UPDATE \"%1\" SET PID = 'P' || OldPID").arg(t));
            dropColumns(cn, t, {QStringLiteral("OldPID")});
        }
        dropColumns(cn, QStringLiteral("AltsGlobal"), {QStringLiteral("SOrder")});
        dropColumns(cn, QStringLiteral("NodeDefs"), {QStringLiteral("SOrder")});
        dropColumns(cn, QStringLiteral("Properties"), {QStringLiteral("IdealAlt")});
    }
    if (layout.isEmpty() || layout == QLatin1String("01") || layout == QLatin1String("01a"))
        dropColumns(cn, QStringLiteral("Properties"), {QStringLiteral("OpenOption"), QStringLiteral("CopyToPartcipantOption")});
    // Works together with the check above: "01" and the empty layout lose four Properties columns,
    // "01a" only the first two, and "002" none of them.
    if (layout.isEmpty() || layout == QLatin1String("01"))
        dropColumns(cn, QStringLiteral("Properties"), {QStringLiteral("qPeopleActive"), QStringLiteral("NewUserPassword")});
    // Runs last, on the finished older tables, so its statements must use the older names, such as
    // Org for Organization, and text ids like 'P1' in layout "002".
    if (extra) extra(cn);
    cn.Close();
    return path;
}

inline std::unique_ptr<db::Connection> openFile(const QString &path) {
    auto cn = std::make_unique<db::Connection>(db::Connection::fileConnectionString(path));
    cn->Open();
    return cn;
}

// Meant for a file already upgraded, because makeOld drops MProperties from every model it makes.
inline QString prop(db::Connection &cn, const QString &name) {
    return cn.Scalar(QStringLiteral("SELECT PValue FROM MProperties WHERE PropertyName = ?"), {name}).toString();
}

// The question and the notice of an upgrade, answered OK.
inline void expectUpgrade(Prompt::ScriptedResponder &p) {
    p.expectMessage(Prompt::vbOK, QStringLiteral("Translate this file to latest database vesion?"));
    p.expectMessage(Prompt::vbOK, QStringLiteral("A backup copy of the original file will be saved as "));
}

// The layout of the permanent backup beside a model; "none" without one.
inline QString backupLayout(const QString &path) {
    const QString backup = Globals::fcnBackupFileName(path);
    if (!QFileInfo::exists(backup)) return QStringLiteral("none");
    // Opened for reading only, so that looking at the backup does not alter the file.
    db::Connection cn(db::Connection::fileConnectionString(backup) + QStringLiteral(";Mode=Read"));
    cn.Open();
    // No file from makeOld has this table, so finding it means the copy was not taken from the
    // untouched original. The text returned then cannot be mistaken for a layout name.
    if (cn.TableExists(QStringLiteral("MProperties"))) return QStringLiteral("has MProperties");
    return cn.Scalar(QStringLiteral("SELECT Version FROM Properties")).toString();
}

// Runs the upgrade alone on a file.
inline Upgrade::Outcome upgradeFile(const QString &path, const QString &layout) {
    // The layout comes from the caller and is not read from the file, so pass the same one that
    // was given to makeOld.
    auto cn = openFile(path);
    return Upgrade::upgradeLayout(*cn, layout);
}

// Sets the upgrade's stage hook for as long as the object lives, and clears it even when a failed
// check leaves the test early; the hook is global and would otherwise reach the next test. Keep it
// in a named variable, as a temporary would clear the hook at once. The end of a scope empties the
// hook and does not bring back an earlier one, so do not nest them.
struct HookScope {
    explicit HookScope(std::function<void(const QString &)> h) { Upgrade::gStageHook = std::move(h); }
    ~HookScope() { Upgrade::gStageHook = nullptr; }
};

} // namespace tests_upgrade::old_layouts
