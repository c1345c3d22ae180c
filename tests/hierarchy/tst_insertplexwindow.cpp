// Two sessions of one process: a node of one window's tree dropped on the
// other's through the drag manager and the menu between models, copied by the
// Application, saved and read back with the participants both models share;
// and Esc on that menu, right after an earlier Replace, changes nothing.
#include "ModelRows.h"
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"

#include "automation/Application.h"
#include "automation/ObjectModel.h"
#include "automation/Session.h"
#include "common/ProcessState.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "hierarchy/HierarchyCommands.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTimer>

namespace tests_insertplexwindow {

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

class tst_InsertPlexWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { frmMain::gTreeDragStarted = false; }

    // Two sessions of one process: the drop goes through the drag manager, the
    // source window's menu, the session's event and the Application's answer.
    void dropBetweenTwoSessions() {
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
};

QV_TEST_MAIN(tst_InsertPlexWindow)

} // namespace tests_insertplexwindow
#include "tst_insertplexwindow.moc"
