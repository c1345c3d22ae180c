// The questionnaire window on a real main window (offscreen): its Calculate,
// which the main window computes and shows the priorities of, its print
// preview and printed pages, which the main window's print window prints, and
// the main window's questionnaire command.
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "ModelFixture.h"
#include "PageCheck.h"
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"
#include "documents/DocumentCommands.h"
#include "output/report/QuestionnaireChoice.h"
#include "engine/EngineSupport.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "documents/frmRTF.h"
#include "output/print/frmPrint.h"
#include "output/report/frmQuestionnaire.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"
#include "assessment/AssessmentCommands.h"

#include <QLabel>
#include <QPushButton>

namespace tests_questionnairewindow {

namespace {

struct Quest : TreeFixture {
    std::unique_ptr<frmQuestionnaire> w;

    Quest() {
        showWindow(900, 650);
        m.model().mPromptToShowSensitivity = false;
        node(QString(), "N1", "Goal", 1);
    }
    // Children of N1, in this order.
    void children(const QStringList &keys) {
        for (const QString &k : keys) node("N1", k, QStringLiteral("Name ") + k, 1.0 / keys.size());
    }
    frmQuestionnaire &open() {
        select(QStringLiteral("N1"));
        w = std::make_unique<frmQuestionnaire>(m.model(), questionnaireWindowHost(m), &m);
        w->Form_Load();
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) qFatal("the questionnaire did not show");
        return *w;
    }
    Judgment &judgment(const QString &n1, const QString &n2, double j, bool changed = false) {
        Judgment r;
        r.WRT = QStringLiteral("N1");
        r.N1 = n1;
        r.N2 = n2;
        r.j = j;
        r.Changed = changed;
        r.PID = QStringLiteral("0");
        return m.model().store().mcJudgments.Add(r, r.WRT + n1 + n2);
    }
    FlexGrid *g() { return w->flxQuestionnaire; }
    void click(int row, int col) {
        g()->ShowCell(row, col);
        QTest::mouseClick(g()->viewport(), Qt::LeftButton, {}, g()->CellRect(row, col).center());
    }
    double j(const QString &key) {
        const Judgment *r = m.model().mcJudgments.Find(QStringLiteral("N1") + key);
        return r ? r->j.value() : -1;
    }
};

} // namespace

class tst_QuestionnaireWindow : public QObject {
    Q_OBJECT
private slots:
    void init() { gProcess().gSuppressEnterCell = false; }

    // Calculate closes the window, then the main window computes the cluster.
    void calculate() {
        Quest f;
        f.children({"N2", "N3", "N4"});
        f.judgment("N2", "N3", 1);
        f.judgment("N2", "N4", 1);
        f.judgment("N3", "N4", 1);
        f.open();
        f.click(0, 2);   // N2 over N3 by 9; the cluster stays complete, so nothing is asked
        f.w->cmdCalculate_Click();
        QVERIFY(f.w->isUnloaded());
        QVERIFY(!f.m.mfrmQuestionnaireLoaded);
        QVERIFY(f.m.model().mcNodeinfo.Item("N2").Lpriority > f.m.model().mcNodeinfo.Item("N3").Lpriority);
    }

