// Direct entry of priorities run from the real main window's toolbar
// (offscreen); tst_directentry.cpp has the entry itself over a model alone.
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "common/ProcessState.h"
#include "ModelFixture.h"
#include "PairwiseFixture.h"
#include "assessment/frmDirectEntry.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tabs/TabStrip.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"
#include "assessment/AssessmentCommands.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <cmath>

namespace tests_directentrywindow {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QString kTooLarge = QStringLiteral("Please enter any number greater then 0 and less then .999999999");
const QString kNotPositive = QStringLiteral("Only positive numbers can be entered");
const QString kTwoFactors = QStringLiteral("There must be at least two factors for pairwise comparisons.");

struct Grid : PairwiseWindow {
    // N1 over n children N2..; lps: their stored local priorities.
    void cluster(int n, const QList<double> &lps = {}) {
        node(QString(), "N1", "Goal", 1, false)->jMode = QStringLiteral("N");
        for (int i = 2; i <= n + 1; ++i)
            node("N1", QStringLiteral("N%1").arg(i), QStringLiteral("E %1").arg(i), lps.value(i - 2, 0.0));
        select(QStringLiteral("N1"));
        m.assessment()->showMode(QStringLiteral("N"));
    }
    void judgment(const QString &n1, const QString &n2, double j) { TreeFixture::judgment(QStringLiteral("N1"), n1, n2, j); }
    // The upper cells as "text/r|b" per cell (r red, b bold), row by row.
    QString upper() { return upperCells(true); }
};

} // namespace

class tst_directentrywindow : public QObject {
    Q_OBJECT
private slots:
    void init() { gProcess().gSuppressEnterCell = false; }

    // The command is on the toolbar.
    void toolRunsTheCommand() {
        QvTest::Prompts p;
        Grid f;
        f.cluster(1);
        p->expectMessage(Prompt::vbOK, kTwoFactors);
        f.m.tlbMain_ToolClick(QStringLiteral("ID_AssessmentDirect"));
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_directentrywindow)

} // namespace tests_directentrywindow
#include "tst_directentrywindow.moc"
