// A save while a judgment is still being typed into the numerical grid's
// cell takes it first, or says it did not and leaves the file as it was. On
// the shown window, with its keys and tools (tst_typedentrysave.cpp has the
// grid's own refusals and Alt+I over a model alone).
#include "QvTest.h"
#include "ModelFixture.h"
#include "PairwiseFixture.h"
#include "common/ProcessState.h"
#include "shell/WindowParts.h"
#include "platform/db/Connection.h"
#include "mainwindow/hosts/ClosingHostOver.h"

#include <QApplication>
#include <QtTest>

namespace tests_typedentrysavewindow {

namespace {

// The goal N1 over N2..N4 judged numerically by the facilitator, saved to a
// model file; the cell of N2 against N3 clicked, as the user clicks it.
struct Judging : PairwiseWindow {
    QvTest::ModelFile file;
    FlexGrid *g = nullptr;
    Judging() {
        node(QString(), "N1", "Goal", 1, false)->jMode = QStringLiteral("N");
        for (const char *c : {"N2", "N3", "N4"}) node("N1", c, QStringLiteral("E ") + QLatin1String(c));
        m.model().mAdoCn = file.connection();
        m.model().loadModelProperties();
        gProcess().gRecalculateBeforeSave = false;
        gProcess().gAutoAdvance = false;
        m.model().mAppFilename = file.path();
        m.model().mDbSource = 1;
        m.model().mPID = 0;
        m.model().mFacilitator = true;
        m.model().mbQuiet = true;
        g = open();
        m.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        g->setFocus();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->CellRect(1, 2).center());
    }
    // Keys typed into the cell, the editor left open.
    void type(const QString &keys) {
        for (const QChar ch : keys) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QVERIFY(g->IsEditing());
    }
    // The judgment of N2 against N3 in the file, read apart from the window
    // (leaving the model closes its connection).
    QVariant stored() {
        db::Connection cn(db::Connection::fileConnectionString(file.path()));
        cn.setHoldsLock(false);
        cn.Open();
        return cn.Scalar(QStringLiteral("SELECT J FROM Judgments WHERE PID = 0 AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'"));
    }
};

} // namespace

class tst_typedentrysavewindow : public QObject {
    Q_OBJECT

private slots:
    // Every way a save starts takes the judgment being typed.
    void saveTakesTheEntryBeingTyped_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ctrl+S") << "keys";
        QTest::newRow("File > Save") << "tool";
        QTest::newRow("leaving the model") << "leave";
    }
    void saveTakesTheEntryBeingTyped() {
        QFETCH(QString, how);
        QvTest::Prompts p;
        Judging f;
        f.type(QStringLiteral("3"));
        if (how == QLatin1String("keys")) QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        else if (how == QLatin1String("tool")) WindowParts::tlbMain_ToolClick(f.m, QStringLiteral("ID_FileSave"));
        else ClosingOver::fcnSaveAndContinueOrRevert(f.m, true);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!f.g->IsEditing());
        QCOMPARE(f.g->TextMatrix(1, 2), QStringLiteral("3.0"));
        QCOMPARE(f.stored().toDouble(), 3.0);
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);
    }

    // An entry the grid does not take is named, the save leaves it out and
    // the file as it was, and the entry stays in its editor to be corrected.
    void refusedEntryIsSaidAndLeftOut() {
        Judging f;
        QvTest::Prompts p;
        const QByteArray before = QvTest::fileHash(f.file.path());
        const auto rows = QvTest::rowsWithIds(f.file.cn());
        f.type(QStringLiteral("0.5"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Please enter a number or expression >= 1"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("was not taken, so the save leaves it out"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(f.g->IsEditing());
        QCOMPARE(QvTest::fileHash(f.file.path()), before);
        QCOMPARE(QvTest::rowsWithIds(f.file.cn()), rows);
        QVERIFY(f.stored().isNull());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);   // dropped, as the message offers
        QVERIFY(!f.g->IsEditing());
    }
};

QV_TEST_MAIN(tst_typedentrysavewindow)

} // namespace tests_typedentrysavewindow

#include "tst_typedentrysavewindow.moc"
