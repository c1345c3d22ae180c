// The low and high values dialog of a utility curve on a real main window:
// what it hands to the curve's editor, what it refuses and with which
// message, and that Cancel, the close box, Enter and Esc store nothing.
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"

#include "assessment/UtilityCurveView.h"
#include "assessment/frmLowHigh.h"

#include <QLineEdit>
#include <QPushButton>

namespace tests_lowhigh {

namespace {

// A main window whose curve editor shows the range 0 to 1 in its boxes.
struct Editor : TreeFixture {
    QLineEdit *low = new QLineEdit(&m), *high = new QLineEdit(&m);
    Editor() {
        m.utilityCurveView()->txtLow = low;
        m.utilityCurveView()->txtHigh = high;
        m.utilityCurveView()->mLow = 0;
        m.utilityCurveView()->mHigh = 1;
        low->setText(QStringLiteral("0"));
        high->setText(QStringLiteral("1"));
    }
    QString range() const { return QStringLiteral("%1..%2 [%3..%4]").arg(m.mUtilityCurve->mLow).arg(m.mUtilityCurve->mHigh).arg(low->text(), high->text()); }
};

} // namespace

class tst_LowHigh : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void okHandsTheRangeToTheEditor_data() {
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("message");   // empty: taken
        QTest::addColumn<QString>("range");     // the editor's range and boxes afterwards
        QTest::newRow("10 to 100") << "10" << "100" << "" << "10..100 [10..100]";
        QTest::newRow("negative and decimal") << "-2.5" << "0.5" << "" << "-2.5..0.5 [-2.5..0.5]";
        QTest::newRow("both empty") << "" << "" << "Please enter a number for the low X value." << "0..1 [0..1]";
        QTest::newRow("low not a number") << "ten" << "100" << "Please enter a number for the low X value." << "0..1 [0..1]";
        QTest::newRow("high not a number") << "10" << "" << "Please enter a number for the high X value." << "0..1 [0..1]";
        QTest::newRow("low above high") << "100" << "10" << "Low cannot equal or exceed high" << "0..1 [0..1]";
        QTest::newRow("low equals high") << "5" << "5" << "Low cannot equal or exceed high" << "0..1 [0..1]";
    }
    void okHandsTheRangeToTheEditor() {
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QString, message);
        QFETCH(QString, range);
        QvTest::Prompts p;
        Editor f;
        frmEnterHighLowValues dlg(&f.m);
        QVERIFY(dlg.txtLow->text().isEmpty() && dlg.txtHigh->text().isEmpty());
        dlg.txtLow->setText(low);
        dlg.txtHigh->setText(high);
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        dlg.cmdOK->click();
        QCOMPARE(f.range(), range);
        // A refused range keeps the dialog with what was typed, for another try.
        QCOMPARE(dlg.result(), message.isEmpty() ? int(QDialog::Accepted) : 0);
        QCOMPARE(dlg.txtLow->text(), low);
        QV_VERIFY_PROMPTS(p);
    }

    // Cancel returns the tab strip to the tab the curve was entered from; it,
    // the close box, Enter and Esc leave the editor's boxes as they were.
    void cancelAndKeysStoreNothing() {
        QvTest::Prompts p;
        Editor f;
        f.m.Tab1->setCurrTab(9);
        f.m.mEnteredTabFrom = 7;
        {
            frmEnterHighLowValues dlg(&f.m);
            dlg.txtLow->setText(QStringLiteral("10"));
            dlg.txtHigh->setText(QStringLiteral("100"));
            dlg.txtHigh->setFocus();
            QTest::keyClick(dlg.txtHigh, Qt::Key_Return);
            QTest::keyClick(dlg.txtHigh, Qt::Key_Enter);
            QTest::keyClick(dlg.txtHigh, Qt::Key_Escape);
            QCOMPARE(dlg.result(), 0);
            QCOMPARE(f.range(), QStringLiteral("0..1 [0..1]"));
            dlg.reject();   // the close box
            QCOMPARE(f.m.Tab1->CurrTab(), 9);
            QCOMPARE(f.range(), QStringLiteral("0..1 [0..1]"));
        }
        frmEnterHighLowValues dlg(&f.m);
        dlg.txtLow->setText(QStringLiteral("10"));
        dlg.txtHigh->setText(QStringLiteral("100"));
        dlg.cmdCancel->click();
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(f.m.Tab1->CurrTab(), 7);
        QCOMPARE(f.range(), QStringLiteral("0..1 [0..1]"));
        QV_VERIFY_PROMPTS(p);
    }

    // The window asks through the dialog when the curve lacks a bound.
    void windowOpensTheDialog() {
        QvTest::Prompts p;
        Editor f;
        p->expectDialog(QStringLiteral("frmEnterHighLowValues"), true, [](QDialog &d) {
            auto &dlg = static_cast<frmEnterHighLowValues &>(d);
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Quorvane 2000"));
            QVERIFY(!dlg.cmdOK->isDefault() && !dlg.cmdOK->autoDefault() && !dlg.cmdCancel->autoDefault());
            dlg.txtLow->setText(QStringLiteral("250"));
            dlg.txtHigh->setText(QStringLiteral("650"));
            dlg.cmdOK->click();
        });
        f.m.subEnterHighLowValues();
        QCOMPARE(f.range(), QStringLiteral("250..650 [250..650]"));
        QV_VERIFY_PROMPTS(p);
    }

    // The editor's own apply refuses a range out of order and shows its last one again.
    void editorRefusesARangeOutOfOrder() {
        QvTest::Prompts p;
        Editor f;
        f.low->setText(QStringLiteral("9"));
        f.high->setText(QStringLiteral("3"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Low cannot equal or exceed high"));
        f.m.utilityCurveView()->cmdUCApply_Click();
        QCOMPARE(f.range(), QStringLiteral("0..1 [0..1]"));
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_LowHigh)

} // namespace tests_lowhigh
#include "tst_lowhigh.moc"
