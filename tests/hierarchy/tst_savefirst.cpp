// Commands that save the open changes and take a revert copy before they
// change the model, when that save or copy cannot be done: the model's disk
// is full, the model file has been made read-only, or the revert copies'
// disk has no room. Each command stops with the model, its open changes and
// the file as they were, and closing afterwards keeps the session's revert
// copies. Edit > Revert that cannot be done leaves the open model as it was.
#include "DiskLimits.h"
#include "SampleWindow.h"
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"
#include "automation/ObjectModel.h"
#include "common/MBform.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "mainwindow/file/frmReverts.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/FormulaGridView.h"
#include "datagrid/DataGridCommands.h"
#include "group/GroupCommands.h"
#include "hierarchy/HierarchyCommands.h"
#include "mainwindow/hosts/RevertingHostOver.h"
#include "mainwindow/hosts/ModelCopiesHostOver.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>

#include <functional>

namespace tests_savefirst {

namespace {

// What keeps a command from saving or copying first.
enum class Fault { FullDisk, FullRevertDisk, ReadOnlyFile };

// These are parts of messages and not whole ones: the name of the command or of the model comes
// before them.
const QString kNotSavedFirst = QStringLiteral("was not done: the open changes could not be saved first");
const QString kNoCopy = QStringLiteral("No revert copy of the model could be taken, so the model has not been changed.");
const QString kLeave = QStringLiteral("could not be saved.\n\nLeave the model without them?");

// The rows of every table of a model file, by rowid, read apart from the window.
QMap<QString, QStringList> storedRows(const QString &file) {
    // Switched off before Open, because an ordinary connection counts as the model being open
    // elsewhere, which is just what the revert test below uses to make a revert fail.
    db::Connection cn(db::Connection::fileConnectionString(file));
    cn.setHoldsLock(false);
    cn.Open();
    // The row ids are part of the result, so a row deleted and written again under another id
    // shows up as a change.
    return QvTest::rowsWithIds(cn);
}

// The sample model open for the facilitator, with three open edits: Location
// renamed Where, a judgment 3 -> 5 and a note on Parking.
struct Window : QvTest::SampleModelWindow {
    // Makes its edits in memory and leaves them unsaved, which gives every command something to
    // save first. A setup that does not work ends the run, as the tests would otherwise pass or
    // fail for the wrong reason.
    explicit Window(const QString &file) {
        openSample(QString(), file);
        if (!m.model().mAdoCn || !m.model().mFacilitator) qFatal("the sample model did not open");
        m.mtv->setSelectedItem(m.mtv->Nodes(QStringLiteral("N2")));
        bool cancel = false;
        QString name = QStringLiteral("Where");
        // The rename goes through the tree's own handler, which takes both arguments by reference
        // and sets cancel if it refuses the new name.
        m.hierarchyCommands().TV_AfterLabelEdit(0, cancel, name);
        if (cancel || !m.model().mEditsNotInWorkingCopy) qFatal("the rename was not taken");
        if (m.model().mcJudgments.Count() == 0) qFatal("the sample shows no judgments");
        // This edit bypasses the commands, so the record and the model are both marked as changed
        // by hand.
        Judgment &j = m.model().store().mcJudgments.Item(1);
        j.j = 5;
        j.Changed = true;
        m.model().mJdgChanged = true;
        // N8 is also the node that several commands delete or add to, so a command that went ahead
        // would put this note at risk.
        m.model().store().mcNodeinfo.Find(QStringLiteral("N8"))->Note = QStringLiteral("kept note");
        m.model().store().mcNodeinfo.Find(QStringLiteral("N8"))->Changed = true;
        // Marks the edits as the user's own, since no command did so for the judgment and the
        // note.
        m.model().mUserMadeChanges = true;
        m.model().changes().setUnsavedByHand(true);
    }
    // Worked out anew at each call, so it follows the session when its folder changes in the
    // middle of a test.
    QString revertFolder() const { return QDir(m.model().fcnQVbackupRoot()).filePath(m.model().mBackupsubfolder); }
    // The open edits are all there, unsaved.
    void verifyEdits() const {
        // N2 and N8 must still exist, as what Find returns is used without a check. Compare
        // shape() first: it stops the test if a command has removed either.
        QVERIFY(m.model().mEditsNotInWorkingCopy);
        QCOMPARE(m.model().mcNodeDefs.Find(QStringLiteral("N2"))->NodeName, QStringLiteral("Where"));
        QCOMPARE(m.model().mcNodeinfo.Find(QStringLiteral("N8"))->Note, QStringLiteral("kept note"));
        QCOMPARE(double(m.model().mcJudgments.Item(1).j), 5.0);
    }
    // What a command changes in memory: the hierarchy in order, the trash, the
    // active alternatives, the judgments and the data.
    QStringList shape() const {
        // Flattened to lines of text, so that two states can be compared in one step and a
        // mismatch points to the line that differs.
        QStringList out;
        for (int i = 1; i <= m.mtv->NodeCount(); ++i) {
            const TreeNode n = m.mtv->Nodes(i);
            const NodeInfo *d = m.model().mcNodeinfo.Find(n.Key());
            // The full path shows a node that moved to another parent, and the order of the lines
            // one that moved among its siblings. A node without an info record gets -1, which
            // keeps it apart from one with a priority of 0.
            out << n.FullPath() + QLatin1Char('|') + n.Key() + QLatin1Char('|') + QString::number(d ? d->Lpriority : -1.0);
        }
        for (const clsUDColDefs &c : m.model().mcUDColsDefs) out << QStringLiteral("column ") + c.UDColName;
        for (const llCritFormula &f : m.model().mcLLcritFormulas) out << QStringLiteral("formula ") + f.WRT + QLatin1Char(' ') + f.FType;
        // No trash tree and an empty one both count as 0. The count of points is there because a
        // refused command must not leave a revert point behind, and the participant because some
        // commands go through several of them.
        out << QStringLiteral("trash %1").arg(m.mtvTrash ? m.mtvTrash->NodeCount() : 0)
            << QStringLiteral("active %1").arg(m.model().mcAltsActive.Count()) << QStringLiteral("judgments %1").arg(m.model().mcJudgments.Count())
            << QStringLiteral("data %1").arg(m.model().mcAltsData.Count()) << QStringLiteral("points %1").arg(m.model().mcBackups.Count())
            << QStringLiteral("columns %1").arg(m.model().mcUDColsDefs.Count()) << QStringLiteral("participant %1").arg(double(m.model().mPID))
            << QStringLiteral("global %1").arg(m.model().mcAltsGlobal.Count());
        return out;
    }
};

// A command that saves and copies first: its questions answered so that it
// goes ahead, then run; what it needs shown is shown before the fault.
struct Command {
    // The test calls prepare first, then brings about the fault, then calls ask to set up the
    // expected questions, and run last. The answers have to let the command go ahead, or it would
    // stop at its own question and not get as far as the save.
    std::function<void(QvTest::Prompts &)> ask;
    std::function<void(frmMain &)> run;
    // The default does nothing, so a command that needs no preparation is written with two
    // members.
    std::function<void(frmMain &)> prepare = [](frmMain &) {};
};

// A plex of one node, as the clipboard of another model holds it.
void insertPlex(frmMain &m, bool atNode) {
    // Builds the collections in memory and hands them over directly, without using the clipboard.
    // The empty judgments, priorities and documents leave the node as the one thing to insert.
    cNodes plex;
    QVnode r;
    // N50 lies well clear of the sample's own keys, so the inserted node cannot be mistaken for
    // one already there.
    r.NID = QStringLiteral("N50");
    r.NodeName = QStringLiteral("Lift");
    r.ParentNID = QStringLiteral("N1");
    r.Lpriority = 0.5;
    r.PID = 0;
    plex.Add(r, r.NID);
    cJudgments judgments;
    cAltPriorities priorities;
    cInfoDocuments documents;
    // Both commands work from the current node, so the selection has to be made before either is
    // called.
    m.mtv->setSelectedItem(m.mtv->Nodes(QStringLiteral("N8")));
    if (atNode) m.hierarchyCommands().QvcInsertCollectionOfNodesAtCurrentNode(plex, judgments, priorities, documents);
    else m.hierarchyCommands().QvcInsertCollectionOfNodesBelowCurrentNode(plex, judgments, priorities, documents);
}

// Turns a name from kCommands into its callables. Nothing is run here: the lambdas are called
// after this function has returned, so they capture select and dataGrid by copy; a reference to
// these locals would dangle.
Command command(const QString &name) {
    const auto select = [](frmMain &m, const char *key) { m.mtv->setSelectedItem(m.mtv->Nodes(QString::fromLatin1(key))); };
    // For commands that ask nothing of their own: the messages about the fault are then the only
    // ones expected.
    const auto none = [](QvTest::Prompts &) {};
    if (name == QLatin1String("delete node"))
        return {[](QvTest::Prompts &p) { p->expectMessage(Prompt::vbOK, QStringLiteral("OK to delete this node")); },
                [=](frmMain &m) {
                    select(m, "N8");
                    m.hierarchyCommands().mnuEditDeleteNode_Click();
                }};
    // The automation call names the node by key, parent key and name, and does not depend on the
    // selection. Unlike the menu command, it puts no question.
    if (name == QLatin1String("delete by automation"))
        return {none, [](frmMain &m) { m.hierarchyCommands().QVCDeleteNode(QStringLiteral("N8"), QStringLiteral("N3"), QStringLiteral("Parking")); }};
    if (name == QLatin1String("plex to trash"))
        return {none, [=](frmMain &m) {
                    select(m, "N3");
                    m.hierarchyCommands().mnuEditPlexToTrashCan_Click();
                }};
    if (name == QLatin1String("empty trash"))
        return {[](QvTest::Prompts &p) { p->expectMessage(Prompt::vbYes, QStringLiteral("Remove everything from the trash")); },
                [](frmMain &m) { m.hierarchyCommands().mnuEditEmptyTrash_Click(); }};
    if (name == QLatin1String("paste children"))
        return {[](QvTest::Prompts &p) { p->expectMessage(Prompt::vbYes, QStringLiteral("Paste the following")); },
                [=](frmMain &m) {
                    // Two lines of text, so two children would appear under N8 if the paste went
                    // ahead.
                    QGuiApplication::clipboard()->setText(QStringLiteral("Lift\nGarden"));
                    select(m, "N8");
                    m.hierarchyCommands().mnuEditPasteChildrenFromClipboard_Click();
                }};
    if (name == QLatin1String("insert plex below"))
        return {none, [](frmMain &m) { insertPlex(m, false); }};
    if (name == QLatin1String("insert plex at node"))
        return {none, [](frmMain &m) { insertPlex(m, true); }};
    if (name == QLatin1String("drag copy"))
        return {none, [](frmMain &m) {
                    // Both nodes are passed in, so the selection plays no part. A copy that went
                    // ahead would add the nodes of the N3 plex under N2 and change the hierarchy
                    // in shape().
                    m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(m.mtv->Nodes(QStringLiteral("N3")), m.mtv->Nodes(QStringLiteral("N2")),
                                                         frmMain::CopyAsChild);
                }};
    if (name == QLatin1String("sort by priority"))
        return {none, [](frmMain &m) { m.hierarchyCommands().mnuEditSortClusterByPriority(m.mtv->Nodes(QStringLiteral("N1"))); }};
    if (name == QLatin1String("sort by name"))
        return {none, [=](frmMain &m) {
                    select(m, "N1");
                    m.hierarchyCommands().mnuEditSortClusterByName_Click();
                }};
    if (name == QLatin1String("erase judgments"))
        return {[](QvTest::Prompts &p) { p->expectMessage(Prompt::vbYes, QStringLiteral("OK to erase judgments with with respect to current")); },
                [=](frmMain &m) {
                    select(m, "N1");
                    m.assessment()->mnuAssessmentEraseNode_Click();
                }};
    if (name == QLatin1String("erase plex judgments"))
        return {[](QvTest::Prompts &p) { p->expectMessage(Prompt::vbYes, QStringLiteral("all other nodes in this plex")); },
                [=](frmMain &m) {
                    select(m, "N1");
                    m.assessment()->mnuAssessmentErasePlex_Click();
                }};
    if (name == QLatin1String("inactivate all alternatives"))
        return {[](QvTest::Prompts &p) { p->expectMessage(Prompt::vbOK, QStringLiteral("OK to inactivate all Alternatives")); },
                [](frmMain &m) { m.hierarchyCommands().mnuEditAlternativeInactivateAll_Click(); }};
    if (name == QLatin1String("inactivate alternative"))
        return {[](QvTest::Prompts &p) { p->expectMessage(Prompt::vbOK, QStringLiteral("OK to inactivate this Alternative")); },
                [=](frmMain &m) {
                    select(m, "N1");
                    // The command acts on the grid's current row, so one is chosen first.
                    m.flxAlts->setRow(0);
                    m.hierarchyCommands().mnuEditAlternativeInactivate_Click();
                }};
    if (name == QLatin1String("delete alternative"))
        return {[](QvTest::Prompts &p) { p->expectMessage(Prompt::vbOK, QStringLiteral("Do you really want to delete this Alternative")); },
                [](frmMain &m) {
                    FlexGrid &g = *m.flxData;
                    // The column is read from mposAlts when the command runs, after the
                    // preparation has opened the data grid.
                    g.Select(3, m.model().mposAlts);
                    m.dataGridCommands().mnuDataEditDeleteAlternative_Click(false);
                },
                [](frmMain &m) {
                    m.resize(1400, 900);
                    m.show();
                    m.tlbMain_ToolClick(QStringLiteral("ID_Go_DataGrid"));
                }};
    if (name == QLatin1String("erase data"))
        return {[](QvTest::Prompts &p) { p->expectMessage(Prompt::vbYes, QStringLiteral("Erase data for all covering objectives")); },
                [](frmMain &m) { m.dataGridCommands().mnuDataEditEraseWhat_Click(1); }};
    if (name == QLatin1String("combine data"))
        return {none, [](frmMain &m) { m.dataGridCommands().mnuDataEditCombineWhat_Click(1); }};
    // Shared preparation of the commands that work on the data grid. It takes no captures and is
    // copied into each Command.
    const auto dataGrid = [](frmMain &m) {
        m.resize(1400, 900);
        m.show();
        m.tlbMain_ToolClick(QStringLiteral("ID_Go_DataGrid"));
    };
    if (name == QLatin1String("recalculate model"))
        return {[](QvTest::Prompts &p) { p->expectMessage(Prompt::vbYes, QStringLiteral("This will recalculate the entire model")); },
                [](frmMain &m) { m.assessment()->mnuAssessRecalculateEntireModel_Click(); }};
    if (name == QLatin1String("combine"))
        return {[](QvTest::Prompts &p) {
                    // The dialog is modal, so it has to be answered from inside the callback, by a
                    // click on its own button. The cast relies on the expected name: no other
                    // dialog may reach this lambda.
                    p->expectDialog(QStringLiteral("MBform"), true, [](QDialog &d) { static_cast<MBform &>(d).cmd[1]->click(); });
                },
                [](frmMain &m) {
                    m.mGroup->mnuEditCombineWhat_Click(1);
                    QCOMPARE(m.model().mAbort, -1);   // so the participants window's combine stops too
                }};
    if (name == QLatin1String("replicate data"))
        return {[](QvTest::Prompts &p) { p->expectMessage(Prompt::vbOK, QStringLiteral("This will replace all data and values")); },
                [](frmMain &m) { m.mGroup->mnuEditReplicateData_Click(); }};
    if (name == QLatin1String("change formula"))
        return {none, [=](frmMain &m) {
                    select(m, "N5");
                    m.assessment()->subFormulaType(1, true);
                }};
    if (name == QLatin1String("add column"))
        return {[](QvTest::Prompts &p) { p->expectInput(QStringLiteral("Cost"), QStringLiteral("Enter Column Heading")); },
                [](frmMain &m) { m.dataGridCommands().subAddUDColumn(); }, dataGrid};
    if (name == QLatin1String("clear data"))
        return {[](QvTest::Prompts &p) { p->expectMessage(Prompt::vbYes, QStringLiteral("Clear all?")); },
                [](frmMain &m) { m.dataGridCommands().mnuDataClearAll_Click(); }, dataGrid};
    if (name == QLatin1String("extract alternatives"))
        return {none, [](frmMain &m) {
                    // The selection of alternatives is not part of shape(), so filling it here
                    // does not count as a change made by the command.
                    m.model().mcAltsSelected.Add(m.model().mcAltsGlobal.Item(1).AID);
                    m.dataGridCommands().QvcExtractSelectedAlternatives(false);
                },
                dataGrid};
    if (name == QLatin1String("import data"))
        return {none, [](frmMain &m) {
                    // The text file lies in a folder of its own, away from the model and the
                    // revert copies, so the fault does not keep it from being written.
                    const QString dir = QvTest::tempPath(QStringLiteral("import"));
                    QDir().mkpath(dir);
                    QString path = dir + QStringLiteral("/data.txt");
                    // One row with tabs between its cells: a name, the value 30 and four empty
                    // cells.
                    QvTest::writeFile(path, "Villa\t30\t\t\t\t\n");
                    m.dataGridCommands().mnuDataEditPasteFromFile(path, true);
                },
                dataGrid};
    if (name == QLatin1String("link via pairwise"))
        return {none, [=](frmMain &m) {
                    select(m, "N5");
                    m.dataGridCommands().mnuDataAssessLinkViaPairwise();
                },
                dataGrid};
    // A user-defined column Notes, the open changes saved with it.
    const auto notesColumn = [=](frmMain &m) {
        // Adding a column is itself a command that saves and copies first, so it has to be done
        // here, before the fault. It asks for a heading, which is why it has a Prompts of its own.
        dataGrid(m);
        QvTest::Prompts p;
        p->expectInput(QStringLiteral("Notes"), QStringLiteral("Enter Column Heading"));
        m.dataGridCommands().subAddUDColumn();
        QV_VERIFY_PROMPTS(p);
    };
    if (name == QLatin1String("paste formulas"))
        return {none, [](frmMain &m) {
                    // The copy comes first, as the paste takes what it has left. Source and target
                    // are different rows, so a paste that went ahead could change a formula.
                    m.flxFormulas->Select(1, 1);
                    m.formulaGridView()->mnuFormulaEditCopy_Click();
                    m.flxFormulas->Select(3, 1, 3, 1);
                    m.formulaGridView()->mnuFormulaEditPaste_Click();
                },
                [](frmMain &m) {
                    m.resize(1400, 900);
                    m.show();
                    m.tlbMain_ToolClick(QStringLiteral("ID_GoFormulaGrid"));
                }};
    if (name == QLatin1String("compress"))
        return {none, [](frmMain &m) { ModelCopiesOver::mnuFileCompress(m); }};
    if (name == QLatin1String("delete column"))
        return {[](QvTest::Prompts &p) { p->expectMessage(Prompt::vbOK, QStringLiteral("OK to delete field Notes")); },
                [](frmMain &m) {
                    // The new column Notes stands directly to the right of the costs, hence + 1.
                    // This holds once notesColumn has run.
                    m.flxData->Select(2, m.model().mposCosts + 1);
                    m.dataGridCommands().subDeleteUDColumn();
                },
                notesColumn};
    if (name == QLatin1String("rename column"))
        return {[](QvTest::Prompts &p) { p->expectInput(QStringLiteral("Remarks"), QStringLiteral("Change name of Column Notes")); },
                [](frmMain &m) {
                    // The same cell as for deleting; the heading expected in the question confirms
                    // that the right column was found.
                    m.flxData->Select(2, m.model().mposCosts + 1);
                    m.dataGridCommands().subRenameUDColumn();
                },
                notesColumn};
    // A name in kCommands without a branch above ends the run, so a misspelt name cannot pass as a
    // command that did nothing. qFatal does not return, so no value is needed after it.
    qFatal("no such command");
}

// Each name must match a branch of command() exactly. The first test runs every name once for each
// fault in its data, so 30 names and two faults make 60 rows.
const QStringList kCommands = {"delete node",        "delete by automation", "plex to trash",          "empty trash",
                               "paste children",     "insert plex below",    "insert plex at node",    "drag copy",
                               "sort by priority",   "sort by name",         "erase judgments",        "erase plex judgments",
                               "inactivate alternative", "inactivate all alternatives", "delete alternative",
                               "erase data",         "combine data",         "recalculate model",      "combine",
                               "replicate data",     "change formula",       "add column",             "clear data",
                               "extract alternatives", "import data",          "link via pairwise",
                               "delete column",      "rename column",        "compress",
                               "paste formulas"};

// Makes a folder name out of a row's tag: "delete node, full revert disk" becomes
// "delete-node-full-revert-disk". Rows with different tags so get different folders. The copy is
// needed because replace and remove change the string in place.
QString folderName(const QString &tag) {
    QString s = tag;
    return s.replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(','));
}

} // namespace

