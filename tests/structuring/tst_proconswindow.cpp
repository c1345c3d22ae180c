// The pros/cons pane in real main windows offscreen, where the window
// itself takes part: the tree pane shown back when there is no alternative
// to add a pro to, a long text whole in its box in the pane the View command
// shows, and the pros and cons kept through a save and a reopen. The
// pane over a model alone is tst_procons.cpp.
#include "QvTest.h"
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"

#include "mainwindow/AltsList.h"
#include "model/ModelStore.h"
#include "structuring/StructuringPanes.h"

#include <QDir>
#include <QFileInfo>

namespace tests_proconswindow {

namespace {

struct Pane : TreeFixture {
    StructuringPanes &p = *StructuringPanes::of(m.model());
    Pane() {
        m.model().mFacilitator = true;
        node(QString(), "N1", "Goal", 1, true);
        node("N1", "N2", "Cost", 1);
        m.model().mNextNodeID = 3;
        alt("A1", "North");
        alt("A2", "South");
        m.altsList().subSetAltFlxText();
        m.flxAlts->setRow(0);
    }
    cPC &add(const QString &aid, const char *type, const QString &desc, int id) {
        cPC r;
        r.PCid = QString::number(id);
        r.PC4A = qint16(aid.mid(1).toInt());
        r.PCtype = QString::fromLatin1(type);
        r.desc = desc;
        return m.model().store().mcProCons.Add(r, QString::number(id));
    }
    PaneBox *box(int id) { return p.pcItem(id); }
};

} // namespace

class tst_ProConsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noActiveAlternativeSaysSo() {
        TreeFixture f;
        f.m.model().mFacilitator = true;
        f.node(QString(), "N1", "Goal", 1, true);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "There are no active alternatives.");
        StructuringPanes::of(f.m.model())->cmdAddProCon_Click(1);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.model().mcProCons.Count(), 0);
    }

    // A pro or con longer than its box's width is shown whole: the box keeps
    // its width and wraps the text over as many lines as it needs.
    void longTextIsWholeInItsBox_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << "Cheap";
        QTest::newRow("long") << "Close to the river, the station and the schools, with a view over the old town";
    }

    void longTextIsWholeInItsBox() {
        QFETCH(QString, text);
        Pane f;
        f.showWindow(1200, 800);
        f.m.tlbMain_ToolClick(QStringLiteral("ID_ViewAlternativeProCon"));
        f.add("A1", "PRO", text, 1).Top = 100;
        strBas::subDrawProConPane(f.p, 0);
        PaneBox *b = f.box(1);
        QVERIFY(b);
        const int room = b->contentsRect().width() - b->indent();
        const bool oneLine = b->fontMetrics().horizontalAdvance(text) <= room;
        QVERIFY2(oneLine || (b->wordWrap() && b->heightForWidth(b->width()) <= b->height()),
                 qPrintable(QStringLiteral("%1 px of text in %2 px").arg(b->fontMetrics().horizontalAdvance(text)).arg(room)));
    }

    void savedAndReopened() {
        const QString path = QvTest::tempPath("proconsave") + QStringLiteral("/procons.ahp");
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            QvTest::ModelFile file(path);
            file.exec("INSERT INTO AltsGlobal (AID, AltName) VALUES ('A1', 'North')");
            file.exec("INSERT INTO AltsActive (AID) VALUES ('A1')");
        }
        {
            frmMain m;
            QvTest::loadInWindow(m, path);
            QVERIFY(!m.model().mAppFilename.isEmpty());
            m.model().mFacilitator = true;
            m.altsList().subSetAltFlxText();
            m.flxAlts->setRow(0);
            QvTest::Prompts p;
            p->expectInput("Cheap & close", "Enter Pro:");
            p->expectInput("Noisy", "Enter Con:");
            StructuringPanes::of(m.model())->cmdAddProCon_Click(1);
            StructuringPanes::of(m.model())->cmdAddProCon_Click(2);
            QV_VERIFY_PROMPTS(p);
            m.model().store().mcProCons.Item("1").InHierarchy = true;
            m.model().subFileSave();
            QVERIFY(!m.model().mEditsNotInWorkingCopy);
        }
        frmMain again;
        QvTest::loadInWindow(again, path);
        QCOMPARE(again.model().mcProCons.Count(), 2);
        QCOMPARE(again.model().mcProCons.Item("1").desc, QString("Cheap & close"));
        QCOMPARE(again.model().mcProCons.Item("2").PCtype, QString("CON"));
        QVERIFY(again.model().mcProCons.Item("1").InHierarchy);
        QCOMPARE(again.model().mcProCons.Item("2").Top, 40);
        QCOMPARE(again.model().mNextProConID, 3);
    }
};

QV_TEST_MAIN(tst_ProConsWindow)
} // namespace tests_proconswindow
#include "tst_proconswindow.moc"
