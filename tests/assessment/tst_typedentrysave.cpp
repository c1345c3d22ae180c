// What is typed into the numerical grid's cells over a model alone: a value
// the grid refuses says why and how to enter it; Alt+I inverts the cell also
// with its editor open. On the shown grid, with key clicks
// (tst_typedentrysavewindow.cpp saves while an entry is typed).
#include "QvTest.h"
#include "ModelFixture.h"
#include "PairwiseModel.h"
#include "common/ProcessState.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <QtTest>

namespace tests_typedentrysave {

namespace {

// The goal N1 over N2..N4 judged numerically by the facilitator, saved to a
// model file; the cell of N2 against N3 clicked, as the user clicks it.
struct Judging : PairwiseModel {
    QvTest::ModelFile file;
    FlexGrid *g = nullptr;
    Judging() {
        node(QString(), "N1", "Goal", 1, false)->jMode = QStringLiteral("N");
        for (const char *c : {"N2", "N3", "N4"}) node("N1", c, QStringLiteral("E ") + QLatin1String(c));
        model.mAdoCn = file.connection();
        model.loadModelProperties();
        gProcess().gRecalculateBeforeSave = false;
        gProcess().gAutoAdvance = false;
        model.mAppFilename = file.path();
        model.mDbSource = 1;
        model.mPID = 0;
        model.mFacilitator = true;
        model.mbQuiet = true;
        g = open();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        g->setFocus();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(1, 2).center());
    }
    // Keys typed into the cell, the editor left open.
    void type(const QString &keys) {
        for (const QChar ch : keys) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QVERIFY(g->IsEditing());
    }
    // The judgment of N2 against N3 in the file, read apart from the model
    // (leaving the model closes its connection).
    QVariant stored() {
        db::Connection cn(db::Connection::fileConnectionString(file.path()));
        cn.setHoldsLock(false);
        cn.Open();
        return cn.Scalar(QStringLiteral("SELECT J FROM Judgments WHERE PID = 0 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'"));
    }
};

} // namespace

class tst_typedentrysave : public QObject {
    Q_OBJECT

private slots:
    // A value the grid does not take is refused with why and how to enter
    // it, and the editor stays open with it.
    void refusedValueSaysHow_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("how");
        QTest::newRow("below 1") << "0.5" << "Please enter a number or expression >= 1..." << "type 2 and press Alt+I";
        QTest::newRow("expression below 1") << "1/4" << "Please enter a number or expression >= 1..." << "type 4 and press Alt+I";
        QTest::newRow("zero") << "0" << "Please enter a number or expression >= 1..." << "Delete erases";
        QTest::newRow("a letter") << "abc" << "Please enter a number" << "such as 3 or 9/2";
    }
    void refusedValueSaysHow() {
        QFETCH(QString, typed);
        QFETCH(QString, said);
        QFETCH(QString, how);
        Judging f;
        QvTest::Prompts p;
        f.type(typed);
        p->expectMessage(Prompt::vbOK, said);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QV_VERIFY_PROMPTS(p);
        QVERIFY2(p->asked().value(0).text.contains(how), qPrintable(p->asked().value(0).text));
        QVERIFY(f.g->IsEditing());
        QCOMPARE(f.g->TextMatrix(1, 2), QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

    // Alt+I inverts the clicked cell whether or not its editor is open: what
    // is in the editor is taken first, and no "i" is typed.
    void altIInvertsWithTheEditorOpen_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::newRow("a value typed") << "2" << "2.0r";
        QTest::newRow("the editor just opened") << "" << "3.0r";
    }
    void altIInvertsWithTheEditorOpen() {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        Judging f;
        QvTest::Prompts p;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        f.set(1, 2, QStringLiteral("3.0"), false);
        QTest::mouseClick(f.g->viewport(), Qt::LeftButton, {}, f.g->CellRect(1, 2).center());
        QCOMPARE(f.g->IsEditing(), true);
        if (!typed.isEmpty()) f.type(typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!f.g->IsEditing());
        QCOMPARE(f.upperCells().section(QLatin1Char(' '), 0, 0), cell);
        QVERIFY(f.model.mJdgInClusterChanged);
    }

};

QV_TEST_MAIN(tst_typedentrysave)

} // namespace tests_typedentrysave

#include "tst_typedentrysave.moc"