    // Print preview runs the shared print job as the questionnaire's: its
    // question, the two scale lines and the grid, the window left as it was.
    void printPreview() {
        Quest f;
        f.children({"N2", "N3"});
        f.open();
        QvTest::Prompts p;
        f.w->tlbQ_ToolClick(QStringLiteral("ID_FilePrintpreview"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(gProcess().gPrintCaller, 8);
        QVERIFY(!gProcess().gPrintAborted);
        QVERIFY(!f.w->isUnloaded());
        const QString page = PageCheck::read(frmPrint::shared().vp(), 1).all();
        for (const char *t : {"with respect to:", "Circle one number per row below using the scale:", "5 = Strong"})
            QVERIFY2(page.contains(QString::fromLatin1(t)), t);
        frmPrint::shared().hide();
    }

    // Printed, long names wrap within their columns: the scale keeps a
    // readable size, every word of the names is on the page, and no text is
    // cut by a cell's sides, top or bottom.
    void printedNamesWrap_data() {
        QTest::addColumn<int>("words");   // of each name
        QTest::addColumn<bool>("report");   // in the model report, the window laid out unseen
        QTest::addColumn<int>("width");     // of the window, pixels; 0 as it opens
        QTest::newRow("short") << 1 << false << 0;
        QTest::newRow("long") << 10 << false << 0;
        QTest::newRow("very long") << 24 << false << 0;
        QTest::newRow("long, in a wide window") << 10 << false << 2400;
        QTest::newRow("very long, in a wide window") << 24 << false << 3000;
        QTest::newRow("report, short") << 1 << true << 0;
        QTest::newRow("report, long") << 10 << true << 0;
        QTest::newRow("report, very long") << 24 << true << 0;
    }
    void printedNamesWrap() {
        QFETCH(int, words);
        QFETCH(bool, report);
        QFETCH(int, width);
        Quest f;
        QStringList first, second;
        for (int i = 1; i <= words; ++i) {
            first << QStringLiteral("left%1").arg(i);
            second << QStringLiteral("right%1").arg(i);
        }
        f.node("N1", "N2", first.join(' '), 0.5);
        f.node("N1", "N3", second.join(' '), 0.5);
        QvTest::Prompts p;
        if (report) {
            f.select(QStringLiteral("N1"));
            modPrintReprts::gcQuestionnaireNodes = {f.tn(QStringLiteral("N1"))};
            gProcess().gPrintCaller = 4;
            FlagGuard<bool> reporting(Engine::calcState().gPrintingModelReport, true);
            frmPrint &w = frmPrint::shared();
            w.vp().startDoc();
            w.subPrintQuestionnaire(false);
            w.vp().endDoc();
        } else {
            f.open();
            if (width > 0) {
                f.w->resize(width, f.w->height());
                QApplication::processEvents();
            }
            f.w->tlbQ_ToolClick(QStringLiteral("ID_FilePrintpreview"));
        }
        QV_VERIFY_PROMPTS(p);
        const Printing::PageDocument &doc = frmPrint::shared().vp();
        QList<PageCheck::Page> pages = PageCheck::readAll(doc);
        QVERIFY(!pages.isEmpty());
        const PageCheck::Page &page = pages[0];
        if (!qEnvironmentVariableIsEmpty("QV_QUESTIONNAIRE_PNG"))
            doc.image(1, 100).save(qEnvironmentVariable("QV_QUESTIONNAIRE_PNG") + QString::number(words) + (report ? QStringLiteral("r") : QString()) + QString::number(width) + QStringLiteral(".png"));
        QStringList texts = page.strings();
        const QString all = texts.join(' ');
        for (const QString &w : first + second) QVERIFY2(all.contains(w), qPrintable(w));
        // The scale's "5"s: at least 7 points (140 twips) high.
        int fives = 0;
        for (const PageCheck::Text &t : page.texts)
            if (t.text == QLatin1String("5")) {
                ++fives;
                QVERIFY2(t.box.height() >= 140, qPrintable(QString::number(t.box.height())));
            }
        QCOMPARE(fives, 2);
        QCOMPARE(PageCheck::cutInCells(page), QStringList());
        QCOMPARE(PageCheck::offPaper(page), QStringList());
        frmPrint::shared().hide();
        if (f.w) f.w->unload();
    }

    // The main window's command shows the window modally for the selected node.
    void commandShowsTheWindow() {
        Quest f;
        f.children({"N2", "N3", "N4"});
        f.select(QStringLiteral("N1"));
        int rows = 0;
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("frmQuestionnaire"), false, [&](QDialog &d) {
            auto &q = static_cast<frmQuestionnaire &>(d);
            rows = q.flxQuestionnaire->Rows();
            q.flxQuestionnaire->Select(2, 3);
            q.flxQuestionnaire_KeyPress('8');
            q.cmdOK_Click();
        });
        f.m.assessment()->mnuAssessmentQuestionnaire_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(rows, 3);
        QCOMPARE(f.j("N3N4"), 8.0);
        QVERIFY(!f.m.mfrmQuestionnaireLoaded);
        QVERIFY(!frmQuestionnaire::current());
    }
};

QV_TEST_MAIN(tst_QuestionnaireWindow)

} // namespace tests_questionnairewindow
#include "tst_questionnairewindow.moc"
