// The sensitivity launch in a main window where the window itself answers: a
// graph this version does not have is refused with the window's message
// naming the command, from the launch and from another sensitivity window.
#include "QvTest.h"
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"
#include "sensitivity/SensClass.h"
#include "sensitivity/SensWindow.h"
#include "sensitivity/SensitivityCommands.h"

namespace tests_sensmainwindow {

namespace {

void registerAll() {
    for (int k = 1; k <= 5; ++k) SensPlots::setFactory(k, [](SensWindow &w) { return new SensPlot(w); });
}

// Goal: A (A1, A2) and B; alternatives X and Y.
struct Model : TreeFixture {
    Model() {
        node(QString(), "N1", "Goal", 1, true);
        node("N1", "N2", "A", 0.6, true);
        node("N1", "N3", "B", 0.4, true);
        node("N2", "N4", "A1", 0.7, true);
        node("N2", "N5", "A2", 0.3, true);
        for (const char *aid : {"X", "Y"}) {
            alt(aid, QStringLiteral("Site %1").arg(QLatin1String(aid)));
            for (const char *wrt : {"N3", "N4", "N5"}) prty(aid, wrt, 0.5);
        }
        m.model().mSynIdeal = 0;
    }
    ~Model() {
        if (m.mSensClass) delete m.mSensClass.data();
    }
    SensClass *sens() { return m.mSensClass; }
    void launch(const char *selected, int index) {
        select(selected);
        m.mSensitivity->mnuSensDo_Click(qint16(index));
    }
};

} // namespace

class tst_SensMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { registerAll(); }

    void graphNotInThisVersion() {
        QvTest::Prompts p;
        Model f;
        SensPlots::setFactory(kindGradient, {});
        p->expectMessage(Prompt::vbOK, QStringLiteral("is not available in this version of Quorvane."));
        f.launch("N1", 3);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!f.sens());
        // From another sensitivity window the same.
        f.launch("N1", 1);
        p->expectMessage(Prompt::vbOK, QStringLiteral("is not available"));
        f.sens()->Window(QStringLiteral("GRAD"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.sens()->frmLoaded(3).toInt(), 0);
    }
};

QV_TEST_MAIN(tst_SensMainWindow)

} // namespace tests_sensmainwindow

#include "tst_sensmainwindow.moc"