// The tests share one pattern: open the edits, bring about the fault, record file and model, run
// the command, and compare. Once applyPermissionsFromNowOn has been called it holds for the rest
// of the process, so the order of the tests and their rows matters.
class tst_savefirst : public QObject {
    Q_OBJECT

private slots:
    // Every command that saves and copies first, for each fault: the command
    // is not done, the file is byte for byte and row for row as it was, the
    // open changes stay, and a Close that leaves the model keeps the
    // session's revert copies. The read-only rows come last: from them on
    // file permissions hold for this process too.
    void commandStopsWhenItsSaveOrCopyFails_data() {
        QTest::addColumn<QString>("name");
        // The fault travels as an int and is cast back in the test, which spares registering the
        // enum with Qt's type system.
        QTest::addColumn<int>("fault");
        // A full disk at the model stops no command: its save writes the
        // session's working copy, and only the user's save meets the disk.
        for (const Fault f : {Fault::FullRevertDisk, Fault::ReadOnlyFile}) {
            const char *said = f == Fault::FullDisk ? "full disk" : f == Fault::FullRevertDisk ? "full revert disk" : "read-only file";
            for (const QString &c : kCommands) QTest::addRow("%s, %s", qPrintable(c), said) << c << int(f);
        }
    }
    void commandStopsWhenItsSaveOrCopyFails() {
        QFETCH(QString, name);
        QFETCH(int, fault);
        const Fault f = Fault(fault);
        const Command c = command(name);
        const QString dir = QvTest::tempPath(QStringLiteral("savefirst-") + folderName(QTest::currentDataTag()));
        std::unique_ptr<QvTest::SmallDisk> disk;
        if (f == Fault::FullDisk) {
            disk = std::make_unique<QvTest::SmallDisk>(dir + QStringLiteral("/disk"), QStringLiteral("size=3m"));
            if (!disk->mounted()) QSKIP("no small filesystem can be mounted here");
        }
        Window w(dir + (f == Fault::FullDisk ? QStringLiteral("/disk/Sample.ahp") : QStringLiteral("/Sample.ahp")));
        frmMain &m = w.m;
        {
            QvTest::Prompts p;
            // Run before the fault and under a Prompts without expectations, so a preparation that
            // has something to ask must answer it itself.
            c.prepare(m);
            QV_VERIFY_PROMPTS(p);
        }
        // Copy number 1 must exist at this point; otherwise the check at the end that the copies
        // are kept would prove nothing.
        const QString original = ModelFiles::revertCopyPath(w.revertFolder(), w.path, 1);
        QVERIFY(QFileInfo(original).isFile());

        std::unique_ptr<QvTest::SmallDisk> revertDisk;
        QFileDevice::Permissions was{};
        // Runs on every way out, including a failed check, so that the file does not stay
        // read-only. It captures by reference because the old permissions are not read until the
        // switch below.
        auto restore = qScopeGuard([&] {
            if (f == Fault::ReadOnlyFile) QFile::setPermissions(w.path, was);
        });
        switch (f) {
        case Fault::FullDisk:
            disk->fill();
            break;
        case Fault::FullRevertDisk: {
            // The session's folder on a disk of its own with less room than copies need.
            m.model().subLeaveBackupFolder();
            // Mounted on the root of the backups, so that the folder the session makes next lies
            // on the small disk. The session has to leave its old folder first and take the new
            // one after the mount.
            revertDisk = std::make_unique<QvTest::SmallDisk>(m.model().fcnQVbackupRoot(), QStringLiteral("size=256k"));
            // Mounting needs rights that not every machine gives. QSKIP leaves out this row and
            // lets the others run.
            if (!revertDisk->mounted()) QSKIP("no small filesystem can be mounted here");
            QvTest::Prompts p;
            // Called for its effect: the session now gets its folder on the disk just mounted.
            m.model().fcnQVbackupFolder();
            break;
        }
        case Fault::ReadOnlyFile:
            was = QFile::permissions(w.path);
            QFile::setPermissions(w.path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
            // A process with enough rights can write to a read-only file all the same. The check
            // below makes sure that the file really refuses it before the command is tried.
            QvTest::applyPermissionsFromNowOn();
            QVERIFY(!QFileInfo(w.path).isWritable());
            break;
        }
        // Recorded after the preparation and the fault, directly before the command, so that any
        // difference found later is the command's doing.
        const QByteArray hash = QvTest::fileHash(w.path);
        const QMap<QString, QStringList> rows = storedRows(w.path);
        const QString dump = QvTest::sortedDump(w.path);
        const QStringList shape = w.shape();

        {
            QvTest::Prompts p;
            // The command's own question is expected first, then two messages about the fault: the
            // first gives the cause, the second says that the command was not done or the model
            // not changed.
            c.ask(p);
            switch (f) {
            case Fault::FullDisk:
                p->expectMessage(Prompt::vbOK, QStringLiteral("could not be written"));
                p->expectMessage(Prompt::vbOK, kNotSavedFirst);
                break;
            case Fault::FullRevertDisk:
                p->expectMessage(Prompt::vbOK, QStringLiteral("is low on freesapce"));
                p->expectMessage(Prompt::vbOK, kNoCopy);
                break;
            case Fault::ReadOnlyFile:
                p->expectMessage(Prompt::vbOK, QStringLiteral("Can't save -- file is read only"));
                p->expectMessage(Prompt::vbOK, kNotSavedFirst);
                break;
            }
            c.run(m);
            QV_VERIFY_PROMPTS(p);
        }
        // Compared before verifyEdits, which looks up N2 and N8 and needs both to be there still.
        QCOMPARE(w.shape(), shape);
        w.verifyEdits();
        QCOMPARE(QvTest::fileHash(w.path), hash);
        QCOMPARE(storedRows(w.path), rows);
        QCOMPARE(QvTest::sortedDump(w.path), dump);

        // Leaving the model: its copies stay, as does the file.
        const QString folder = w.revertFolder();
        const QStringList copies = QDir(folder).entryList(QDir::Files);
        {
            QvTest::Prompts p;
            // The question comes before the save.
            p->expectMessage(Prompt::vbYes, QStringLiteral("Save changes you made to"));
            if (f == Fault::FullRevertDisk) {
                // The save has room and is done; its copy has none.
                p->expectMessage(Prompt::vbOK, QStringLiteral("is low on freesapce"));
            } else {
                // The commands, and a preparation that saved itself (the new
                // column), wrote into the session's working copy only: the
                // read-only file refuses the save, and leaving the model has
                // nothing to put back; the file stays as it is.
                p->expectMessage(Prompt::vbOK, QStringLiteral("Can't save -- file is read only"));
                p->expectMessage(Prompt::vbYes, kLeave);
            }
            FileCommandsOver::mnuFileClose_Click(m);
            QV_VERIFY_PROMPTS(p);
        }
        // An empty file name shows that the close went through in spite of the fault.
        QVERIFY(m.model().mAppFilename.isEmpty());
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
        // The names must be the same on both sides: no copy was removed on leaving, and the copy
        // that found no room left no partial file.
        QCOMPARE(QDir(folder).entryList(QDir::Files), copies);
        // With a full revert disk the save itself succeeded, so the file now holds the edits and
        // is meant to differ from what was recorded.
        if (f != Fault::FullRevertDisk) {
            QCOMPARE(QvTest::fileHash(w.path), hash);
            QCOMPARE(storedRows(w.path), rows);
        }
    }

    // A model file made read-only with nothing waiting to be saved: no save
    // looks at the file, but the command still refuses, since its own
    // writes would go into the file through the open connection.
    void readOnlyFileWithNothingToSave_data() {
        QTest::addColumn<QString>("name");
        // A selection of commands on the hierarchy, the judgments and the data is enough here, as
        // the refusal comes before anything particular to the command.
        for (const char *c : {"delete node", "plex to trash", "paste children", "erase judgments", "erase data"}) QTest::newRow(c) << c;
    }
    void readOnlyFileWithNothingToSave() {
        QFETCH(QString, name);
        const Command c = command(name);
        Window w(QvTest::tempPath(QStringLiteral("nothing-") + folderName(name)) + QStringLiteral("/Sample.ahp"));
        frmMain &m = w.m;
        {
            QvTest::Prompts p;
            // Saves the three edits that Window made, so that the command has nothing left to
            // save. The save must not ask anything.
            FileCommandsOver::mnuFileSave_Click(m);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!m.model().mEditsNotInWorkingCopy);
        const QFileDevice::Permissions was = QFile::permissions(w.path);
        QFile::setPermissions(w.path, QFileDevice::ReadOwner);
        const auto restore = qScopeGuard([&] { QFile::setPermissions(w.path, was); });
        QvTest::applyPermissionsFromNowOn();
        const QByteArray hash = QvTest::fileHash(w.path);
        const QMap<QString, QStringList> rows = storedRows(w.path);
        const QStringList shape = w.shape();
        {
            QvTest::Prompts p;
            c.ask(p);
            // The message differs from kNotSavedFirst: no save failed here, the command itself
            // found that the file cannot be written.
            p->expectMessage(Prompt::vbOK, QStringLiteral("was not done: the model file cannot be written"));
            c.run(m);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(w.shape(), shape);
        // A refused command must not mark the model as changed, or closing would ask about changes
        // nobody made.
        QVERIFY(!m.model().mEditsNotInWorkingCopy);
        QCOMPARE(QvTest::fileHash(w.path), hash);
        QCOMPARE(storedRows(w.path), rows);
    }

    // Edit > Revert that cannot put the copy back: the window keeps the open
    // model with its changes and its connection, the file is as it was, and
    // once the file can take it the same revert goes through.
    void revertThatCannotBeDoneKeepsTheModel_data() {
        // The column fault chooses the branch that brings it about, and said is the reason the
        // message must give.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("said");
        // A full disk at the model stops no revert: it reads its copy into the working copy.
        QTest::newRow("model open elsewhere") << "open elsewhere" << "The model is open in another session or program";
        QTest::newRow("read-only folder") << "folder" << "The folder of the model has been made read-only";
        QTest::newRow("read-only file") << "file" << "The model file has been made read-only";
    }
    void revertThatCannotBeDoneKeepsTheModel() {
        QFETCH(QString, fault);
        QFETCH(QString, said);
        const QString dir = QvTest::tempPath(QStringLiteral("revert-") + folderName(QTest::currentDataTag()));
        std::unique_ptr<QvTest::SmallDisk> disk;
        if (fault == QLatin1String("full disk")) {
            disk = std::make_unique<QvTest::SmallDisk>(dir + QStringLiteral("/disk"), QStringLiteral("size=3m"));
            if (!disk->mounted()) QSKIP("no small filesystem can be mounted here");
        }
        Window w(dir + (disk ? QStringLiteral("/disk/Sample.ahp") : QStringLiteral("/Sample.ahp")));
        frmMain &m = w.m;
        // The path whose permissions are changed and later put back. For a model open elsewhere
        // this is the file, whose permissions are not touched, so putting them back changes
        // nothing.
        const QString locked = fault == QLatin1String("folder") ? QFileInfo(w.path).absolutePath() : w.path;
        const QFileDevice::Permissions was = QFile::permissions(locked);
        std::unique_ptr<db::Connection> elsewhere;
        // Serves twice: through the guard when a check fails early, and by a direct call further
        // down, where the fault has to go so that the revert can be tried again.
        const auto undo = [&] {
            if (disk) disk->makeRoom();
            elsewhere.reset();
            QFile::setPermissions(locked, was);
        };
        auto restore = qScopeGuard(undo);
        if (disk) {
            disk->fill();
        } else if (fault == QLatin1String("open elsewhere")) {
            // An ordinary connection, without the setHoldsLock(false) of storedRows, since here it
            // is meant to stand in the way. It stays open until undo releases it.
            elsewhere = std::make_unique<db::Connection>(db::Connection::fileConnectionString(w.path));
            elsewhere->Open();
        } else {
            // The folder keeps its execute permission, because without it the model file inside
            // could not be reached and the comparisons below could not read it.
            QFile::setPermissions(locked, fault == QLatin1String("folder") ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                                          : QFileDevice::ReadOwner);
            QvTest::applyPermissionsFromNowOn();
            QVERIFY(!QFileInfo(locked).isWritable());
        }
        const QByteArray hash = QvTest::fileHash(w.path);
        const QMap<QString, QStringList> rows = storedRows(w.path);
        const QStringList shape = w.shape();
        // To the model as it was opened.
        const auto choose = [](QvTest::Prompts &p) {
            // Run for both attempts, so the second asks for exactly the same copy as the first.
            // The row is set inside the callback, while the dialog is open, and the dialog is then
            // accepted.
            p->expectDialog(QStringLiteral("frmReverts"), true, [](QDialog &d) { static_cast<frmReverts &>(d).flxReverts->setRow(2); });
        };
        {
            QvTest::Prompts p;
            choose(p);
            p->expectMessage(Prompt::vbOK, said);
            RevertingOver::mnuEditRevert_Click(m);
            QV_VERIFY_PROMPTS(p);
            // The message must give more than the reason: it also has to tell the user that
            // nothing was lost.
            QVERIFY(p->asked().last().text.contains(QStringLiteral("your changes are still open")));
        }
        // The connection has to be writable as well as open; one opened again read-only would let
        // the window show the model but refuse the next save.
        QVERIFY(m.model().mAdoCn && m.model().mAdoCn->isOpen() && !m.model().mAdoCn->readOnly());
        QCOMPARE(m.model().mAppFilename, w.path);
        QCOMPARE(w.shape(), shape);
        w.verifyEdits();
        QCOMPARE(QvTest::fileHash(w.path), hash);
        QCOMPARE(storedRows(w.path), rows);
        QVERIFY(m.model().mAdoCn->Scalar(QStringLiteral("SELECT count(*) FROM NodeDefs")).toInt() > 0);   // the connection reads again

        // The file can take it now: the revert is done and the edits are gone with it.
        restore.dismiss();
        undo();
        {
            QvTest::Prompts p;
            choose(p);
            // No message is expected this time, just the dialog: with the fault gone the same
            // choice must go straight through.
            RevertingOver::mnuEditRevert_Click(m);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(m.model().mAdoCn && m.model().mAdoCn->isOpen());
        QVERIFY(!m.model().mEditsNotInWorkingCopy);
        // The name from the file is back in place of Where, so the open rename went with the
        // revert.
        QCOMPARE(m.model().mcNodeDefs.Find(QStringLiteral("N2"))->NodeName, QStringLiteral("Location"));
        // The edits were never written to the model file and the revert reads its copy into the
        // working copy, so the file's rows are still those recorded before the first attempt.
        QCOMPARE(storedRows(w.path), rows);
    }
};

QV_TEST_MAIN(tst_savefirst)

} // namespace tests_savefirst
#include "tst_savefirst.moc"
