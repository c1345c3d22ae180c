// The hierarchy's tests in a real main window, where the window itself
// takes part: its tools and their keys, the alternatives' list beside the
// tree, a drop between the trees of two sessions, a command while a new
// node waits for its name, the data grid's tab after a move, the commands
// that write other participants' rows as the user runs them (the file
// changed only by the save, the recovery after a kill), the hierarchy chart
// opened by the window's commands, a deleted covering objective's link
// dropped through the window's mapping commands, and the window's own trees
// and panes. The hierarchy's commands on a model with no window are the
// folder's other tests (tst_addnodes, tst_alternatives, tst_insertplex,
// tst_labeledit, tst_moveplex, tst_modelwrites, tst_orgview, tst_trash,
// tst_treeview). Each part below was a file of its own; its helpers keep a
// namespace of their own, and its steps around each test run for its tests
// alone.
#include "TreeFixture.h"
#include "SampleWindow.h"
#include "ModelRows.h"
#include "DiskLimits.h"
#include "ModelDump.h"
#include "TrashPlex.h"

#include "mainwindow/frmMain.h"
#include "model/EngineScratch.h"
#include "mainwindow/AltsList.h"
#include "platform/twips.h"
#include "structuring/StructuringPanes.h"
#include "common/LongInputBox.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "hierarchy/HierarchyCommands.h"
#include "hierarchy/ModelNodes.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "automation/Application.h"
#include "automation/ObjectModel.h"
#include "automation/Session.h"
#include "common/ProcessState.h"
#include "platform/db/Recordset.h"
#include "datagrid/DataGridCommands.h"
#include "mainwindow/hosts/ModelCopiesHostOver.h"
#include "assessment/frmSetCompareMode.h"
#include "mainwindow/file/frmReverts.h"
#include "platform/grid/FlexGrid.h"
#include "documents/DocumentKeys.h"
#include "platform/tree/TreeControl.h"
#include "assessment/AssessmentCommands.h"
#include "assessment/RatingsView.h"
#include "common/Guards.h"
#include "common/MBform.h"
#include "group/GroupCommands.h"
#include "group/ParticipantsView.h"
#include "platform/tabs/TabStrip.h"
#include "mainwindow/hosts/RevertingHostOver.h"
#include "mainwindow/hosts/ClosingHostOver.h"
#include "mainwindow/hosts/StartingUpHostOver.h"
#include "mainwindow/hosts/FileCommandsHostOver.h"
#include "common/Registry.h"
#include "hierarchy/chart/frmOrgView.h"
#include "hierarchy/LoadTreeControl.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QDir>
#include <QMenu>
#include <QFile>
#include <QCheckBox>
#include <QRadioButton>
#include <QProcess>
#include <QScopeGuard>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <QLabel>

namespace tests_hierarchywindow {

// ---- tst_addnodeswindow ----
namespace addnodeswindow {

namespace {

// Goal N1 with the children N2 and N3; the counter at 4; the facilitator works.
void twoChildren(TreeFixture &f) {
    f.facilitatorOutline(R"(
        N1 1 Goal
          N2 0.6 A
          N3 0.4 B)", 4);
}

QStringList childKeys(TreeFixture &f, const QString &parent) {
    QStringList k;
    for (const TreeNode &c : f.tn(parent).ChildNodes()) k << c.Key();
    return k;
}

QStringList gReached;
void record(const QString &handler, int) { gReached << handler; }

} // namespace

} // namespace addnodeswindow

// ---- tst_alternativeswindow ----
namespace alternativeswindow {

namespace {

// Goal with two covering objectives C1 (judged pairwise) and C2 (a data
// formula); the first of the alternatives Alpha (A1), Beta (A2) and Gamma (A3)
// as many as asked.
void model(TreeFixture &f, int alternatives = 0) {
    f.node(QString(), "N1", "Goal", 1, true);
    f.node("N1", "N2", "C1", 0.5, true);
    f.node("N1", "N3", "C2", 0.5, true);
    f.formula("N3", "1");
    f.m.model().mFacilitator = true;
    f.m.model().mNextAltID = 1;
    const char *const names[] = {"Alpha", "Beta", "Gamma"};
    for (int i = 0; i < alternatives; ++i) f.alt(QStringLiteral("A%1").arg(i + 1), QString::fromLatin1(names[i]));
}

// The long input box answers text (or is cancelled) and records its help topic.
void longAnswer(QvTest::Prompts &p, const QString &text, int *help = nullptr) {
    p->expectDialog(QStringLiteral("frmLongInputBox"), true, [text, help](QDialog &d) {
        if (help) *help = frmLongInputBox::HelpContextID();
        static_cast<frmLongInputBox &>(d).Text1->setText(text);
    });
}
void longCancel(QvTest::Prompts &p) { p->expectDialog(QStringLiteral("frmLongInputBox"), false); }

QStringList listed(frmMain &m) {
    QStringList out;
    for (int r = 0; r < m.flxAlts->Rows(); ++r) out << m.flxAlts->TextMatrix(r, 0);
    return out;
}

// The sample model opened for the facilitator in a window of its own.
struct SampleWindow : QvTest::SampleModelWindow {
    void open(const QString &folder) { openSample(folder); }
};

} // namespace

} // namespace alternativeswindow

// ---- tst_insertplexwindow ----
namespace insertplexwindow {

namespace {

using QvTest::rows;

// A model file for a session: Goal with X (N2: x1 N4, x2 N5) and Y (N3), the
// judgment of N4 over N5 under N2, a document of N4; participant 2 "Ann"
// with her own note and judgment of N2's cluster.
QString modelFile(const QString &name, bool withAnn) {
    const QString path = QvTest::tempModelPath(name);
    QvTest::ModelFile f(path);
    f.setNextNodeID(6);
    f.execRows("INSERT INTO NodeDefs (SOrder, NID, NodeName, Parent, StructuralAdjust, ProtectedJudgments, EnforceMode) "
               "VALUES (?, ?, ?, ?, 0, 0, 0)",
               {{2, "N2", name + " X", "N1"}, {3, "N4", "x1", "N2"}, {4, "N5", "x2", "N2"}, {5, "N3", "Y", "N1"}});
    f.execRows("INSERT INTO NodeInfo (PID, NID, Note, Lpriority, Assessed, Eigenvalue, NumMissing, JMode) VALUES (0, ?, ?, ?, -1, 2, 0, 'N')",
               {{"N2", "x note", 0.5}, {"N4", "", 0.75}, {"N5", "", 0.25}, {"N3", "", 0.5}});
    f.exec("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (0, 'N2', 'N4', 'N5', 3, 'x1 over x2')");
    f.exec("INSERT INTO Documents (NID, INFODOC, MODIFIED) VALUES ('N4', 'the x1 document', 261217.1015)");
    if (withAnn) {
        f.exec("INSERT INTO People (PID, PersonName) VALUES (2, 'Ann')");
        f.exec("UPDATE Properties SET NextPersonID = 3");
        f.exec("UPDATE MProperties SET PValue = '3' WHERE PropertyName = 'NextPersonID'");
        f.exec("INSERT INTO NodeInfo (PID, NID, Note, Lpriority) VALUES (2, 'N2', 'Ann on X', 0.6)");
        f.exec("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (2, 'N2', 'N4', 'N5', 0.5, 'Ann says')");
    }
    return path;
}

QPoint centreOf(TreeControl *tree, const QString &key) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QPoint c = tree->visualItemRect(*it).center();
        if (tree->HitTest(c.x(), c.y()).Key() == key) return c;
    }
    return QPoint();
}

// Picks the entry of the menu about to open, or presses Esc on it (empty
// caption); waits for the menu, since events may run before it opens.
void answerPopup(const QString &caption, int tries = 100) {
    QTimer::singleShot(10, qApp, [caption, tries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            if (tries > 0) answerPopup(caption, tries - 1);
            return;
        }
        if (caption.isEmpty()) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        for (QAction *a : menu->actions())
            if (a->text().section('\t', 0, 0) == caption) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
        menu->close();
    });
}

// The mouse's drag of a node of one window's tree onto a node of another's.
void dragBetween(frmMain &from, const QString &fromKey, frmMain &to, const QString &toKey) {
    const QPoint p = centreOf(from.mtv, fromKey);
    from.hierarchyCommands().TV_MouseDown(1, 1, 0, p.x(), p.y());
    from.hierarchyCommands().TV_MouseMove(1, 1, 0, p.x(), p.y());
    const QPoint at = to.mtv->viewport()->mapToGlobal(centreOf(to.mtv, toKey));
    TreeDragManager::instance().MoveTo(at);
    TreeDragManager::instance().DropAt(at);
}

} // namespace

} // namespace insertplexwindow

// ---- tst_labeleditwindow ----
namespace labeleditwindow {

namespace {

// Goal: A (A1, A2), B (B1).
void model(TreeFixture &f) {
    f.outline(R"(
        N1 1 Goal
          N2 0.5 A
            N4 0.25 A1
            N5 0.75 A2
          N3 0.5 B
            N6 1 B1)");
    f.m.model().mNextNodeID = 7;
    f.m.mtv->expandAll();
    f.m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.m));
}

// A node just inserted as the last child of parent, waiting for its name.
void pending(TreeFixture &f, const QString &parent, const QString &key, const QString &name) {
    f.node(parent, key, name, 0, true);
    f.m.mNodeBeingAdded = key;
    f.m.mNewNodeDefaultName = name;
    f.m.model().mNextNodeID = key.mid(1).toInt() + 1;
    f.m.mtv->expandAll();
}

} // namespace

} // namespace labeleditwindow

