// A judgment typed into the numerical grid and recorded by whatever records
// it (leaving the tab, Ctrl+S, the close's Yes, a command that saves itself)
// is stored with the priorities of the judgments recorded, never beside the
// priorities the cluster had before: on a model file and on a server model,
// against the principal eigenvector computed here from the judgments the
// model holds.
#include "ModelFixture.h"
#include "PgTest.h"
#include "QvTest.h"
#include "SampleWindow.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "mainwindow/hosts/ModelCopiesHostOver.h"

#include "common/ProcessState.h"
#include "mainwindow/frmMain.h"
#include "model/ModelChanges.h"
#include "model/SQLServer.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"
#include "assessment/AssessmentCommands.h"
#include "mainwindow/hosts/ClosingHostOver.h"

#include <Eigen/Dense>
#include <QApplication>
#include <QtTest>

namespace tests_recordedpriorities {

namespace {

const QStringList kCluster{QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4")};   // Location, Facilities, Annual cost

// The goal's cluster as the database holds it: its judgments and the
// priorities stored for its elements.
struct Stored {
    std::map<std::pair<QString, QString>, double> j;
    std::vector<double> priorities;
};

Stored storedIn(db::Connection &cn, int pid) {
    Stored s;
    QStringList names;
    cn.forEachRow(QStringLiteral("SELECT N1, N2, J FROM Judgments WHERE PID = ? AND WRT = 'N1'"), {pid}, names, [&](QVariant *v) {
        s.j[{v[0].toString(), v[1].toString()}] = v[2].toDouble();
    });
    for (const QString &k : kCluster)
        s.priorities.push_back(
            cn.Scalar(QStringLiteral("SELECT Lpriority FROM NodeInfo WHERE PID = ? AND NID = ?"), {pid, k}).toDouble());
    return s;
}

// The principal eigenvector of the reciprocal matrix of the judgments, summing to 1.
std::vector<double> eigenPriorities(const Stored &s) {
    const int n = int(kCluster.size());
    Eigen::MatrixXd a = Eigen::MatrixXd::Identity(n, n);
    for (int i = 0; i < n; ++i)
        for (int k = i + 1; k < n; ++k) {
            const auto it = s.j.find({kCluster[i], kCluster[k]});
            if (it == s.j.end() || it->second == 0) continue;
            a(i, k) = it->second;
            a(k, i) = 1.0 / it->second;
        }
    Eigen::EigenSolver<Eigen::MatrixXd> solver(a);
    int best = 0;
    for (int i = 1; i < n; ++i)
        if (solver.eigenvalues()[i].real() > solver.eigenvalues()[best].real()) best = i;
    Eigen::VectorXd v = solver.eigenvectors().col(best).real();
    v /= v.sum();
    return {v.begin(), v.end()};
}

// Location against Facilities typed into the goal's numerical grid and
// taken with Enter, as the user types it.
void typeJudgment(frmMain &m, const QString &value) {
    QVERIFY(Tabs::selectKey(m, QStringLiteral("N1")));
    m.assessment()->mnuCompareNumerical_Click();
    QCoreApplication::processEvents();
    FlexGrid *g = m.judgmentFlex();
    QVERIFY(g && g->Rows() == 4);
    m.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m));
    g->setFocus();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(1, 2).center());
    for (const QChar ch : value) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(g->TextMatrix(1, 2), value + QStringLiteral(".0"));
}

// The way the typed judgment is recorded.
void record(frmMain &m, const QString &how, QvTest::Prompts &p) {
    if (how == QLatin1String("Ctrl+S")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    } else if (how == QLatin1String("leaving the tab")) {
        p->expectMessage(Prompt::vbYes, QStringLiteral("Record judgments?"));
        m.Tab1->setCurrTab(0);
        m.model().subFileSave();
    } else if (how == QLatin1String("a command that saves itself")) {
        ModelCopiesOver::mnuFileCompress(m);
    } else {
        // File > Close's "Save changes" Yes.
        p->expectMessage(Prompt::vbYes, QStringLiteral("Save changes you made to"));
        ClosingOver::fcnSaveAndContinueOrRevert(m);
    }
}

void compareWithEigen(db::Connection &cn, int pid) {
    const Stored s = storedIn(cn, pid);
    QCOMPARE(s.j.at({QStringLiteral("N2"), QStringLiteral("N3")}), 4.0);
    const std::vector<double> expected = eigenPriorities(s);
    for (int i = 0; i < int(expected.size()); ++i)
        QVERIFY2(std::abs(s.priorities[i] - expected[i]) < 1e-4,
                 qPrintable(QStringLiteral("%1: stored %2, judgments give %3").arg(kCluster[i]).arg(s.priorities[i]).arg(expected[i])));
    // The figures a hand calculation of (4, .5, .333) gives.
    QVERIFY(std::abs(expected[0] - 0.359) < 0.001 && std::abs(expected[1] - 0.124) < 0.001);
}

