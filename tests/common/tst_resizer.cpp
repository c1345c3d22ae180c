/*
 * Checks that clsResizer scales a form's controls in proportion to the form. GetMySizes() records
 * the layout at the starting size, the form is resized, and ResizeAll() then places the controls
 * from that record and signals completion. Fixture builds the form in twips, and the expected
 * values are worked out in twips too and converted to pixels last, so both sides round alike.
 */
#include "QvTest.h"
#include "common/FormResizer.h"
#include "platform/QvError.h"
#include "platform/twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>
#include <memory>

namespace tests_resizer {

namespace {

// A window laid out in twips at 6000 x 3000 with a few controls, one of them parked
// 1005 twips into a hidden page (at 1005 - 75000), and a grid, a slider label and a shape.
struct Fixture {
    // Owns the form, and through Qt's parent links each control added to it, so the plain new
    // calls below need no delete.
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QWidget *add(QWidget *w, const char *name, double l, double t, double wd, double h, double pt = 10) {
        w->setParent(form.get());
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(Twips::toPixelsX(l), Twips::toPixelsY(t), Twips::toPixelsX(wd), Twips::toPixelsY(h));
        QFont f = w->font();
        f.setPointSizeF(pt);
        w->setFont(f);
        return w;
    }
    Fixture() {
        form->resize(Twips::toPixelsX(6000), Twips::toPixelsY(3000));
        add(new QPushButton, "cmdOK", 600, 300, 1200, 450);
        // The left edge comes to -73995 twips, far outside the visible form.
        add(new QLabel, "parked", 1005 - 75000, 600, 900, 300);
        add(new QLabel, "flxQuestionnaire", 150, 1200, 3000, 1500, 9);
        add(new QLabel, "lblvrb", 300, 150, 2400, 300);
        add(new QFrame, "shape", 4500, 2250, 750, 600);
        new QLabel(form.get());   // unnamed: a part, not a control
    }
    // Changes the form alone; the controls stay where they are until ResizeAll() runs.
    void resizeTo(double w, double h) { form->resize(Twips::toPixelsX(w), Twips::toPixelsY(h)); }
    // The name must belong to a control that still exists, as the result of findChild() is used
    // without a test.
    QRect geo(const char *name) const { return form->findChild<QWidget *>(QString::fromLatin1(name))->geometry(); }
    double pt(const char *name) const { return form->findChild<QWidget *>(QString::fromLatin1(name))->font().pointSizeF(); }
};

QRect px(double l, double t, double w, double h) {
    return QRect(Twips::toPixelsX(l), Twips::toPixelsY(t), Twips::toPixelsX(w), Twips::toPixelsY(h));
}

} // namespace

class tst_Resizer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scaling_data() {
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::newRow("double both") << 12000.0 << 6000.0;
        QTest::newRow("double width only") << 12000.0 << 3000.0;
        QTest::newRow("half height") << 6000.0 << 1500.0;
        QTest::newRow("same") << 6000.0 << 3000.0;
    }
    void scaling() {
        QFETCH(double, w);
        QFETCH(double, h);
        Fixture f;
        clsResizer r;
        // Has to run before the resize, since the sizes found here are the base for each ratio.
        r.GetMySizes(f.form.get());
        QSignalSpy done(&r, &clsResizer::ResizeAllComplete);
        f.resizeTo(w, h);
        r.ResizeAll(f.form.get());
        QCOMPARE(done.count(), 1);
        // Fonts follow the smaller ratio. At 12000 x 3000, rx is 2 and ry is 1, so cmdOK doubles
        // its width while its font stays at 10 points.
        const double rx = w / 6000, ry = h / 3000, rf = qMin(rx, ry);
        QCOMPARE(f.geo("cmdOK"), px(600 * rx, 300 * ry, 1200 * rx, 450 * ry));
        QCOMPARE(f.pt("cmdOK"), 10 * rf);
        // Parked controls keep their offset and scale in their visible part.
        QCOMPARE(f.geo("parked").x(), Twips::toPixelsX(1005 * rx - 75000));
        QCOMPARE(f.geo("shape"), px(4500 * rx, 2250 * ry, 750 * rx, 600 * ry));
        // The verbal-scale label keeps its width.
        QCOMPARE(f.geo("lblvrb"), QRect(Twips::toPixelsX(300 * rx), Twips::toPixelsY(150 * ry), Twips::toPixelsX(2400),
                                        Twips::toPixelsY(300 * ry)));
        // 9 points is the size given to flxQuestionnaire; the resizer reports the scaled grid font
        // in this member.
        QCOMPARE(double(r.mgridFontSize), 9 * rf);
    }

    // Sizes come from the recorded values: very small, then large again, lands exactly.
    void noDriftAfterShrinking() {
        Fixture f;
        clsResizer r;
        r.GetMySizes(f.form.get());
        // The height is half the width, so both ratios agree. They run 0.1, 0.025, 1.5 and 2;
        // scaling from the previous pixels would lose the button's size at 0.025, where 1200 twips
        // become 30.
        for (double w : {600.0, 150.0, 9000.0, 12000.0}) {
            f.resizeTo(w, w / 2);
            r.ResizeAll(f.form.get());
        }
        QCOMPARE(f.geo("cmdOK"), px(1200, 600, 2400, 900));
        QCOMPARE(f.pt("cmdOK"), 20.0);
    }

    void controlsGoneIsAnError() {
        Fixture f;
        clsResizer r;
        r.GetMySizes(f.form.get());
        // Deleting the frame takes it out of the form, so the record now holds a control that the
        // form no longer has.
        delete f.form->findChild<QWidget *>("shape");
        try {
            r.ResizeAll(f.form.get());
            QFAIL("no error");
        } catch (const QvError &e) {
            // With its top bit set the literal does not fit a positive int; the cast gives the
            // negative number to compare with.
            QCOMPARE(e.number(), int(0x80040259u));
            QVERIFY(e.message().contains("clsResizer.ResizeAll"));
        }
    }
};

QV_TEST_MAIN(tst_Resizer)

} // namespace tests_resizer
#include "tst_resizer.moc"
