// A vote entered in the group pairwise window and not yet stored (the pair
// not yet left) is work like any other: the main window's File > Save and
// the recovery copy take it, as the window's close takes it on its default
// Yes, and never leave the model marked saved without it.
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"

#include "group/frmPairIndiv.h"
#include "mainwindow/file/RecoveryCopy.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"
#include "hierarchy/TreeViews.h"
#include "shell/WindowParts.h"

#include <QTest>

namespace tests_groupvotessave {

namespace {

const QString kProbe =
    QStringLiteral("SELECT COUNT(*) FROM Judgments WHERE PID = 2 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3' AND J = 7");

} // namespace

class tst_groupvotessave : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    void theSaveTakesTheVote_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("the main window's File > Save") << "save";
        QTest::newRow("the recovery") << "recovery";
    }
    void theSaveTakesTheVote() {
        QFETCH(QString, way);
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();
        const QString path =
            QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("groupvotessave-") + way) + QStringLiteral("/Sample.ahp"));
        {
            // No group judgments of the goal's cluster; the facilitator takes no part.
            db::Connection cn(db::Connection::fileConnectionString(path));
            cn.Open();
            cn.Execute(QStringLiteral("UPDATE People SET Participating = 0 WHERE PID = 0"));
            cn.Execute(QStringLiteral("UPDATE People SET Weight = NULL"));
            cn.Execute(QStringLiteral("DELETE FROM Judgments WHERE WRT = 'N1' AND PID > 0"));
        }
        const QByteArray hash = QvTest::fileHash(path);
        const QvTest::WindowPtr owner = QvTest::newWindow();
        frmMain &window = *owner;
        ModelContext &m = *modelOf(&window);
        {
            QvTest::Prompts p;
            p->expectInput(QStringLiteral("Facilitator"), QStringLiteral("Enter name"));
            QvTest::loadInWindow(window, path);
            QV_VERIFY_PROMPTS(p);
        }
        m.mPeopleActive = QStringLiteral("SELECT * FROM People WHERE Participating <> 0 ORDER BY PID");
        TreeViews::mtv(m)->setSelectedItem(TreeViews::mtv(m)->Nodes(QStringLiteral("N1")));
        WindowParts::tlbMain_ToolClick(window, QStringLiteral("ID_AssessmentPairwiseIndividual"));
        frmPairIndiv *f = WindowParts::mFrmPairIndiv(window);
        QVERIFY(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Dana votes 7 for Location over Facilities with a click on the grid.
        QTest::mouseClick(f->grdIndiv->viewport(), Qt::LeftButton, Qt::NoModifier, f->grdIndiv->CellRect(0, 4).center());
        QCOMPARE(f->mPairJudgments[1], 7.0f);
        QVERIFY(f->mIndivJdgChanged);

        QString holder = path;
        {
            QvTest::Prompts p;
            if (way == QLatin1String("save")) {
                WindowParts::tlbMain_ToolClick(window, QStringLiteral("ID_FileSave"));
                QVERIFY(!m.mNotSaved);
            } else {
                QString why;
                QVERIFY2(RecoveryCopy::leave(m, why), qPrintable(why));
                QCOMPARE(QvTest::fileHash(path), hash);
                const QStringList copies = QvTest::unsavedWorkCopies();
                QCOMPARE(copies.size(), 1);
                holder = copies.first();
                m.mKeepRevertCopies = false;
            }
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(QvTest::countIn(holder, kProbe), 1);
        QVERIFY(!f->mIndivJdgChanged);
        m.mEnding = true;
        delete f;
        m.changes().setUnsavedByHand(false);
        m.mUserMadeChanges = false;
        if (m.mAdoCn) m.mAdoCn->Close();
        m.DeleteBackupFolder();
    }
};

QV_TEST_MAIN(tst_groupvotessave)

} // namespace tests_groupvotessave
#include "tst_groupvotessave.moc"
