// The one form a number typed or pasted into the data grid is stored in,
// whatever the user's locale, and a number a file holds from another
// locale read as it was meant. Typed on the shown window with key clicks.
#include "DataGridWindow.h"
#include "ModelFixture.h"
#include "model/Formulas.h"
#include "shell/WindowParts.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"

#include <QApplication>
#include <QScopeGuard>
#include <QtTest>

namespace tests_datagridnumberforms {

namespace {

const QLocale kEn(QLocale::English, QLocale::UnitedStates);
const QLocale kDe(QLocale::German, QLocale::Germany);

// Misc (N5) an increasing curve from 0 to 1, so that a datum is its own
// value; the window shown on the data grid, saving to a model file.
struct Typed : WindowFileGrid {
    Typed() {
        asFacilitator();
        miscCurve();
        m.model().store().mcLLcritFormulas.Item(QStringLiteral("N5")).High = QStringLiteral("1");
        saveTo(file);
        showDataGrid();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        m.activateWindow();
        QApplication::setActiveWindow(&m);
    }
    // Keys typed into the cell of row r, column c and ended with Return.
    void type(int r, const char *nid, const QString &keys) { type(r, col(nid), keys); }
    void type(int r, int c, const QString &keys, bool enter = true) {
        g.Select(r, c);
        g.setFocus();
        for (const QChar ch : keys) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        if (enter) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QString storedDatum(const char *aid, const char *wrt) {
        return file.scalar(QStringLiteral("SELECT Data FROM AltsData WHERE PID = 0 AND AID = ? AND WRT = ?"),
                           {QString::fromLatin1(aid), QString::fromLatin1(wrt)})
            .toString();
    }
};

} // namespace

class tst_datagridnumberforms : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(kDe); }
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    // "0,35" and "0.35" typed under a comma locale are one number, stored
    // once in one form; the save writes that form, and the values agree.
    void typedDecimalsAreStoredInOneForm_data() {
        QTest::addColumn<QString>("nid");
        QTest::newRow("curve") << "N5";
        QTest::newRow("direct") << "N2";
    }
    void typedDecimalsAreStoredInOneForm() {
        QFETCH(QString, nid);
        const QByteArray wrt = nid.toLatin1();
        gProcess().gAutoAdvance = false;
        Typed f;
        f.type(2, wrt.constData(), QStringLiteral("0,35"));
        f.type(3, wrt.constData(), QStringLiteral("0.35"));
        QCOMPARE(f.data(("A1" + wrt).constData()), QStringLiteral("0.35"));
        QCOMPARE(f.data(("A2" + wrt).constData()), QStringLiteral("0.35"));
        QCOMPARE(f.text(2, wrt.constData()), QStringLiteral("0.35"));
        QCOMPARE(f.value(("A1" + wrt).constData()), f.value(("A2" + wrt).constData()));
        QVERIFY(qAbs(f.value(("A1" + wrt).constData()) - 0.35) < 1e-6);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);
        QCOMPARE(f.storedDatum("A1", wrt.constData()), QStringLiteral("0.35"));
        QCOMPARE(f.storedDatum("A2", wrt.constData()), QStringLiteral("0.35"));
    }

    // Ctrl+S while the datum is still in the cell's editor saves it.
    void saveTakesTheCellBeingTyped() {
        gProcess().gAutoAdvance = false;
        Typed f;
        f.type(2, f.col("N5"), QStringLiteral("0,35"), false);
        QVERIFY(f.g.IsEditing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!f.g.IsEditing());
        QCOMPARE(f.storedDatum("A1", "N5"), QStringLiteral("0.35"));
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);
    }

    // A cost typed with a comma is stored in the C form too.
    void typedCostIsStoredInTheCForm() {
        gProcess().gAutoAdvance = false;
        Typed f;
        f.type(3, f.m.model().mposCosts, QStringLiteral("12,5"));
        QCOMPARE(f.data("A2N0"), QStringLiteral("12.5"));
    }

    // A datum a file holds from a comma locale ("0,35"), opened under a
    // point locale: Copy All and Paste All give it its value, not 0, and
    // store it in the C form.
    void otherLocalesDatumKeepsItsValue() {
        QLocale::setDefault(kEn);
        gProcess().gAutoAdvance = false;
        Typed f;
        f.fractionPrices();
        f.ratings(1);
        f.m.model().store().mcAltsData.Remove(QStringLiteral("A2N3"));
        f.datum(QStringLiteral("A1"), QStringLiteral("N5"), QStringLiteral("0,35"), 0.0);
        f.fill();
        QCOMPARE(Formulas::dataToValue(f.m.model().mcLLcritFormulas, f.m.model().mcLLcritIntensities, QStringLiteral("N5"), QStringLiteral("0,35")),
                 0.35);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Entire grid is on clipboard."));
        p->expectMessage(Prompt::vbOK, QStringLiteral("OK to replace contents with windows clipboard?"));
        WindowParts::tlbMain_ToolClick(f.m, QStringLiteral("ID_DataEditCopy"));
        WindowParts::tlbMain_ToolClick(f.m, QStringLiteral("ID_DataEditPaste"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.data("A1N5"), QStringLiteral("0.35"));
        QCOMPARE(f.value("A1N5"), 0.35);
    }
};

QV_TEST_MAIN(tst_datagridnumberforms)

} // namespace tests_datagridnumberforms

#include "tst_datagridnumberforms.moc"