// ---- tst_modelwriteswindow ----
namespace modelwriteswindow {

namespace {

QString expectationFile(const QString &row) {
    QString name = row;
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    return QStringLiteral(QV_SOURCE_DIR "/tests/hierarchy/modelwrites/") + name + QStringLiteral(".txt");
}

// What a save stamps with the time (the participant's last change) differs
// from one run to the next; the rest of the dump is compared.
const QStringList kStamped{QStringLiteral("People")};

void select(frmMain &m, const char *key) { m.mtv->setSelectedItem(m.mtv->Nodes(QString::fromLatin1(key))); }

// A new node's name typed into the tree's open label editor and ended with
// Enter, as the user does it (which opens the next sibling for its name),
// then Escape (which gives that one up).
QLineEdit *labelEditor(frmMain &m) {
    for (QLineEdit *e : m.mtv->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible()) return e;
    qFatal("no label editor is open");
}

// A key pressed in the label editor and released on the tree, as the user does it.
void labelKey(frmMain &m, Qt::Key key) {
    QTest::keyPress(labelEditor(m), key);
    QTest::keyRelease(m.mtv, key);
}

void nameAndEnd(frmMain &m, const QString &name) {
    labelEditor(m)->setText(name);
    labelKey(m, Qt::Key_Return);
    labelKey(m, Qt::Key_Escape);
}

// A plex of one node with a document, as the clipboard of another model holds it.
void insertPlexWithDocument(frmMain &m) {
    cNodes plex;
    QVnode r;
    r.NID = QStringLiteral("N50");
    r.NodeName = QStringLiteral("Lift");
    r.ParentNID = QStringLiteral("N1");
    r.Lpriority = 0.5;
    r.PID = 0;
    plex.Add(r, r.NID);
    cJudgments judgments;
    cAltPriorities priorities;
    cInfoDocuments documents;
    QVInfoDocument d;
    d.NodeID = QStringLiteral("N50");
    d.RichText = QStringLiteral("{\\rtf1 lift}");
    documents.Add(d, d.NodeID);
    select(m, "N8");
    m.hierarchyCommands().QvcInsertCollectionOfNodesAtCurrentNode(plex, judgments, priorities, documents);
}

// The child's answers as scripted, but at the question whose text holds
// waitAt, once the command has committed a change (written), the child says
// so and waits there in the event loop (a signal then ends it).
struct WaitingAtAQuestion : Prompt::Responder {
    WaitingAtAQuestion(std::shared_ptr<Prompt::Responder> inner, QString waitAt, std::function<bool()> written)
        : inner(std::move(inner)), waitAt(std::move(waitAt)), written(std::move(written)) {}
    Prompt::Reply answer(const Prompt::Request &request, QWidget *parent) override {
        if (request.text.contains(waitAt) && written()) {
            std::fputs("asking\n", stdout);
            std::fflush(stdout);
            QEventLoop loop;
            loop.exec();   // until the signal ends the program
            qFatal("the program did not end");
        }
        return inner->answer(request, parent);
    }
    std::shared_ptr<Prompt::Responder> inner;
    QString waitAt;
    std::function<bool()> written;
};

// The session of the child that runs a command, for the rows whose command
// comes from the hosting program.
Session *gChildSession = nullptr;

// A node as a host names it: its key alone.
QVnode hostNode(const char *nid) {
    QVnode n;
    n.NID = QString::fromLatin1(nid);
    return n;
}

// The participants window open on the sample's participants, the row of
// participant pid chosen.
ParticipantsView &participantsWindow(frmMain &m, const QString &pid) {
    auto *people = new frmPeople(m.model(), groupWindowHost(m), widgetOf(&m));
    m.mFrmPeople = people;
    people->loadWindow();
    ParticipantsView &v = *people->view;
    const int col = v.colOfFieldInPeopleGrid(QStringLiteral("PID"));
    for (int r = 1; r < v.gridPeople->Rows(); ++r)
        if (v.gridPeople->TextMatrix(r, col) == pid) v.gridPeople->setRow(r);
    return v;
}

void showDataGrid(frmMain &m) {
    m.resize(1400, 900);
    m.show();
    m.tlbMain_ToolClick(QStringLiteral("ID_Go_DataGrid"));
}

// A command that wrote the file as it ran; savesItself for those that say
// they save (the restructurings).
struct Row {
    QvTest::ScriptedCommand command;
    bool savesItself = false;
    // Saves first (with its revert copy): that save may stamp the file anew,
    // so the rows are compared, not the bytes.
    bool savesFirst = false;
};

Row row(const QString &name) {
    using P = Prompt::ScriptedResponder;
    Row r;
    QvTest::ScriptedCommand &c = r.command;
    if (name == QLatin1String("insert sibling")) {
        c.run = [](frmMain &m) {
            select(m, "N8");
            m.hierarchyCommands().mnuEditInsertSibling_Click();
            nameAndEnd(m, QStringLiteral("Lift"));
        };
    } else if (name == QLatin1String("insert child")) {
        c.run = [](frmMain &m) {
            select(m, "N8");
            m.hierarchyCommands().mnuEditInsertChild_Click();
            nameAndEnd(m, QStringLiteral("Covered"));
        };
    } else if (name == QLatin1String("plex to trash")) {
        r.savesFirst = true;
        c.run = [](frmMain &m) {
            select(m, "N3");
            m.hierarchyCommands().mnuEditPlexToTrashCan_Click();
        };
    } else if (name == QLatin1String("empty trash")) {
        r.savesFirst = true;
        c.prepare = [](frmMain &m) {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("OK to delete this node"));
            select(m, "N8");
            m.hierarchyCommands().mnuEditDeleteNode_Click();
            if (!QvTest::saveModel(m)) qFatal("the deletion was not saved");
        };
        c.ask = [](P &p) { p.expectMessage(Prompt::vbYes, QStringLiteral("Remove everything from the trash")); };
        c.run = [](frmMain &m) { m.hierarchyCommands().mnuEditEmptyTrash_Click(); };
    } else if (name == QLatin1String("insert plex with document")) {
        r.savesFirst = true;
        c.run = insertPlexWithDocument;
    } else if (name == QLatin1String("roll up the node")) {
        c.run = [](frmMain &m) {
            select(m, "N2");
            m.tlbMain_ToolClick(QStringLiteral("ID_EditRollupWhat_1"), QVariant());
        };
        r.savesItself = true;
    } else if (name == QLatin1String("roll up with peers")) {
        c.run = [](frmMain &m) {
            select(m, "N3");
            m.tlbMain_ToolClick(QStringLiteral("ID_EditRollupWhat_2"), QVariant());
        };
        r.savesItself = true;
    } else if (name == QLatin1String("to incomplete hierarchy")) {
        c.ask = [](P &p) { p.expectMessage(Prompt::vbOK, QStringLiteral("WARNING: This will place the alternatives")); };
        c.run = [](frmMain &m) {
            select(m, "N1");
            m.tlbMain_ToolClick(QStringLiteral("ID_FileConvertToIncompleteHierarchy"), QVariant());
        };
        r.savesItself = true;
    } else if (name == QLatin1String("erase for all participants")) {
        c.ask = [](P &p) { p.expectMessage(Prompt::vbYes, QStringLiteral("Erase for all Active Participants as well?")); };
        c.run = [](frmMain &m) {
            bool ask = true, forAll = false;
            m.assessment()->subAssessmentErase(m.mtv->Nodes(QStringLiteral("N3")), true, ask, forAll);
        };
    } else if (name == QLatin1String("erase a node for all participants")) {
        c.ask = [](P &p) {
            p.expectMessage(Prompt::vbYes, QStringLiteral("OK to erase judgments with with respect to current node?"));
            p.expectMessage(Prompt::vbYes, QStringLiteral("Erase for all Active Participants as well?"));
        };
        c.run = [](frmMain &m) {
            select(m, "N3");
            m.tlbMain_ToolClick(QStringLiteral("ID_AssessmentEraseNode"), QVariant());
        };
    } else if (name == QLatin1String("judgments of a column removed")) {
        c.run = [](frmMain &m) { m.assessment()->subRemoveJudgmentsForColumn(QStringLiteral("N8")); };
    } else if (name == QLatin1String("data of a column removed")) {
        c.run = [](frmMain &m) { m.assessment()->subRemoveDataAndValuesFromColumn(QStringLiteral("N7")); };
    } else if (name == QLatin1String("judgments posted")) {
        c.run = [](frmMain &m) {
            Judgment &j = m.model().store().mcJudgments.Item(1);
            j.j = 5;
            j.Changed = true;
            m.model().mJdgChanged = true;
            m.assessment()->subPostJudgmentsInFlex();
        };
    } else if (name == QLatin1String("formula changed")) {
        r.savesFirst = true;
        c.run = [](frmMain &m) {
            select(m, "N5");
            m.assessment()->subFormulaType(1, true);
        };
    } else if (name == QLatin1String("model recalculated")) {
        r.savesFirst = true;
        c.ask = [](P &p) {
            p.expectMessage(Prompt::vbYes, QStringLiteral("This will recalculate the entire model"));
            p.expectMessage(Prompt::vbYes, QStringLiteral("Recalculate for all players?"));
        };
        c.run = [](frmMain &m) { m.assessment()->mnuAssessRecalculateEntireModel_Click(); };
    } else if (name == QLatin1String("to complete hierarchy")) {
        c.prepare = [](frmMain &m) {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("WARNING: This will place the alternatives"));
            select(m, "N1");
            m.tlbMain_ToolClick(QStringLiteral("ID_FileConvertToIncompleteHierarchy"), QVariant());
        };
        c.ask = [](P &p) { p.expectMessage(Prompt::vbOK, QStringLiteral("This will move the alternatives")); };
        c.run = [](frmMain &m) {
            select(m, "N1");
            m.tlbMain_ToolClick(QStringLiteral("ID_FileConvertToCompleteHierarchy"), QVariant());
        };
        r.savesItself = true;
    } else if (name == QLatin1String("data erased for all participants")) {
        r.savesFirst = true;
        c.ask = [](P &p) {
            p.expectMessage(Prompt::vbYes, QStringLiteral("Erase data for all covering objectives"));
            p.expectMessage(Prompt::vbYes, QStringLiteral("Erase for all Active Participants as well?"));
        };
        c.prepare = showDataGrid;
        c.run = [](frmMain &m) {
            m.dataGridCommands().mnuDataEditEraseWhat_Click(1);
            QCoreApplication::processEvents();   // the shown grid is filled anew as the user's event loop runs
        };
    } else if (name == QLatin1String("alternative deleted")) {
        r.savesFirst = true;
        c.ask = [](P &p) { p.expectMessage(Prompt::vbOK, QStringLiteral("Do you really want to delete this Alternative")); };
        c.prepare = showDataGrid;
        c.run = [](frmMain &m) {
            m.flxData->Select(3, m.model().mposAlts);
            m.dataGridCommands().mnuDataEditDeleteAlternative_Click(false);
        };
    } else if (name == QLatin1String("grid column deleted")) {
        r.savesFirst = true;
        c.prepare = [](frmMain &m) {
            showDataGrid(m);
            QvTest::Prompts p;
            p->expectInput(QStringLiteral("Notes"), QStringLiteral("Enter Column Heading"));
            m.dataGridCommands().subAddUDColumn();
            if (!QvTest::saveModel(m)) qFatal("the new column was not saved");
        };
        c.ask = [](P &p) { p.expectMessage(Prompt::vbOK, QStringLiteral("OK to delete field Notes")); };
        c.run = [](frmMain &m) {
            m.flxData->Select(2, m.model().mposCosts + 1);
            m.dataGridCommands().subDeleteUDColumn();
        };
    } else if (name == QLatin1String("user keys field added")) {
        c.prepare = showDataGrid;
        c.run = [](frmMain &m) { m.dataGridCommands().subInsertDataGridColumn(1, 0, QString()); };
    } else if (name == QLatin1String("cell cleared")) {
        c.ask = [](P &p) { p.expectMessage(Prompt::vbYes, QStringLiteral("Do you want to allow data entry for combined now?")); };
        c.prepare = showDataGrid;
        c.run = [](frmMain &m) {
            int key = Qt::Key_Delete;
            for (int col = 0; col < m.flxData->Cols(); ++col)
                if (m.flxData->TextMatrix(0, col).contains(QStringLiteral("Floor space"))) m.flxData->Select(2, col);
            m.dataGridCommands().flxData_KeyDown(key, 0);
        };
    } else if (name == QLatin1String("mode enforced")) {
        c.ask = [](P &p) {
            p.expectDialog(QStringLiteral("frmSetCompareMode"), true, [](QDialog &d) {
                auto &dlg = static_cast<frmSetCompareMode &>(d);
                dlg.optMode[2]->click();
                if (!dlg.chkEnforceMode->isChecked()) dlg.chkEnforceMode->click();
            });
        };
        c.run = [](frmMain &m) {
            select(m, "N3");
            m.assessment()->mnuAssessmentSetMode_Click();
        };
    } else if (name == QLatin1String("cluster without judgments calculated")) {
        c.run = [](frmMain &m) { m.model().CalculateForCluster(QStringLiteral("N6")); };
    } else if (name == QLatin1String("plex from another session")) {
        r.savesFirst = true;
        c.run = [](frmMain &m) {
            // The sample again as the other session's model, whose participants match.
            const QString other = QvTest::freshFolder(QStringLiteral("writes-other-session")) + QStringLiteral("/Other.ahp");
            QvTest::buildSampleModel(other);
            auto source = std::make_shared<db::Connection>(db::Connection::fileConnectionString(other));
            source->setHoldsLock(false);
            source->Open();
            m.model().mPlexSourceConnection = source;
            cNodes plex;
            QVnode r;
            r.NID = QStringLiteral("N3");
            r.NodeName = QStringLiteral("Facilities");
            r.ParentNID = QStringLiteral("N1");
            r.PID = 0;
            plex.Add(r, r.NID);
            for (const char *k : {"N7", "N8"}) {
                QVnode c;
                c.NID = QString::fromLatin1(k);
                c.NodeName = QString::fromLatin1(k) == QLatin1String("N7") ? QStringLiteral("Floor space") : QStringLiteral("Parking");
                c.ParentNID = QStringLiteral("N3");
                c.PID = 0;
                plex.Add(c, c.NID);
            }
            cJudgments judgments;
            cAltPriorities priorities;
            cInfoDocuments documents;
            select(m, "N4");
            m.hierarchyCommands().QvcInsertCollectionOfNodesBelowCurrentNode(plex, judgments, priorities, documents);
            m.model().mPlexSourceConnection.reset();
        };
    } else if (name == QLatin1String("compress")) {
        // Rows of an alternative the model no longer has, saved: the compress
        // takes them out of the file, which it writes itself.
        c.prepare = [](frmMain &m) {
            m.model().mAdoCn->Execute(QStringLiteral("INSERT INTO AltsPrty (PID, AID, WRT, Lpriority) VALUES (0, 'A77', 'N7', 0.5)"));
            m.model().mAdoCn->Execute(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (2, 'A77', 'N7', '12')"));
            if (!QvTest::saveModel(m)) qFatal("the rows were not saved");
        };
        c.run = [](frmMain &m) { ModelCopiesOver::mnuFileCompress(m); };
        r.savesItself = true;
    } else if (name == QLatin1String("sort by name")) {
        c.run = [](frmMain &m) {
            select(m, "N1");
            m.hierarchyCommands().mnuEditSortClusterByName_Click();
        };
    } else if (name == QLatin1String("combine")) {
        c.ask = [](P &p) {
            p.expectDialog(QStringLiteral("MBform"), true, [](QDialog &d) { static_cast<MBform &>(d).cmd[1]->click(); });
            p.expectMessage(Prompt::vbNo, QStringLiteral("Weight judgments by participant priorities?"));
        };
        c.run = [](frmMain &m) { m.mGroup->mnuEditCombineWhat_Click(1); };
    } else if (name == QLatin1String("extract for all participants")) {
        c.ask = [](P &p) {
            p.expectMessage(Prompt::vbYes, QStringLiteral("Extract selected alternatives?"));
            p.expectMessage(Prompt::vbYes, QStringLiteral("Extract for all Participants?"));
        };
        c.prepare = showDataGrid;
        c.run = [](frmMain &m) {
            for (int row = 2; row <= m.model().mcAltsGlobal.Count() + 1; ++row)
                m.flxData->setCell(flexcpChecked, row, m.model().mposAlts, int(row <= 3 ? flexChecked : flexUnchecked));
            m.dataGridCommands().mnuDataEditExtractToHierarchy_Click();
        };
    } else if (name == QLatin1String("host writes a document")) {
        c.run = [](frmMain &) { gChildSession->StoreInfoDoc(QStringLiteral("N2"), QStringLiteral("{\\rtf1 from the host}")); };
    } else if (name == QLatin1String("host adds a participant")) {
        c.run = [](frmMain &) { gChildSession->AddPeople({QStringLiteral("Eve")}); };
    } else if (name == QLatin1String("host copies a plex")) {
        c.run = [](frmMain &) { gChildSession->CopyPlexAsChild(hostNode("N5"), hostNode("N3")); };
    } else if (name == QLatin1String("host moves a plex")) {
        c.run = [](frmMain &) { gChildSession->MovePlexAsChild(hostNode("N5"), hostNode("N3")); };
    } else if (name == QLatin1String("host extracts the alternatives")) {
        c.run = [](frmMain &) { gChildSession->ExtractSelectedAlternatives(true); };
    } else if (name == QLatin1String("host sets a formula")) {
        c.run = [](frmMain &) {
            QVformula f;
            f.WRT = QStringLiteral("N5");
            f.FType = QStringLiteral("DIRECT");
            gChildSession->setModelFormula(f);
        };
    } else if (name == QLatin1String("host makes a ratings formula")) {
        c.run = [](frmMain &) { gChildSession->MakeDataFormulaRatings(QStringLiteral("N5")); };
    } else if (name == QLatin1String("ratings close")) {
        // An intensity typed on the ratings tab, then the tab's Close, which
        // saves the changed formula and combines the participants' data.
        c.ask = [](P &p) {
            p.expectMessage(Prompt::vbNo, QStringLiteral("Weight judgments by participant priorities?"));
            // The changed scale's alternatives are extracted again, for everyone.
            p.expectMessage(Prompt::vbYes, QStringLiteral("Extract selected alternatives?"));
            p.expectMessage(Prompt::vbYes, QStringLiteral("Extract for all Participants?"));
        };
        c.run = [](frmMain &m) {
            m.ShowHideAllTabs(true);
            select(m, "N6");
            m.Tab1->setCurrTab(10);
            FlexGrid *g = m.ratingsView()->flxRatings;
            g->Select(5, 1);
            g->EditCell();
            g->setEditText(QStringLiteral("Superb"));
            if (!g->FinishEditing(true)) qFatal("the intensity was not taken");
            g->Select(5, 2);
            g->EditCell();
            g->setEditText(QStringLiteral("1"));
            if (!g->FinishEditing(true)) qFatal("the intensity's value was not taken");
            m.assessment()->cmdRatingsTabExit_Click();
        };
    } else if (name == QLatin1String("ratings close, the tab open")) {
        // The same, the tab opened and the intensity typed before the command: the Close alone.
        c.prepare = [](frmMain &m) {
            m.ShowHideAllTabs(true);
            select(m, "N6");
            m.Tab1->setCurrTab(10);
            FlexGrid *g = m.ratingsView()->flxRatings;
            g->Select(5, 1);
            g->EditCell();
            g->setEditText(QStringLiteral("Superb"));
            if (!g->FinishEditing(true)) qFatal("the intensity was not taken");
            g->Select(5, 2);
            g->EditCell();
            g->setEditText(QStringLiteral("1"));
            if (!g->FinishEditing(true)) qFatal("the intensity's value was not taken");
        };
        c.ask = row(QStringLiteral("ratings close")).command.ask;
        c.run = [](frmMain &m) { m.assessment()->cmdRatingsTabExit_Click(); };
    } else if (name == QLatin1String("participants added")) {
        c.ask = [](P &p) { p.expectInput(QStringLiteral("2"), QStringLiteral("Enter number of Participants to add")); };
        c.run = [](frmMain &m) { participantsWindow(m, QStringLiteral("2")).mnuEditAddNPeople_Click(); };
    } else if (name == QLatin1String("participant removed")) {
        c.ask = [](P &p) { p.expectMessage(Prompt::vbYes, QStringLiteral("OK to delete ")); };
        c.run = [](frmMain &m) { participantsWindow(m, QStringLiteral("3")).mnuEditDeletePeople_Click(); };
    } else {
        qFatal("no such command");
    }
    return r;
}

// Commands met only by the kill after them: what each writes is the
// session's working copy, compared as the child saw it.
const QStringList &killedOnlyRowNames() {
    static const QStringList names{QStringLiteral("sort by name"),
                                   QStringLiteral("combine"),
                                   QStringLiteral("extract for all participants"),
                                   QStringLiteral("host writes a document"),
                                   QStringLiteral("host adds a participant"),
                                   QStringLiteral("ratings close"),
                                   QStringLiteral("participants added"),
                                   QStringLiteral("participant removed")};
    return names;
}

const QStringList &rowNames() {
    static const QStringList names{QStringLiteral("insert sibling"),
                                   QStringLiteral("insert child"),
                                   QStringLiteral("plex to trash"),
                                   QStringLiteral("empty trash"),
                                   QStringLiteral("insert plex with document"),
                                   QStringLiteral("roll up the node"),
                                   QStringLiteral("roll up with peers"),
                                   QStringLiteral("to incomplete hierarchy"),
                                   QStringLiteral("erase for all participants"),
                                   QStringLiteral("judgments of a column removed"),
                                   QStringLiteral("data of a column removed"),
                                   QStringLiteral("judgments posted"),
                                   QStringLiteral("formula changed"),
                                   QStringLiteral("model recalculated"),
                                   QStringLiteral("to complete hierarchy"),
                                   QStringLiteral("data erased for all participants"),
                                   QStringLiteral("alternative deleted"),
                                   QStringLiteral("grid column deleted"),
                                   QStringLiteral("user keys field added"),
                                   QStringLiteral("cell cleared"),
                                   QStringLiteral("mode enforced"),
                                   QStringLiteral("cluster without judgments calculated"),
                                   QStringLiteral("plex from another session"),
                                   QStringLiteral("compress")};
    return names;
}

void commandRows() {
    QTest::addColumn<QString>("name");
    for (const QString &n : rowNames()) QTest::newRow(qPrintable(n)) << n;
}

struct Window : QvTest::SampleModelWindow {
    // The sample built at file, or the model there when built is set.
    explicit Window(const QString &file, bool built = false) {
        if (built) path = file;
        openSample(QString(), file);
        if (!m.model().mAdoCn || !m.model().mFacilitator) qFatal("the sample model did not open");
        // Shown, so that the tree's label editor opens as the user sees it.
        m.mtv->expandAll();
        m.show();
        if (!QTest::qWaitForWindowExposed(&m)) qFatal("the window was not shown");
    }
    // The rows of the model's database as the session sees them.
    QStringList rows() { return QvTest::everyRow(*m.model().mAdoCn); }
};

QString folderFor(const QString &test, const QString &row) {
    QString name = test + QLatin1Char('-') + row;
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    return QvTest::freshFolder(name);
}

// The participants a model file holds, one "PID name" line each, in order:
// the dumps leave their table out for its time stamps.
QStringList participantsIn(const QString &path) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), path, QStringLiteral("SELECT PID, PersonName FROM People ORDER BY PID")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return {QStringLiteral("(no participants read)")};
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool writingExpectations() { return qEnvironmentVariableIntValue("QV_WRITE_EXPECTATIONS") == 1; }

} // namespace

} // namespace modelwriteswindow

