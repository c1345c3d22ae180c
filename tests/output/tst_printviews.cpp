// The print window's steps of the pairwise panes that need no view: the
// scale's labels from 9 down to 1 and up again, and the group window's
// pointer strip against the printable width. The views on paper are in
// tst_printviewswindow.cpp.
#include "QvTest.h"

#include "common/ProcessState.h"
#include "output/print/frmPrint.h"

namespace tests_printviews {

class tst_PrintViews : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        gProcess().gGridToPrint = nullptr;
        gProcess().gPrintAborted = false;
        gProcess().gPrintNIDs = QStringList{QString()};
    }

    // The label after n, from 9 down to 1 and up again; anything else is a fault.
    void labelSequence() {
        QvTest::Prompts prompts;
        frmPrint w;
        QList<int> labels;
        int n = 0;
        for (int i = 0; i < 17; ++i) labels << (n = w.Calculate_n(n));
        QCOMPARE(labels, (QList<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        prompts->expectMessage(Prompt::vbOK, QStringLiteral("Something is wrong in function Calculate_n"));
        QCOMPARE(w.Calculate_n(10), 0);
        QV_VERIFY_PROMPTS(prompts);
    }

    // The group window's pointer strip against the printable width.
    void pointerFactor_data() {
        QTest::addColumn<double>("strip");
        QTest::addColumn<double>("factor");
        QTest::newRow("narrower") << 5000.0 << 1.0;
        QTest::newRow("as wide") << 9000.0 << 1.0;
        QTest::newRow("5 % wider") << 9450.0 << 1.1;
        QTest::newRow("30 % wider") << 11700.0 << 1.3;
    }
    void pointerFactor() {
        QFETCH(double, strip);
        QFETCH(double, factor);
        QCOMPARE(frmPrint::groupPointerFactor(strip, 9000), factor);
    }
};

QV_TEST_MAIN(tst_PrintViews)
} // namespace tests_printviews
#include "tst_printviews.moc"
