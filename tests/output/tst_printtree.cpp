// The hierarchy printed as a tree from the model view: the goal without a
// question, the children of a node only, the two refusals, collapsed nodes,
// two nodes of one caption both connected, a caption wider than the page,
// many nodes over pages; the tree's nodes untouched.
#include "ModelTree.h"
#include "PageCheck.h"

#include "common/MBform.h"
#include "common/ProcessState.h"
#include "output/print/frmPrint.h"
#include "platform/printing/PageDocument.h"

#include <QPushButton>

namespace tests_printtree {

namespace {

// Goal over A (A1, A2) and B (B1); "Twin" under A and under B, in the
// model's own tree: the print window prints the tree it is handed.
struct Tree : ModelTree {
    frmPrint w;
    Tree() {
        node(QString(), "N1", "Goal");
        node("N1", "N2", "A");
        node("N1", "N3", "B");
        node("N2", "N4", "A1");
        node("N2", "N5", "Twin");
        node("N3", "N6", "Twin");
        node("N3", "N7", "B1");
        for (const char *k : {"N1", "N2", "N3"}) tn(k).setExpanded(true);
        w.gTVtoPrint = &tree;
        w.vp().startDoc();
        w.subSetPageMargins();
        gProcess().gPrintAborted = false;
    }
    ~Tree() { gProcess().gPrintAborted = false; }
    QList<PageCheck::Page> print(bool expect = true) {
        const bool ok = w.Print_TreeView();
        [&] { QCOMPARE(ok, expect); }();
        w.vp().endDoc();
        return PageCheck::readAll(w.vp());
    }
};

QString allText(const QList<PageCheck::Page> &pages) {
    QStringList s;
    for (const auto &p : pages) s << p.strings();
    return s.join(QLatin1Char('|'));
}

} // namespace

class tst_PrintTree : public QObject {
    Q_OBJECT
private slots:
    // From the goal: every expanded node, each level one indent further right, no question.
    void wholeTreeFromGoal() {
        QvTest::Prompts p;
        Tree t;
        t.select("N1");
        const QStringList tags{t.tn("N4").Tag().toString(), t.tn("N5").Tag().toString()};
        const auto pages = t.print();
        QCOMPARE(pages.size(), 1);
        const PageCheck::Page &pg = pages[0];
        for (const char *c : {"Goal", "A", "B", "A1", "B1"}) QVERIFY2(pg.has(QString::fromLatin1(c)), c);
        QCOMPARE(pg.count(QStringLiteral("Twin")), 2);
        const double goal = pg.find(QStringLiteral("Goal")).box.left();
        const double a = pg.find(QStringLiteral("A")).box.left();
        const double a1 = pg.find(QStringLiteral("A1")).box.left();
        QVERIFY(a > goal + 100);
        QVERIFY(std::abs((a1 - a) - (a - goal)) < 2);
        QCOMPARE(gProcess().gPrintNIDs,
                 (QStringList{"N1", "N2", "N4", "N5", "N3", "N6", "N7"}));
        // Where the nodes went is the run's; the tree's nodes keep their tags.
        QCOMPARE((QStringList{t.tn("N4").Tag().toString(), t.tn("N5").Tag().toString()}), tags);
        QCOMPARE(PageCheck::offPaper(pg), QStringList());
        QV_VERIFY_PROMPTS(p);
    }

    // A collapsed node prints, its descendants do not.
    void collapsedBranch() {
        QvTest::Prompts p;
        Tree t;
        t.tn("N3").setExpanded(false);
        t.select("N1");
        const QString all = allText(t.print());
        QVERIFY(all.contains(QStringLiteral("B")));
        QVERIFY(!all.contains(QStringLiteral("B1")));
        QCOMPARE(all.count(QStringLiteral("Twin")), 1);
        QV_VERIFY_PROMPTS(p);
    }

    // Another node selected: the question; children only, the whole tree, cancel, the refusals.
    void question_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("collapse");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("first");
        QTest::newRow("children only") << "N2" << 1 << false << true << "" << "A";
        QTest::newRow("entire hierarchy") << "N2" << 2 << false << true << "" << "Goal";
        QTest::newRow("cancel") << "N2" << 0 << false << false << "" << "";
        QTest::newRow("no children") << "N4" << 1 << false << false << "doesn't have children" << "";
        QTest::newRow("collapsed") << "N2" << 1 << true << false << "you have to expand this node" << "";
    }
    void question() {
        QFETCH(QString, selected);
        QFETCH(int, answer);
        QFETCH(bool, collapse);
        QFETCH(bool, printed);
        QFETCH(QString, message);
        QFETCH(QString, first);
        QvTest::Prompts p;
        Tree t;
        if (collapse) t.tn("N2").setExpanded(false);
        t.select(selected);
        p->expectDialog(QStringLiteral("MBform"), true, [answer](QDialog &d) {
            auto &box = static_cast<MBform &>(d);
            QCOMPARE(box.windowTitle(), QStringLiteral("Print"));
            QCOMPARE(MBform::HelpContextID(), 36);
            box.cmd[size_t(answer)]->click();
        });
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        const auto pages = t.print(printed);
        QCOMPARE(gProcess().gPrintAborted, !printed);
        if (printed) {
            QCOMPARE(pages[0].texts.value(0).text, first);
            if (answer == 1) QVERIFY(!allText(pages).contains(QStringLiteral("Goal")));
        } else {
            QVERIFY(allText(pages).isEmpty());
        }
        QV_VERIFY_PROMPTS(p);
    }

    // A caption wider than the page is cut to the room left and wraps inside it.
    void wideCaption() {
        QvTest::Prompts p;
        Tree t;
        t.tn("N7").setText(QString(60, QLatin1Char('x')) + QLatin1Char(' ') + QString(60, QLatin1Char('y')));
        t.select("N1");
        const auto pages = t.print();
        for (const auto &pg : pages) QCOMPARE(PageCheck::offPaper(pg), QStringList());
        QV_VERIFY_PROMPTS(p);
    }

    // Many nodes run over pages, every node printed once.
    void overPages() {
        QvTest::Prompts p;
        Tree t;
        for (int i = 10; i < 130; ++i) t.node("N3", QStringLiteral("N%1").arg(i), QStringLiteral("Node %1").arg(i));
        t.select("N1");
        const auto pages = t.print();
        QVERIFY(pages.size() >= 2);
        const QString all = allText(pages);
        for (int i = 10; i < 130; ++i) QVERIFY(all.contains(QStringLiteral("Node %1").arg(i)));
        for (const auto &pg : pages) QCOMPARE(PageCheck::offPaper(pg), QStringList());
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_PrintTree)
} // namespace tests_printtree
#include "tst_printtree.moc"