// ---- tst_orgviewwindow ----
namespace orgviewwindow {

namespace {

// Goal N1 (assessed) with N2 "Cost" (assessed, covering) and N23 "Quality"
// (not assessed) over N5 "Speed" (no state record); alternatives X, Y, Z.
void smallModel(TreeFixture &f) {
    f.node(QString(), "N1", "Goal", 1, true);
    f.node("N1", "N2", "Cost", 0.5, true);
    f.node("N1", "N23", "Quality", 0.5, false);
    f.node("N23", "N5", "Speed", -1);
    f.alt("A1", "X");
    f.alt("A2", "Y");
    f.alt("A3", "Z");
}

} // namespace

} // namespace orgviewwindow

// ---- tst_trashwindow ----
namespace trashwindow {

namespace {

using trashplex::costPlex;
using QvTest::childKeys;

} // namespace

} // namespace trashwindow

class tst_HierarchyWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The chart's fonts, before the test of the chart's commands.
    void init() {
        if (qstrcmp(QTest::currentTestFunction(), "openedByTheMainWindowsCommands") == 0) {
            Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("HVFontSize"), QStringLiteral("12"));
            Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("HVFontName"), QStringLiteral("Tahoma"));
        }
    }
    // The drag flag put back, after the test of the drop between sessions.
    void cleanup() {
        if (qstrcmp(QTest::currentTestFunction(), "dropBetweenTwoSessions") == 0) frmMain::gTreeDragStarted = false;
    }

    // ---- tst_addnodeswindow ----
    // The insert and edit commands reached through the main window's tools: each
    // tool's key reaches its handler once, and the insert child tool adds the
    // node.
    void commandRows_data() {
        using namespace addnodeswindow;
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("handler");
        QTest::newRow("insert child") << "ID_EditInsertChild" << "mnuEditInsertChild_Click";
        QTest::newRow("insert sibling") << "ID_EditIsertSibling" << "mnuEditInsertSibling_Click";
        QTest::newRow("paste") << "ID_EditPasteChildrenFromClipboard" << "mnuEditPasteChildrenFromClipboard_Click";
        QTest::newRow("delete") << "ID_EditDeleteNode" << "mnuEditDeleteNode_Click";
        QTest::newRow("copy to trash") << "ID_EditPlexToTrashCan" << "mnuEditPlexToTrashCan_Click";
        QTest::newRow("find") << "ID_EditFind" << "mnuEditFind_Click";
        QTest::newRow("empty trash") << "ID_EditEmptyTrash" << "mnuEditEmptyTrash_Click";
        QTest::newRow("sort by name") << "ID_EditSortClusterByName" << "mnuEditSortClusterByName_Click";
        QTest::newRow("sort by priority") << "ID_EditSortClusterByPriority" << "mnuEditSortClusterByPriority";
    }
    void commandRows() {
        using namespace addnodeswindow;
        QFETCH(QString, key);
        QFETCH(QString, handler);
        TreeFixture f;
        twoChildren(f);
        gReached.clear();
        frmMain::gCommandHook = &record;
        f.m.tlbMain_ToolClick(key, QVariant());
        frmMain::gCommandHook = nullptr;
        QCOMPARE(gReached, QStringList{handler});
    }

    void insertCommandRuns() {
        using namespace addnodeswindow;
        TreeFixture f;
        twoChildren(f);
        f.select("N3");
        f.m.tlbMain_ToolClick(QStringLiteral("ID_EditInsertChild"), QVariant());
        QCOMPARE(childKeys(f, "N3"), QStringList{"N4"});
        QCOMPARE(f.m.mNodeBeingAdded, QString("N4"));
    }

    // ---- tst_alternativeswindow ----
    // The alternatives in the main window itself: the list's keys, mouse and
    // menu and the tools of the alternatives' family, the list's ideal-alternative
    // rule with the pros and cons pane, a rename from the data grid, and on the
    // sample model an insert, inactivation and rename saved and read back.
    void idealAlternativeHiddenFromTheList() {
        using namespace alternativeswindow;
        TreeFixture f;
        model(f);
        f.alt("A0", "IDEAL");
        f.alt("A1", "Alpha");
        f.alt("A2", "Beta");
        f.m.model().mHideIdealAlternative = true;
        f.m.model().mNextAltID = 3;
        f.m.altsList().subSetAltFlxText();
        QCOMPARE(listed(f.m).mid(0, 2), (QStringList{"Alpha", "Beta"}));
        // A new active alternative shows after the last listed one.
        QString name = "Gamma", aid;
        f.m.hierarchyCommands().subAddAltGlobalAndMakeActive(name, aid, true, false);
        QCOMPARE(f.m.flxAlts->TextMatrix(2, 0), QString("Gamma"));
        // Row 0 is the alternative at position 2.
        QvTest::Prompts p;
        longAnswer(p, "First");
        f.m.flxAlts->setRow(0);
        f.m.hierarchyCommands().mnuEditAltName_Click(QString());
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.model().mcAltsGlobal.Item("A1").AltName, QString("First"));
        QCOMPARE(f.m.model().mcAltsGlobal.Item("A0").AltName, QString("IDEAL"));
        // The pros/cons number of a row is the alternative the row shows: the hidden ideal takes none.
        f.m.flxAlts->setFocus();
        f.m.altsList().flxAlts_EnterCell();
        QCOMPARE(StructuringPanes::of(f.m.model())->gCurrentAltNum, 1);
        f.m.flxAlts->setRow(1);
        f.m.altsList().flxAlts_EnterCell();
        QCOMPARE(StructuringPanes::of(f.m.model())->gCurrentAltNum, 2);
        // Removing list row 1 (position 3) takes out its row.
        f.m.hierarchyCommands().subActiveAlternativeDelete("A2");
        QCOMPARE(QvTest::activeAlternatives(f.m), (QStringList{"A0", "A1", "A3"}));
        QCOMPARE(f.m.flxAlts->TextMatrix(1, 0), QString("Gamma"));
    }

    void renameFromTheDataGrid() {
        using namespace alternativeswindow;
        TreeFixture f;
        model(f, 2);
        f.m.altsList().subSetAltFlxText();
        FlexGrid grid(&f.m);
        f.m.flxData = &grid;
        // Rows 0 and 1 are headings, then one row per global alternative.
        grid.setRows(4);
        grid.setCols(f.m.model().mposAlts + 1);
        grid.setTextMatrix(2, 0, "A1");
        grid.setTextMatrix(3, 0, "A2");
        grid.setTextMatrix(2, f.m.model().mposAlts, "Alpha");
        grid.setTextMatrix(3, f.m.model().mposAlts, "Beta");
        {
            // A heading row moves to the first alternative.
            QvTest::Prompts p;
            int help = 0;
            longAnswer(p, "First", &help);
            grid.setRow(1);
            f.m.tlbMain_ToolClick(QStringLiteral("ID_DataEditAlternative"));
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(help, 850);
        }
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(f.m.model().mcAltsGlobal.Item("A1").AltName, QString("First"));
        QCOMPARE(grid.TextMatrix(2, f.m.model().mposAlts), QString("First"));
        QCOMPARE(f.m.flxAlts->TextMatrix(0, 0), QString("First"));   // the list is refilled
        f.m.flxData = nullptr;
    }

    void listKeysAndCommandFamily() {
        using namespace alternativeswindow;
        TreeFixture f;
        model(f, 2);
        f.m.altsList().subSetAltFlxText();
        f.m.flxAlts->setRow(0);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "Cannot inactivate when there are only two active alternatives");
            QTest::keyClick(f.m.flxAlts, Qt::Key_Delete);
            longCancel(p);
            QTest::keyClick(f.m.flxAlts, Qt::Key_F2);
            longCancel(p);
            f.m.tlbMain_ToolClick(QStringLiteral("ID_EditalternativeX_3"));
            QV_VERIFY_PROMPTS(p);
        }
        f.m.hierarchyCommands().mnuEditAlternativeX_Click(5);   // nothing, no prompt
        // The switch between the alternatives and the children.
        f.m.hierarchyCommands().mnuEditAlternativeX_Click(6);
        QCOMPARE(f.m.model().mShowAlternativesOrChildren, 2);
        f.m.hierarchyCommands().mnuEditAlternativeX_Click(6);
        QCOMPARE(f.m.model().mShowAlternativesOrChildren, 1);
    }

    void listMouse() {
        using namespace alternativeswindow;
        TreeFixture f;
        model(f, 2);
        f.m.altsList().subSetAltFlxText();
        f.m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.m));
        Tool info = f.tool("ID_Editinformation");
        const QPoint row1 = f.m.flxAlts->CellRect(1, 0).center();
        // While the hourglass shows nothing happens.
        f.m.flxAlts->setRow(0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QTest::mousePress(f.m.flxAlts->viewport(), Qt::RightButton, {}, row1);
        QApplication::restoreOverrideCursor();
        QTest::mouseRelease(f.m.flxAlts->viewport(), Qt::RightButton, {}, row1);
        QCOMPARE(f.m.flxAlts->Row(), 0);
        // A participant's right click only moves to the row.
        f.m.model().mFacilitator = false;
        QTest::mouseClick(f.m.flxAlts->viewport(), Qt::RightButton, {}, row1);
        QCOMPARE(f.m.flxAlts->Row(), 1);
        // The facilitator's opens the alternative menu, with the information entry while it is open.
        f.m.model().mFacilitator = true;
        f.m.flxAlts->setRow(0);
        bool sawMenu = false, flagged = false, infoShown = false;
        QTimer::singleShot(50, &f.m, [&] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                sawMenu = true;
                flagged = f.m.altsList().mAltsPopupOpen;
                infoShown = info.Visible();
                popup->close();
            }
        });
        QTest::mouseClick(f.m.flxAlts->viewport(), Qt::RightButton, {}, row1);
        QVERIFY(sawMenu && flagged && infoShown);
        QVERIFY(!f.m.altsList().mAltsPopupOpen);
        QVERIFY(!info.Visible() && !info.Enabled());
        QCOMPARE(f.m.flxAlts->Row(), 1);
    }

    void addInactivateRenameSavedAndReadBack() {
        using namespace alternativeswindow;
        SampleWindow w;
        w.open("altsave");
        frmMain &m = w.m;
        QVERIFY(m.model().mAdoCn && m.model().mFacilitator);
        QCOMPARE(m.model().mcAltsActive.Count(), 5);
        m.Tab1->setCurrTab(0);
        // Insert through the family's command 1.
        {
            QvTest::Prompts p;
            int help = 0;
            longAnswer(p, "Harbour site", &help);
            m.hierarchyCommands().mnuEditAlternativeX_Click(1);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(help, 200);
        }
        QCOMPARE(m.model().mcAltsActive.Count(), 6);
        QCOMPARE(m.model().mcAltsActive.Item(6), QString("A6"));
        // Inactivate list row 0; Cancel first changes nothing and takes no copy.
        const int copies = m.model().mcBackups.Count();
        m.flxAlts->setRow(0);
        const QString first = m.model().mcAltsActive.Item(1);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbCancel, "OK to inactivate this Alternative?");
            m.hierarchyCommands().mnuEditAlternativeX_Click(2);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(m.model().mcAltsActive.Count(), 6);
            QCOMPARE(m.model().mcBackups.Count(), copies);
        }
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "OK to inactivate this Alternative?");
            m.hierarchyCommands().mnuEditAlternativeX_Click(2);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(m.model().mcBackups.Count(), copies + 1);
        QCOMPARE(m.model().mcBackups.Item(copies + 1).Description, QString("Before inactivating alternative"));
        QVERIFY(!QvTest::activeAlternatives(m).contains(first));
        QVERIFY(m.model().mEditsNotInWorkingCopy);
        // Rename the new alternative, now on the last row.
        m.flxAlts->setRow(4);
        {
            QvTest::Prompts p;
            longAnswer(p, "Harbour front");
            m.hierarchyCommands().mnuEditAlternativeX_Click(3);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(m.model().mcAltsGlobal.Item("A6").AltName, QString("Harbour front"));
        m.model().subFileSave();
        QVERIFY(!m.model().mEditsNotInWorkingCopy);

        SampleWindow again;
        again.path = w.path;
        m.model().mAdoCn->Close();
        again.open("altsave");
        QCOMPARE(QvTest::activeAlternatives(again.m), QvTest::activeAlternatives(m));
        QCOMPARE(again.m.model().mcAltsGlobal.Count(), 6);
        QCOMPARE(again.m.model().mcAltsGlobal.Item("A6").AltName, QString("Harbour front"));
        QCOMPARE(again.m.model().mNextAltID, 7);
    }

    // ---- tst_insertplexwindow ----
    // Two sessions of one process: a node of one window's tree dropped on the
    // other's through the drag manager and the menu between models, copied by the
    // Application, saved and read back with the participants both models share;
    // and Esc on that menu, right after an earlier Replace, changes nothing.
    // Two sessions of one process: the drop goes through the drag manager, the
    // source window's menu, the session's event and the Application's answer.
    void dropBetweenTwoSessions() {
        using namespace insertplexwindow;
        QvTest::Prompts p;
        const QString mine = modelFile("source", true), theirs = modelFile("target", true);
        Application app;
        QList<SessionPtr> opened;
        QSignalSpy raised(&app, &Application::SessionTVDragDropFromAnotherSession);
        for (const QString &path : {mine, theirs}) {
            SessionPtr s = app.CreateSession();
            s->setInvisible(true);   // opened as the facilitator, without the login
            app.OpenSessionWithExistingModel(s, path);
            QVERIFY(s);
            opened << s;
        }
        frmMain &a = *opened[0]->FormMain(), &b = *opened[1]->FormMain();
        int left = 0;
        for (const SessionPtr &s : opened) s->setInvisible(false);
        for (frmMain *w : {&a, &b}) {
            w->resize(700, 500);
            w->move(left, 0);
            left += 800;
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            w->mtv->expandAll();
        }

        // Esc on the menu right after an earlier Replace: nothing is raised or copied.
        frmMain::gDragDropBetweenModelsChoice = "REPLACE";
        const int before = b.mtv->NodeCount();
        answerPopup(QString());
        dragBetween(a, "N2", b, "N1");
        QCOMPARE(raised.count(), 0);
        QCOMPARE(b.mtv->NodeCount(), before);
        QCOMPARE(QvTest::childNames(b, "N1"), (QStringList{"target X", "Y"}));

        // A trash node of the other model is refused.
        a.hierarchyCommands().QVCDeleteNode("N3", "N1", "Y");
        a.mFrmTC->move(1600, 0);
        a.mFrmTC->show();
        QVERIFY(QTest::qWaitForWindowExposed(a.mFrmTC));
        {
            TreeControl *trash = a.mtvTrash;
            const QPoint pt = centreOf(trash, "N3");
            QTest::mousePress(trash->viewport(), Qt::LeftButton, {}, pt);
            QTest::mouseMove(trash->viewport(), pt + QPoint(0, 1));
            p->expectMessage(Prompt::vbOK, "Nodes from trash can can be dragged only to the trash can's model");
            const QPoint at = b.mtv->viewport()->mapToGlobal(centreOf(b.mtv, "N3"));
            TreeDragManager::instance().MoveTo(at);
            TreeDragManager::instance().DropAt(at);
            QV_VERIFY_PROMPTS(p);
            a.mFrmTC->hide();
        }

        // Copy below the target's node; the target showed Ann and shows the facilitator afterwards.
        QVariant ann = 2.0;
        b.model().subChangePerson(ann);
        QCOMPARE(opened[1]->mModelPID, 2);
        answerPopup("&Copy plex below selected node");
        dragBetween(a, "N2", b, "N3");
        QCOMPARE(b.model().mPID, 0.0f);
        QCOMPARE(opened[1]->mModelPID, 0);
        QCOMPARE(raised.count(), 1);
        QCOMPARE(raised.at(0).at(0).value<qint16>(), opened[1]->SessionID());
        QCOMPARE(raised.at(0).at(1).toString(), QString("COPY"));
        QCOMPARE(QvTest::childNames(b, "N3"), QStringList{"source X"});
        const QString root = b.mtv->Nodes("N3").Child().Key();
        QCOMPARE(root, QString("N6"));
        QCOMPARE(QvTest::childNames(b, root), (QStringList{"x1", "x2"}));
        QVERIFY(b.model().mcBackups.Item(b.model().mcBackups.Count()).Description == QString("Before Inserting Collection Of Nodes"));
        QCOMPARE(rows(*b.model().mAdoCn, "SELECT INFODOC, MODIFIED FROM Documents WHERE NID = 'N7'"), QStringList{"the x1 document|261217.1015"});
        b.model().subFileSave();
        QVERIFY(!b.model().mEditsNotInWorkingCopy);
        QCOMPARE(frmMain::gDragDropBetweenModelsChoice, QString());

        // The saved target holds the plex, the facilitator's judgment and note, and Ann's.
        {
            db::Connection &cn = *b.model().mAdoCn;
            QCOMPARE(rows(cn, "SELECT NodeName, Parent FROM NodeDefs WHERE NID IN ('N6', 'N7', 'N8') ORDER BY NID"),
                     (QStringList{"source X|N3", "x1|N6", "x2|N6"}));
            QCOMPARE(rows(cn, "SELECT PID, N1, N2, J, Note FROM Judgments WHERE WRT = 'N6' ORDER BY PID"),
                     (QStringList{"0|N7|N8|3|x1 over x2", "2|N7|N8|0.5|Ann says"}));
            QCOMPARE(rows(cn, "SELECT PID, Note FROM NodeInfo WHERE NID = 'N6' ORDER BY PID"),
                     (QStringList{"0|x note", "2|Ann on X"}));
        }

        // Replace the target's node with the source's plex.
        b.mtv->expandAll();
        answerPopup("&Replace selected node with plex");
        dragBetween(a, "N4", b, "N2");
        QCOMPARE(raised.count(), 2);
        QCOMPARE(QvTest::childNames(b, "N1"), (QStringList{"x1", "Y"}));
        QVERIFY(b.mtvTrash->Nodes().Exists("N2"));
        for (const SessionPtr &s : opened) s->FormMain()->model().DeleteBackupFolder();
        for (const SessionPtr &s : opened) s->FormMain()->model().changes().setUnsavedByHand(false);
        QV_VERIFY_PROMPTS(p);
    }

    // ---- tst_labeleditwindow ----
    // A command of the main window's tools while a new node waits for its name
    // in the window's tree: the entry ends first, and the command does not run.
    void commandsWaitForTheName() {
        using namespace labeleditwindow;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "The node entry mode is being terminated.");
        TreeFixture f;
        model(f);
        f.alt("A1", "X");
        f.alt("A2", "Y");
        f.m.flxAlts->setRows(2);
        f.m.flxAlts->setRow(0);
        pending(f, "N3", "N7", "2nd");
        f.m.tlbMain_ToolClick(QStringLiteral("ID_EditalternativeX_3"));   // no rename dialog
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.model().mcAltsGlobal.Item("A1").AltName, QString("X"));
    }

    // ---- tst_moveplexwindow ----
    // A plex moved or a cluster sorted while the main window shows its data
    // grid's tab: the grid is drawn anew once the command is done.
    // On the data grid's tab a cluster sorted or a plex moved is drawn in
    // the grid by the grid's follower once the command is done, not while it
    // runs.
    void onTheDataTabTheGridIsDrawnAfterTheCommand_data() {
        QTest::addColumn<bool>("sort");
        QTest::newRow("sort by priority") << true;
        QTest::newRow("move as a child") << false;
    }
    void onTheDataTabTheGridIsDrawnAfterTheCommand() {
        QFETCH(bool, sort);
        TreeFixture f;
        f.branchesAB();
        for (const char *leaf : {"N4", "N5", "N6"}) f.formula(leaf, "3");
        f.m.model().mFacilitator = true;
        f.m.mEnteringDataGrid = true;
        f.m.dataGridCommands().subSwitchInAltDataGrid();
        f.m.show();
        f.m.Tab1->setCurrTab(8);
        QCoreApplication::processEvents();
        FlexGrid &g = *f.m.flxData;
        QVERIFY(g.Rows() > 1 && g.Cols() > 1);
        const int r = 1, c = g.Cols() - 1;
        const QString mark = QStringLiteral("not filled since");
        g.setTextMatrix(r, c, mark);
        f.m.model().store().mcNodeinfo.Item("N5").Lpriority = 0.7;
        f.m.model().store().mcNodeinfo.Item("N4").Lpriority = 0.3;
        {
            ModelChanges::Command command(f.m.model().changes());
            if (sort) {
                f.m.hierarchyCommands().mnuEditSortClusterByPriority(f.tn("N2"));
                QCOMPARE(QvTest::childNames(f.m, "N2"), QStringList({"A2", "A1"}));
            } else {
                frmMain::gTreeDragStarted = true;
                f.m.hierarchyCommands().QVCMoveCopyNodeOrPlexOrDescentants(f.tn("N6"), f.tn("N2"), 1);
                frmMain::gTreeDragStarted = false;
                QCOMPARE(QvTest::childNames(f.m, "N2"), QStringList({"B1", "A1", "A2"}));
            }
            QCoreApplication::processEvents();
            QCOMPARE(g.TextMatrix(r, c), mark);   // nothing drawn while the command runs
            QVERIFY(!f.m.model().mFlxDataUpToDate);
        }
        QVERIFY(g.TextMatrix(r, c) != mark);
        QVERIFY(f.m.model().mFlxDataUpToDate);
    }

    // ---- tst_modelwriteswindow ----
    // The commands of the hierarchy, the assessment and the data grid that write
    // other participants' rows (and documents, the trash can's tables, a field of
    // the alternatives) as they run: the model file changes only when the model
    // is saved, and the save leaves the rows the command used to write straight
    // into the file; an insert given up leaves nothing behind. All of them in a
    // real main window on the sample, as the user runs them (its tools, keys and
    // tabs). A roll-up that removes the rows of the nodes it removes, and a save
    // that removes every row naming a node or alternative the model does not
    // hold, on the model opened with no window, are tst_modelwrites.
    //
    // The expected changes of each command and its save are kept beside this file
    // (modelwrites/<row>.txt, "- " a line of the file's dump that went, "+ " one
    // that came); they were taken from the commands as they wrote the file
    // straight, with the rows the mends take away left out. QV_WRITE_EXPECTATIONS=1
    // writes them anew.
    // Insert Sibling and Insert Child, the new node's name not typed: the
    // other participants' rows are as they were, in the session and in the
    // file, and so are the model's records; closing without saving leaves
    // the file as it was.
    void anInsertGivenUpLeavesNothing_data() {
        using namespace modelwriteswindow;
        QTest::addColumn<bool>("child");
        QTest::addColumn<QString>("at");
        QTest::newRow("sibling of Parking") << false << "N8";
        QTest::newRow("child of Location") << true << "N2";
        QTest::newRow("child of Parking, a cluster of one") << true << "N8";
    }
    void anInsertGivenUpLeavesNothing() {
        using namespace modelwriteswindow;
        QFETCH(bool, child);
        QFETCH(QString, at);
        const QString file = folderFor(QStringLiteral("given-up"), QString::fromLatin1(QTest::currentDataTag())) + "/Sample.ahp";
        Window w(file);
        frmMain &m = w.m;
        const QByteArray hash = QvTest::fileHash(file);
        const QStringList rows = w.rows();
        const int defs = m.model().mcNodeDefs.Count(), infos = m.model().mcNodeinfo.Count();
        QStringList priorities;
        for (const NodeInfo &r : m.model().mcNodeinfo) priorities << r.NID + QLatin1Char(' ') + QString::number(r.Lpriority);

        m.mtv->setSelectedItem(m.mtv->Nodes(at));
        if (child) m.hierarchyCommands().mnuEditInsertChild_Click();
        else m.hierarchyCommands().mnuEditInsertSibling_Click();
        const QString added = m.mNodeBeingAdded;
        QVERIFY(!added.isEmpty());
        QVERIFY(m.model().mcNodeDefs.Exists(added));
        labelKey(m, Qt::Key_Escape);

        QVERIFY(m.mNodeBeingAdded.isEmpty());
        QVERIFY(!m.mtv->Nodes().Exists(added));
        QCOMPARE(m.model().mcNodeDefs.Count(), defs);
        QCOMPARE(m.model().mcNodeinfo.Count(), infos);
        QStringList after;
        for (const NodeInfo &r : m.model().mcNodeinfo) after << r.NID + QLatin1Char(' ') + QString::number(r.Lpriority);
        QCOMPARE(after, priorities);
        QCOMPARE(w.rows(), rows);

        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to"));
            FileCommandsOver::mnuFileClose_Click(m);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(QvTest::fileHash(file), hash);
    }

    // Each command that wrote rows straight into the file: nothing is written
    // before the save (unless the command saves itself), and its save gives
    // the rows the direct writes and a save gave.
    void aCommandWritesTheFileOnlyAtTheSave_data() { using namespace modelwriteswindow; modelwriteswindow::commandRows(); }
    void aCommandWritesTheFileOnlyAtTheSave() {
        using namespace modelwriteswindow;
        QFETCH(QString, name);
        const Row r = row(name);
        const QString file = folderFor(QStringLiteral("writes"), name) + "/Sample.ahp";
        Window w(file);
        frmMain &m = w.m;
        {
            QvTest::Prompts p;
            r.command.prepare(m);
        }
        // A preparation that saved itself wrote the working copy: the user's save puts it in the file first.
        if (!m.model().mEditsNotInWorkingCopy && m.model().mAdoCn->hasUnpublishedWrites()) m.model().subFileSave();
        const QvTest::FileState before = QvTest::fileState(file);
        const QStringList baseline = QvTest::dumpLines(file, kStamped);
        const QString failed = QvTest::runScripted(m, QvTest::ScriptedCommand{[](frmMain &) {}, r.command.ask, r.command.run});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        if (!r.savesItself && !writingExpectations()) {
            if (r.savesFirst) QCOMPARE(QvTest::dumpLines(file, kStamped), baseline);
            else QVERIFY2(QvTest::fileState(file) == before, "the command wrote the file");
        }
        // The reference is the direct writes and a save of everything open,
        // whether or not the command marked the model changed.
        if (writingExpectations() && !r.savesItself) m.model().changes().setUnsavedByHand(true);
        // A command that saves itself writes the working copy: the user's save publishes it.
        if (!r.savesItself || m.model().mEditsNotInWorkingCopy || m.model().mAdoCn->hasUnpublishedWrites()) QVERIFY(QvTest::saveModel(m));
        const QStringList change = QvTest::dumpChange(baseline, QvTest::dumpLines(file, kStamped));
        if (writingExpectations()) {
            QVERIFY(QvTest::writeLines(expectationFile(name), change));
            return;
        }
        QVERIFY(!change.isEmpty());
        QCOMPARE(change, QvTest::readLines(expectationFile(name)));
    }

    // Each command, and the program told to end (SIGTERM) right after it: the
    // next start takes the unsaved work it kept, and the file then holds
    // what a save of the session would have published, the rows the command
    // wrote only into the working copy included. The program is this test
    // itself, run as a child that opens the sample, says when its command is
    // prepared and when it has run, and waits for the parent's word and signal.
    void childRunsTheCommandAndIsTold() {
        using namespace modelwriteswindow;
        const QString name = qEnvironmentVariable("QV_TOLD_COMMAND");
        if (name.isEmpty()) QSKIP("runs only as the child of theRecoveryHoldsWhatASaveWouldPublish");
        qputenv("XDG_STATE_HOME", qgetenv("QV_TOLD_STATE"));   // the parent's next start looks there
        const Row r = row(name);
        Application app;
        app.subEndWithTheDesktop();
        SessionPtr s;
        {
            QvTest::Prompts p;
            p->expectInput(QString(), QStringLiteral("Enter name"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered"));
            s = app.CreateSession();
            s->setHideSplashScreen(true);
            app.OpenSessionWithExistingModel(s, qEnvironmentVariable("QV_TOLD_MODEL"));
        }
        QVERIFY(s && !s->ModelName().isEmpty());
        gChildSession = s.get();
        frmMain &m = *s->FormMain();
        m.mtv->expandAll();
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        {
            QvTest::Prompts p;
            r.command.prepare(m);
        }
        // A preparation that saved itself wrote the working copy: the user's save puts it in the file.
        if (!m.model().mEditsNotInWorkingCopy && m.model().mAdoCn->hasUnpublishedWrites()) m.model().subFileSave();
        std::fputs("prepared\n", stdout);
        std::fflush(stdout);
        std::string word;
        std::getline(std::cin, word);   // the parent has read the file as the preparation left it
        // An edit of the user's before the command, left unsaved.
        if (qEnvironmentVariableIsSet("QV_TOLD_EDIT")) QvTest::renameGoal(m, QStringLiteral("Renamed before the command"));
        const QString failed = QvTest::runScripted(m, QvTest::ScriptedCommand{[](frmMain &) {}, r.command.ask, r.command.run});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        // The session's newest whole state: its working copy as the command left it.
        if (const QString dump = qEnvironmentVariable("QV_TOLD_DUMP"); !dump.isEmpty()) {
            QVERIFY(QvTest::writeLines(dump, QvTest::dumpLines(m.model().mAdoCn->databasePath(), kStamped)));
            QVERIFY(QvTest::writeLines(dump + QStringLiteral(".people"), participantsIn(m.model().mAdoCn->databasePath())));
            std::fputs(m.model().mAdoCn->hasUnpublishedWrites() ? "written\n" : "not written\n", stdout);
        }
        std::fputs(m.model().mEditsNotInWorkingCopy || m.model().mUserMadeChanges ? "ready unsaved\n" : "ready\n", stdout);
        std::fflush(stdout);
        QEventLoop loop;
        loop.exec();   // until the signal ends the program
        QFAIL("the program did not end");
    }

    void theRecoveryHoldsWhatASaveWouldPublish_data() { using namespace modelwriteswindow; modelwriteswindow::commandRows(); }
    void theRecoveryHoldsWhatASaveWouldPublish() {
        using namespace modelwriteswindow;
        QFETCH(QString, name);
        const QString file = folderFor(QStringLiteral("told"), name) + "/Sample.ahp";
        QvTest::buildSampleModel(file);
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_TOLD_COMMAND"), name);
        env.insert(QStringLiteral("QV_TOLD_MODEL"), file);
        env.insert(QStringLiteral("QV_TOLD_STATE"), qEnvironmentVariable("XDG_STATE_HOME"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childRunsTheCommandAndIsTold")});
        QByteArray said;
        const auto waitFor = [&](const QByteArray &line) {
            while (!said.contains(line) && child.state() != QProcess::NotRunning && child.waitForReadyRead(120000))
                said += child.readAllStandardOutput();
            return said.contains(line);
        };
        QVERIFY2(waitFor("prepared\n"), (said + child.readAllStandardError()).constData());
        const QStringList baseline = QvTest::dumpLines(file, kStamped);
        child.write("go\n");
        QVERIFY2(waitFor("ready"), (said + child.readAllStandardError()).constData());
        waitFor("\n");
        const bool unsaved = said.contains("ready unsaved\n");
        ::kill(pid_t(child.processId()), SIGTERM);
        QVERIFY(child.waitForFinished(120000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, child.readAllStandardError().constData());
        QCOMPARE(child.exitCode(), 128 + SIGTERM);

        // The next start: the unsaved work is selected, and taken. With
        // nothing unsaved the end left nothing to recover: the model opens.
        QString selected;
        QStringList restored;
        {
            QvTest::Prompts p;
            if (unsaved) {
                p->expectMessage(Prompt::vbOK, QStringLiteral("A previous execution was not successful"));
                p->expectDialog(QStringLiteral("frmReverts"), true, [&](QDialog &d) {
                    auto &r = static_cast<frmReverts &>(d);
                    selected = r.flxReverts->TextMatrix(r.flxReverts->Row(), 1);
                });
            }
            p->expectInput(QString(), QStringLiteral("Enter name"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered"));
            QvTest::WindowPtr owner = QvTest::newWindow();
            frmMain &w = *owner;
            w.model().mSessionID = 1;
            w.model().mAppFilename = file;
            StartingUpOver::subFormLoad(w);
            QV_VERIFY_PROMPTS(p);
            // What was taken is in the session's working copy; the file waits for the user's save.
            QVERIFY(w.model().mAdoCn && w.model().mAdoCn->isOpen());
            restored = QvTest::dumpLines(w.model().mAdoCn->databasePath(), kStamped);
            w.model().mAdoCn->Close();
            w.model().DeleteBackupFolder();
        }
        QCOMPARE(selected.startsWith(QStringLiteral("Unsaved work")), unsaved);
        // Compress with nothing unsaved puts its compacted model in the file itself.
        if (name != QLatin1String("compress")) QCOMPARE(QvTest::dumpLines(file, kStamped), baseline);
        QCOMPARE(QvTest::dumpChange(baseline, restored), QvTest::readLines(expectationFile(name)));
    }

    // An edit, then each command, and the program killed (SIGKILL) right
    // after it: the next start offers the session's working copy as its last
    // write left it (the command's rows, and the edit where the command saved
    // it first), says what it holds and selects it; taken, it is the
    // session's working copy, and the file stays as the last save left it.
    // A working copy that holds nothing the file does not is not offered.
    void killedAfterTheCommandTheRecoveryHoldsItsLastWrite_data() {
        using namespace modelwriteswindow;
        QTest::addColumn<QString>("name");
        // The compress is a save of the user's: it publishes what it wrote.
        for (const QString &n : rowNames() + killedOnlyRowNames())
            if (n != QLatin1String("compress")) QTest::newRow(qPrintable(n)) << n;
    }
    void killedAfterTheCommandTheRecoveryHoldsItsLastWrite() {
        using namespace modelwriteswindow;
        QFETCH(QString, name);
        const QString folder = folderFor(QStringLiteral("killed"), name);
        const QString file = folder + "/Sample.ahp";
        const QString dump = folder + "/working.txt";
        QvTest::buildSampleModel(file);
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_TOLD_COMMAND"), name);
        env.insert(QStringLiteral("QV_TOLD_MODEL"), file);
        env.insert(QStringLiteral("QV_TOLD_STATE"), qEnvironmentVariable("XDG_STATE_HOME"));
        env.insert(QStringLiteral("QV_TOLD_EDIT"), QStringLiteral("1"));
        env.insert(QStringLiteral("QV_TOLD_DUMP"), dump);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childRunsTheCommandAndIsTold")});
        QByteArray said;
        const auto waitFor = [&](const QByteArray &line) {
            while (!said.contains(line) && child.state() != QProcess::NotRunning && child.waitForReadyRead(120000))
                said += child.readAllStandardOutput();
            return said.contains(line);
        };
        QVERIFY2(waitFor("prepared\n"), (said + child.readAllStandardError()).constData());
        const QStringList baseline = QvTest::dumpLines(file, kStamped);
        const QByteArray hash = QvTest::fileHash(file);
        child.write("go\n");
        QVERIFY2(waitFor("written\n") && waitFor("ready"), (said + child.readAllStandardError()).constData());
        const bool newer = !said.contains("not written\n");
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(QvTest::fileHash(file), hash);
        const QStringList people = participantsIn(file);
        const QStringList working = QvTest::readLines(dump), workingPeople = QvTest::readLines(dump + QStringLiteral(".people"));
        QVERIFY(!working.isEmpty());
        if (!newer) QCOMPARE(working, baseline);

        QString selected, told;
        QStringList restored, restoredPeople;
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("A previous execution was not successful"));
            p->expectDialog(QStringLiteral("frmReverts"), true, [&](QDialog &d) {
                auto &r = static_cast<frmReverts &>(d);
                selected = r.flxReverts->TextMatrix(r.flxReverts->Row(), 1);
            });
            if (!newer) p->expectMessage(Prompt::vbYes, QStringLiteral("OK to Delete files in backupfolder?"));
            p->expectInput(QString(), QStringLiteral("Enter name"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered"));
            QvTest::WindowPtr owner = QvTest::newWindow();
            frmMain &w = *owner;
            w.model().mSessionID = 1;
            w.model().mAppFilename = file;
            StartingUpOver::subFormLoad(w);
            QV_VERIFY_PROMPTS(p);
            told = p->asked().first().text;
            QVERIFY(w.model().mAdoCn && w.model().mAdoCn->isOpen());
            restored = QvTest::dumpLines(w.model().mAdoCn->databasePath(), kStamped);
            restoredPeople = participantsIn(w.model().mAdoCn->databasePath());
            QCOMPARE(w.model().mEditsNotInWorkingCopy || w.model().mUserMadeChanges, newer);
            w.model().mAdoCn->Close();
            w.model().DeleteBackupFolder();
        }
        QCOMPARE(QvTest::fileHash(file), hash);
        if (newer) {
            QVERIFY2(selected.startsWith(QStringLiteral("Unsaved work as of the last write")), qPrintable(selected));
            QVERIFY2(told.contains(QStringLiteral("\"") + selected + QStringLiteral("\" holds the model as the session's last "
                                                                                 "completed write left it")),
                     qPrintable(told));
            QCOMPARE(restored, working);
            QCOMPARE(restoredPeople, workingPeople);
        } else {
            QCOMPARE(selected, QStringLiteral("Don't revert"));
            QCOMPARE(restored, baseline);
            QCOMPARE(restoredPeople, people);
        }
    }

    // A command that commits into the working copy more than once, run as
    // the user runs it (its menu key, else the tab's button, the assessment's
    // or the host's call), in a child killed between two of those commits
    // when there are two, else right after the command: the next start
    // offers the working copy as it was before the command (an edit saved
    // into it first) or as the command left it, never between, and says
    // which; with no edit before the command, the file is that state and
    // nothing is offered; the model file stays as it was.
    void childIsStoppedBetweenCommits() {
        using namespace modelwriteswindow;
        const QString name = qEnvironmentVariable("QV_BETWEEN_COMMAND");
        if (name.isEmpty()) QSKIP("runs only as the child of killedBetweenTheCommitsOfACommandOffersItWholeOrNotAtAll");
        qputenv("XDG_STATE_HOME", qgetenv("QV_TOLD_STATE"));
        const Row r = row(name);
        const QString waitAt = qEnvironmentVariable("QV_BETWEEN_ASKING");
        Application app;
        if (!waitAt.isEmpty()) app.subEndWithTheDesktop();
        SessionPtr s;
        {
            QvTest::Prompts p;
            p->expectInput(QString(), QStringLiteral("Enter name"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered"));
            s = app.CreateSession();
            s->setHideSplashScreen(true);
            app.OpenSessionWithExistingModel(s, qEnvironmentVariable("QV_TOLD_MODEL"));
        }
        QVERIFY(s && !s->ModelName().isEmpty());
        gChildSession = s.get();
        frmMain &m = *s->FormMain();
        m.mtv->expandAll();
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        {
            QvTest::Prompts p;
            r.command.prepare(m);
        }
        if (!m.model().mEditsNotInWorkingCopy && m.model().mAdoCn->hasUnpublishedWrites()) m.model().subFileSave();
        // The state before the command differs from the file: an edit saved
        // into the working copy (unless the file is to hold that state).
        if (!qEnvironmentVariableIsSet("QV_BETWEEN_SAVED")) {
            QvTest::renameGoal(m, QStringLiteral("Renamed before the command"));
            m.model().subSaveIntoWorkingCopy();
        }
        const QString dump = qEnvironmentVariable("QV_TOLD_DUMP");
        QVERIFY(QvTest::writeLines(dump + QStringLiteral(".before"), QvTest::dumpLines(m.model().mAdoCn->databasePath(), kStamped)));
        // Stopped before a commit that follows one of the command's that changed rows.
        int commits = 0;
        const qint64 start = m.model().mAdoCn->Scalar(QStringLiteral("SELECT total_changes()")).toLongLong();
        qint64 committed = start;
        m.model().mAdoCn->setCommitHook([&](qint64 changed) {
            if (!waitAt.isEmpty()) {   // ended at a question instead
                committed = changed;
                return;
            }
            if (++commits < 2 || committed <= start) {
                committed = changed;
                return;
            }
            std::fputs("between\n", stdout);
            std::fflush(stdout);
            std::string word;
            std::getline(std::cin, word);   // killed meanwhile
            qFatal("not killed");
        });
        const QString key = qEnvironmentVariable("QV_BETWEEN_KEY"), node = qEnvironmentVariable("QV_BETWEEN_NODE");
        // Through its menu key where the command has one, else as the user
        // reaches it otherwise (the tab's button, the assessment's call, the host's).
        const auto viaMenu = [&](frmMain &w) {
            if (!waitAt.isEmpty())
                Prompt::setResponder(std::make_shared<WaitingAtAQuestion>(Prompt::responder(), waitAt, [&] { return committed > start; }));
            if (key.isEmpty()) return r.command.run(w);
            if (!node.isEmpty()) select(w, node.toLatin1().constData());
            w.tlbMain_ToolClick(key, QVariant());
        };
        const QString failed = QvTest::runScripted(m, QvTest::ScriptedCommand{[](frmMain &) {}, r.command.ask, viaMenu});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m.model().mAdoCn->setCommitHook({});
        QVERIFY(QvTest::writeLines(dump + QStringLiteral(".after"), QvTest::dumpLines(m.model().mAdoCn->databasePath(), kStamped)));
        std::fputs("after the command\n", stdout);
        std::fflush(stdout);
        QEventLoop loop;
        loop.exec();   // until the kill
        QFAIL("the program did not end");
    }

    void killedBetweenTheCommitsOfACommandOffersItWholeOrNotAtAll_data() {
        using namespace modelwriteswindow;
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("saved");   // the model as saved before the command: the file holds the state before it
        QTest::addColumn<QString>("asking");   // ended by SIGTERM at this question of the command, once it has written
        QTest::newRow("empty trash") << "empty trash" << "ID_EditEmptyTrash" << "" << false << "";
        QTest::newRow("plex to trash") << "plex to trash" << "ID_EditPlexToTrashCan" << "N3" << false << "";
        QTest::newRow("combine") << "combine" << "ID_EditCombineWhat_1" << "" << false << "";
        QTest::newRow("to incomplete hierarchy") << "to incomplete hierarchy" << "ID_FileConvertToIncompleteHierarchy" << "N1" << false << "";
        QTest::newRow("to complete hierarchy") << "to complete hierarchy" << "ID_FileConvertToCompleteHierarchy" << "N1" << false << "";
        QTest::newRow("roll up the node") << "roll up the node" << "ID_EditRollupWhat_1" << "N2" << false << "";
        QTest::newRow("roll up with peers") << "roll up with peers" << "ID_EditRollupWhat_2" << "N3" << false << "";
        QTest::newRow("erase for all participants") << "erase for all participants" << "" << "" << false << "";
        QTest::newRow("erase a node for all participants") << "erase a node for all participants" << "ID_AssessmentEraseNode" << "N3" << false << "";
        QTest::newRow("ratings close") << "ratings close" << "" << "" << false << "";
        QTest::newRow("insert plex with document") << "insert plex with document" << "" << "" << false << "";
        QTest::newRow("cluster without judgments calculated") << "cluster without judgments calculated" << "" << "" << false << "";
        QTest::newRow("data erased for all participants") << "data erased for all participants" << "ID_DataEditEraseWhat_1" << "" << false << "";
        QTest::newRow("model recalculated") << "model recalculated" << "ID_AssessRecalculateEntireModel" << "" << false << "";
        QTest::newRow("plex from another session") << "plex from another session" << "" << "" << false << "";
        QTest::newRow("alternative deleted") << "alternative deleted" << "" << "" << false << "";
        QTest::newRow("mode enforced") << "mode enforced" << "ID_AssessmentSetMode" << "N3" << false << "";
        QTest::newRow("extract for all participants") << "extract for all participants" << "" << "" << false << "";
        // The host's calls that write the working copy more than once.
        for (const char *host :
             {"host copies a plex", "host moves a plex", "host extracts the alternatives", "host sets a formula", "host makes a ratings formula"})
            QTest::newRow(host) << host << "" << "" << false << "";
        QTest::newRow("erase a node for all participants, saved before")
            << "erase a node for all participants" << "ID_AssessmentEraseNode" << "N3" << true << "";
        QTest::newRow("ratings close, saved before") << "ratings close" << "" << "" << true << "";
        QTest::newRow("ratings close, ended at its question")
            << "ratings close, the tab open" << "" << "" << false << "Extract selected alternatives?";
    }
    void killedBetweenTheCommitsOfACommandOffersItWholeOrNotAtAll() {
        using namespace modelwriteswindow;
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(QString, node);
        QFETCH(bool, saved);
        QFETCH(QString, asking);
        const QString folder = folderFor(QStringLiteral("between"), QString::fromLatin1(QTest::currentDataTag()));
        const QString file = folder + "/Sample.ahp";
        const QString dump = folder + "/working";
        QvTest::buildSampleModel(file);
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_BETWEEN_COMMAND"), name);
        env.insert(QStringLiteral("QV_BETWEEN_KEY"), key);
        env.insert(QStringLiteral("QV_BETWEEN_NODE"), node);
        env.insert(QStringLiteral("QV_TOLD_MODEL"), file);
        env.insert(QStringLiteral("QV_TOLD_STATE"), qEnvironmentVariable("XDG_STATE_HOME"));
        env.insert(QStringLiteral("QV_TOLD_DUMP"), dump);
        if (saved) env.insert(QStringLiteral("QV_BETWEEN_SAVED"), QStringLiteral("1"));
        if (!asking.isEmpty()) env.insert(QStringLiteral("QV_BETWEEN_ASKING"), asking);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childIsStoppedBetweenCommits")});
        QByteArray said;
        const QByteArray stop = asking.isEmpty() ? QByteArray("between\n") : QByteArray("asking\n");
        while (!said.contains(stop) && !said.contains("after the command\n") && child.state() != QProcess::NotRunning &&
               child.waitForReadyRead(120000))
            said += child.readAllStandardOutput();
        QVERIFY2(said.contains(stop) || (asking.isEmpty() && said.contains("after the command\n")),
                 (said + child.readAllStandardError()).constData());
        const QByteArray hash = QvTest::fileHash(file);
        const QStringList baseline = QvTest::dumpLines(file, kStamped);
        ::kill(pid_t(child.processId()), asking.isEmpty() ? SIGKILL : SIGTERM);
        QVERIFY(child.waitForFinished(120000));
        if (asking.isEmpty()) {
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        } else {
            QVERIFY2(child.exitStatus() == QProcess::NormalExit, child.readAllStandardError().constData());   // ended, not killed
            QCOMPARE(child.exitCode(), 128 + SIGTERM);
        }
        const bool stopped = said.contains(stop);
        const QStringList before = QvTest::readLines(dump + QStringLiteral(".before"));
        QVERIFY(!before.isEmpty() && (before == baseline) == saved);

        QString selected, told;
        QStringList restored;
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("A previous execution was not successful"));
            p->expectDialog(QStringLiteral("frmReverts"), true, [&](QDialog &d) {
                auto &r = static_cast<frmReverts &>(d);
                selected = r.flxReverts->TextMatrix(r.flxReverts->Row(), 1);
            });
            // Nothing newer than the file: the copies are the user's to delete.
            if (saved) p->expectMessage(Prompt::vbYes, QStringLiteral("OK to Delete files in backupfolder?"));
            p->expectInput(QString(), QStringLiteral("Enter name"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered"));
            QvTest::WindowPtr owner = QvTest::newWindow();
            frmMain &w = *owner;
            w.model().mSessionID = 1;
            w.model().mAppFilename = file;
            StartingUpOver::subFormLoad(w);
            QV_VERIFY_PROMPTS(p);
            told = p->asked().first().text;
            QVERIFY(w.model().mAdoCn && w.model().mAdoCn->isOpen());
            restored = QvTest::dumpLines(w.model().mAdoCn->databasePath(), kStamped);
            w.model().mAdoCn->Close();
            w.model().DeleteBackupFolder();
        }
        QCOMPARE(QvTest::fileHash(file), hash);
        if (stopped && saved) {
            // The file is the state before the command: nothing of the session's is offered.
            QVERIFY2(!selected.startsWith(QStringLiteral("Unsaved work")), qPrintable(selected));
            QCOMPARE(restored, before);
        } else if (stopped) {
            QVERIFY2(selected.startsWith(QStringLiteral("Unsaved work before the write that was stopped")), qPrintable(selected));
            QVERIFY2(told.contains(QStringLiteral("\"") + selected + QStringLiteral("\" holds the model as it was before the command or write")),
                     qPrintable(told));
            QCOMPARE(restored, before);
        } else {
            QVERIFY2(selected.startsWith(QStringLiteral("Unsaved work as of the last write")), qPrintable(selected));
            QVERIFY2(told.contains(QStringLiteral("\"") + selected + QStringLiteral("\" holds the model as the session's last "
                                                                                 "completed write left it")),
                     qPrintable(told));
            const QStringList after = QvTest::readLines(dump + QStringLiteral(".after"));
            QVERIFY(!after.isEmpty() && after != before);
            QCOMPARE(restored, after);
        }
    }

    // An edit the user then declines (the goal renamed), and a command that
    // saves first or saves itself: closing without saving leaves the file as
    // the last save left it: the command's save wrote the edit into the working copy only.
    void declinedEditsLeaveTheFile_data() {
        using namespace modelwriteswindow;
        QTest::addColumn<QString>("name");
        for (const QString &n : rowNames()) {
            const Row r = row(n);
            // The compress is a save of the user's: what it wrote is the last save.
            if ((r.savesFirst || r.savesItself) && n != QLatin1String("compress")) QTest::newRow(qPrintable(n)) << n;
        }
    }
    void declinedEditsLeaveTheFile() {
        using namespace modelwriteswindow;
        QFETCH(QString, name);
        const Row r = row(name);
        const QString file = folderFor(QStringLiteral("declined"), name) + "/Sample.ahp";
        Window w(file);
        frmMain &m = w.m;
        {
            QvTest::Prompts p;
            r.command.prepare(m);
        }
        QVERIFY(QvTest::saveModel(m));   // the user's last save
        const QStringList lastSave = QvTest::dumpLines(file, kStamped);
        QvTest::renameGoal(m, QStringLiteral("Renamed, then declined"));
        const QString failed = QvTest::runScripted(m, QvTest::ScriptedCommand{[](frmMain &) {}, r.command.ask, r.command.run});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QCOMPARE(QvTest::dumpLines(file, kStamped), lastSave);   // the command's save wrote the working copy only

        // The window's close: "Save changes?" No, "Quit without Saving" Yes.
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to"));
        QCOMPARE(ClosingOver::fcnSaveAndContinueOrRevert(m), int(Prompt::vbNo));
        {
            FlagGuard<bool> closing(m.model().mClosingWindow, true);
            RevertingOver::subRevertToLastSave(m);
        }
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::dumpLines(file, kStamped), lastSave);
        m.model().DeleteBackupFolder();
    }

    // The same commands, their save refused by a full disk: the file stays
    // as it was and the edits stay open; once there is room again, the save
    // stores what it stores on any disk.
    void aFullDiskKeepsTheFileAndTheEdits_data() { using namespace modelwriteswindow; modelwriteswindow::commandRows(); }
    void aFullDiskKeepsTheFileAndTheEdits() {
        using namespace modelwriteswindow;
        QFETCH(QString, name);
        const Row r = row(name);
        if (r.savesItself) QSKIP("the command saves itself: its refusals are the restructurings' own tests");
        const QString folder = folderFor(QStringLiteral("full"), name);
        QvTest::SmallDisk disk(folder, QStringLiteral("size=4m"));
        if (!disk.mounted()) QSKIP("no small filesystem can be mounted here");
        const QString file = folder + QStringLiteral("/Sample.ahp");
        Window w(file);
        frmMain &m = w.m;
        {
            QvTest::Prompts p;
            r.command.prepare(m);
        }
        const QStringList baseline = QvTest::dumpLines(file, kStamped);
        const QString failed = QvTest::runScripted(m, QvTest::ScriptedCommand{[](frmMain &) {}, r.command.ask, r.command.run});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        const QvTest::FileState before = QvTest::fileState(file);
        QVERIFY(m.model().mEditsNotInWorkingCopy);
        disk.fill();
        QVERIFY(!QvTest::saveModel(m, [](Prompt::ScriptedResponder &p) {
            p.expectMessage(Prompt::vbOK, QStringLiteral("could not be"));
        }));
        QVERIFY(QvTest::fileState(file) == before);
        QVERIFY(m.model().mEditsNotInWorkingCopy);
        disk.makeRoom();
        QVERIFY(QvTest::saveModel(m));
        QCOMPARE(QvTest::dumpChange(baseline, QvTest::dumpLines(file, kStamped)), QvTest::readLines(expectationFile(name)));
    }

    // And by a file made read-only after the command (the last test of the
    // file: from here on the permissions hold even for the administrator).
    void aReadOnlyFileKeepsTheFileAndTheEdits_data() { using namespace modelwriteswindow; modelwriteswindow::commandRows(); }
    void aReadOnlyFileKeepsTheFileAndTheEdits() {
        using namespace modelwriteswindow;
        QFETCH(QString, name);
        const Row r = row(name);
        if (r.savesItself) QSKIP("the command saves itself: its refusals are the restructurings' own tests");
        const QString file = folderFor(QStringLiteral("readonly"), name) + "/Sample.ahp";
        Window w(file);
        frmMain &m = w.m;
        {
            QvTest::Prompts p;
            r.command.prepare(m);
        }
        const QString failed = QvTest::runScripted(m, QvTest::ScriptedCommand{[](frmMain &) {}, r.command.ask, r.command.run});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        const QvTest::FileState before = QvTest::fileState(file);
        QVERIFY(m.model().mEditsNotInWorkingCopy);
        const QFileDevice::Permissions was = QFile::permissions(file);
        auto restore = qScopeGuard([&] { QFile::setPermissions(file, was); });
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        QvTest::applyPermissionsFromNowOn();
        QVERIFY(!QFileInfo(file).isWritable());
        QVERIFY(!QvTest::saveModel(m, [](Prompt::ScriptedResponder &p) {
            p.expectMessage(Prompt::vbOK, QStringLiteral("Can't save -- file is read only"));
        }));
        QVERIFY(QvTest::fileState(file) == before);
        QVERIFY(m.model().mEditsNotInWorkingCopy);
    }

    // ---- tst_orgviewwindow ----
    // The hierarchy chart opened by the main window's commands: the view command
    // opens a new chart each time, the picture command its one shared chart.
    void openedByTheMainWindowsCommands() {
        using namespace orgviewwindow;
        TreeFixture f;
        smallModel(f);
        auto charts = [] {
            int n = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<frmOrgView *>(w) && w->isVisible()) ++n;
            return n;
        };
        const int before = charts();
        f.m.fcnRunCommand(QStringLiteral("ID_ViewHierarchicalView"), 0);
        f.m.fcnRunCommand(QStringLiteral("ID_ViewHierarchicalView"), 0);
        f.m.fcnRunCommand(QStringLiteral("ID_picViewDiagram"), 0);
        f.m.fcnRunCommand(QStringLiteral("ID_picViewDiagram"), 0);
        QCOMPARE(charts(), before + 3);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<frmOrgView *>(w)) w->close();
    }

    // ---- tst_trashwindow ----
    // Deleting to the trash can in a real main window: a deleted covering
    // objective's link to outside data, dropped through the window's mapping
    // commands. Deleting on a model file opened with no window is tst_trash.
    void deletedCoveringObjectiveDropsItsOutsideLink() {
        using namespace trashwindow;
        QvTest::Prompts p;
        TreeFixture f;
        costPlex(f);
        for (const char *wrt : {"N3", "N9"}) {
            clsGridColumn c;
            c.ColumnKey = QString::fromLatin1(wrt);
            c.WRT = c.ColumnKey;
            c.ColumnConnection = "sheet";
            c.ExTableName = "Offices";
            c.ExPassword = "secret";
            f.m.model().store().mcGridColsDefs.Add(c, c.ColumnKey);
        }
        f.select("N3");
        p->expectMessage(Prompt::vbOK, "OK to delete this node");
        f.m.hierarchyCommands().mnuEditDeleteNode_Click();
        QVERIFY(f.m.model().mcGridColsDefs.Item("N3").ColumnConnection.isEmpty());
        QVERIFY(f.m.model().mcGridColsDefs.Item("N3").ExPassword.isEmpty());
        // A node with children keeps every link below it.
        f.select("N2");
        p->expectMessage(Prompt::vbOK, "OK to delete this node");
        f.m.hierarchyCommands().mnuEditDeleteNode_Click();
        QCOMPARE(f.m.model().mcGridColsDefs.Item("N9").ColumnConnection, QString("sheet"));
        QCOMPARE(childKeys(f.m.mtvTrash, "T1"), (QStringList{"N3", "N2"}));
        // The last child gone, the goal's cluster is its alternatives'.
        QCOMPARE(f.tn("N1").Children(), 0);
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QString("N1"));
        QV_VERIFY_PROMPTS(p);
    }

    // ---- tst_treeviewwindow ----
    // The main window's own trees and windows of the hierarchy: the tree beside
    // the data grid copied from the model view's, and the tree-view pane, the
    // trash can's window, and the edit popup while the window is busy.
    void treeBesideTheDataGrid() {
        TreeFixture f;
        f.branchesAB();
        if (!f.m.TV2) f.m.TV2 = new TreeControl(&f.m);
        f.select("N5");
        for (const char *k : {"ID_ViewDataHierarchy", "ID_ViewExpandAll", "ID_ViewContractAll", "ID_ViewThruLevel",
                              "ID_ViewRedraw"})
            f.tool(k, ToolKind::StateButton);
        f.tool("ID_ViewDataHierarchy").setState(1);
        f.m.hierarchyCommands().mnuViewDataHierarchy_Click();
        QCOMPARE(f.m.mtv, f.m.TV2);
        QCOMPARE(f.m.TV2->NodeCount(), 6);
        QCOMPARE(f.m.TV2->Nodes("N6").Parent().Key(), QString("N3"));
        QCOMPARE(f.m.TV2->SelectedItem().Key(), QString("N5"));
        QVERIFY(f.tool("ID_ViewExpandAll").Enabled());
        QVERIFY(f.m.model().mStateWasChangedByUser);
        f.tool("ID_ViewDataHierarchy").setState(0);
        f.m.hierarchyCommands().mnuViewDataHierarchy_Click();
        QVERIFY(!f.tool("ID_ViewRedraw").Enabled());
        // Shown again: not copied again.
        f.m.TV1->Nodes("N6").setText("changed");
        f.tool("ID_ViewDataHierarchy").setState(1);
        f.m.hierarchyCommands().mnuViewDataHierarchy_Click();
        QCOMPARE(f.m.TV2->Nodes("N6").Text(), QString("B1"));
    }

    void treeviewPaneAndWindows() {
        TreeFixture f;
        f.branchesAB();
        f.m.mTVmode = 2;
        f.m.hierarchyCommands().subViewTreeviewPane();
        QCOMPARE(f.m.mTVmode, 0);
        QCOMPARE(f.state("ID_ViewTreeview"), 1);
        QCOMPARE(f.state("ID_ViewPriorityFills"), 1);   // refreshed: all judged

        f.m.mFrmTC = new frmTC(&f.m);
        f.m.mFrmTC->showMinimized();
        f.m.hierarchyCommands().mnuViewTrashCan_Click();
        QVERIFY(!f.m.mFrmTC->isMinimized());
        QVERIFY(f.m.mFrmTC->isVisible());
        // A window of its design size with its caption; Esc hides it and keeps its tree.
        QVERIFY(QTest::qWaitForWindowExposed(f.m.mFrmTC));
        QCOMPARE(f.m.mFrmTC->windowTitle(), QStringLiteral("Trash Can"));
        QVERIFY(f.m.mFrmTC->width() >= 300 && f.m.mFrmTC->height() >= 200);
        QVERIFY(!(f.m.mFrmTC->windowFlags() & Qt::WindowMaximizeButtonHint));
        // An empty trash says so; one with nodes shows its tree across the window.
        auto saysEmpty = [&] {
            for (QLabel *l : f.m.mFrmTC->findChildren<QLabel *>())
                if (l->isVisible() && l->text() == QLatin1String("The trash can is empty.")) return true;
            return false;
        };
        QVERIFY(saysEmpty());
        QVERIFY(!f.m.mFrmTC->TVtrash->isVisible());
        f.m.mFrmTC->hide();
        LoadTree::AddNode(*f.m.mFrmTC->TVtrash, QString(), QStringLiteral("T1"), QStringLiteral("Trash Can"));
        f.m.mFrmTC->TVtrash->setVisible(false);   // as the model's load leaves it
        f.m.hierarchyCommands().mnuViewTrashCan_Click();
        QVERIFY(!saysEmpty());
        QVERIFY(f.m.mFrmTC->TVtrash->isVisible());
        QVERIFY(f.m.mFrmTC->TVtrash->width() > f.m.mFrmTC->width() / 2);
        f.m.mFrmTC->activateWindow();
        f.m.mFrmTC->TVtrash->setFocus();
        QTest::keyClick(f.m.mFrmTC->TVtrash, Qt::Key_Escape);
        QVERIFY(!f.m.mFrmTC->isVisible());
        f.m.hierarchyCommands().mnuViewTrashCan_Click();
        QVERIFY(f.m.mFrmTC->isVisible());
        QCOMPARE(f.m.mFrmTC->TVtrash->NodeCount(), 1);
        delete f.m.mFrmTC.data();

        // The edit popup: its first entry hidden; a disabled window cannot show it.
        f.m.setEnabled(false);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "Can not display a popup menu if form is disabled ");
        Tool pairwise = f.tool("ID_EditAssessmentPairwise");
        f.m.mButton = 2;
        f.m.hierarchyCommands().subShowTreeviewPopup();
        QCOMPARE(f.m.mButton, 0);
        QVERIFY(!pairwise.Visible() && !pairwise.Enabled());
        QV_VERIFY_PROMPTS(p);
        f.m.setEnabled(true);
    }
};

QV_TEST_MAIN(tst_HierarchyWindow)

} // namespace tests_hierarchywindow
#include "tst_hierarchywindow.moc"