// The sample opened in the window by the facilitator, who logs in as 0.
void openAsFacilitator(frmMain &m, const QString &path) {
    QvTest::Prompts p;
    p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
    QvTest::loadInWindow(m, path);
    QV_VERIFY_PROMPTS(p);
    QVERIFY(m.model().mAdoCn && m.model().mPID == 0);
}

const QStringList kWays{QStringLiteral("Ctrl+S"), QStringLiteral("leaving the tab"), QStringLiteral("the close's Yes"),
                        QStringLiteral("a command that saves itself")};

} // namespace

class tst_recordedpriorities : public QObject {
    Q_OBJECT
private slots:
    void init() {
        gProcess().gAutoAdvance = false;
        gProcess().gSuppressEnterCell = false;
    }
    void cleanup() { QvTest::Prompts reset; }

    void modelFile_data() {
        QTest::addColumn<QString>("how");
        for (const QString &w : kWays) QTest::newRow(qPrintable(w)) << w;
    }
    void modelFile() {
        QFETCH(QString, how);
        QvTest::SampleModelWindow w;
        w.path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("recordedpriorities-") +
                                                           QString(how).replace(QLatin1Char(' '), QLatin1Char('_'))) +
                                          QStringLiteral("/Sample.ahp"));
        frmMain &m = w.m;
        openAsFacilitator(m, w.path);
        m.model().mPromptToShowSensitivity = false;
        m.resize(1200, 800);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        const int pid = int(m.model().mPID);
        {
            QvTest::Prompts p;
            typeJudgment(m, QStringLiteral("4"));
            record(m, how, p);
            QV_VERIFY_PROMPTS(p);
        }
        // A command that saves itself writes the model's working copy; the
        // user's own saves write the file.
        const bool own = how != QLatin1String("a command that saves itself");
        if (own) QVERIFY(!m.model().mEditsNotInWorkingCopy);
        db::Connection file(db::Connection::fileConnectionString(w.path));
        file.setHoldsLock(false);
        file.Open();
        db::Connection &cn = own ? file : *m.model().mAdoCn;
        compareWithEigen(cn, pid);
        // The window shows what was stored.
        const NodeInfo *location = m.model().mcNodeinfo.Find(QStringLiteral("N2"));
        QVERIFY(location && std::abs(location->Lpriority - storedIn(cn, pid).priorities[0]) < 1e-6);
        m.model().DeleteBackupFolder();
    }

    void serverModel() {
        QV_PG_SERVER(pg);
        const QString name = QStringLiteral("RecordedPriorities");
        const QString file = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("recordedpriorities-server")) +
                                                      QStringLiteral("/Sample.ahp"));
        QCOMPARE(QvTest::createServerDatabase(pg, name), QString());
        QCOMPARE(SQLServer::fcnCopyAccessModelToSQL(file, pg->server(), name, false, pg->user(), pg->password()), QString());
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &m = *window;
        {
            QvTest::Prompts p;
            m.model().mDbSource = 3;
            m.model().mSQLSERVER = pg->server();
            m.model().mModelName = name;
            m.model().mDbWindowsAuthentication = false;
            m.model().mDbUserID = pg->user();
            m.model().mdbPassword = pg->password();
            m.model().setmAppFilename();
            m.model().mAbort = 0;
            p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));
            WindowParts::subFileLoad(m);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(m.model().mAdoCn && m.model().mAdoCn->isOpen());
        m.model().mPromptToShowSensitivity = false;
        m.resize(1200, 800);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        const int pid = int(m.model().mPID);
        {
            QvTest::Prompts p;
            typeJudgment(m, QStringLiteral("4"));
            record(m, QStringLiteral("Ctrl+S"), p);
            QV_VERIFY_PROMPTS(p);
        }
        QVERIFY(!m.model().mEditsNotInWorkingCopy);
        const auto cn = QvTest::openServerDatabase(pg, name);
        compareWithEigen(*cn, pid);
        m.model().changes().setUnsavedByHand(false);
        m.model().mUserMadeChanges = false;
        if (m.model().mAdoCn) m.model().mAdoCn->Close();
    }
};

QV_TEST_MAIN(tst_recordedpriorities)

} // namespace tests_recordedpriorities
#include "tst_recordedpriorities.moc"
