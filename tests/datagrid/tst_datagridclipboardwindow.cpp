// The data grid's clipboard through the main window: the values grid's text
// with the window's values grid swapped, data taken from another model's
// window, and a cell copied and pasted by the window's keys. The rest is on
// a model, in tst_datagridclipboard.cpp.
#include "DataGridWindow.h"
#include "ModelFixture.h"
#include "shell/TabSupport.h"
#include "model/ModelStore.h"
#include "datagrid/DataGridCommands.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtTest>

namespace tests_datagridclipboardwindow {

namespace {

struct Board : WindowGrid {
    Board() {
        asFacilitator();
        fractionPrices();
        datum("A2", "N3", "I1", 1.0);
        ratings(2);
        tool("ID_DataEditUndo");
        enterDataGrid();
    }
    static QString clip() { return QGuiApplication::clipboard()->text(); }
    void at(int r, const char *nid) { g.Select(r, col(nid)); }
    void cell(const char *what) { m.dataGridCommands().subDataCellCopyPaste(QString::fromLatin1(what)); }
};


} // namespace

class tst_datagridclipboardwindow : public QObject {
    Q_OBJECT
private slots:
    // The values grid: rows 0 to the number of alternatives, every column; no grid, no copy.
    void valuesGridText() {
        Board f;
        FlexGrid *own = f.m.flxValues;
        f.m.flxValues = nullptr;
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        f.m.dataGridCommands().mnuValuesEditCopy_Click();
        QCOMPARE(f.clip(), QStringLiteral("before"));
        FlexGrid values;
        values.setRows(6);
        values.setCols(3);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 3; ++c) values.setTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
        f.m.flxValues = &values;
        f.m.dataGridCommands().mnuValuesEditCopy_Click();
        f.m.flxValues = own;
        QCOMPARE(f.clip(), QStringLiteral("0.0\t0.1\t0.2\r1.0\t1.1\t1.2\r2.0\t2.1\t2.2\r3.0\t3.1\t3.2\r"));
    }

    // The other model is opened read-only and stays byte for byte as it was;
    // its data of this participant replace ours where alternative and
    // objective (or the costs) match.
    void dataFromAnotherModel() {
        Board f;
        f.showDataGrid();   // the grid on screen draws what the command changed
        QvTest::ModelFile other;
        other.execRows(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, DATA) VALUES (?, ?, ?, ?)"),
                       {{0, "A1", "N2", "0.9"}, {0, "A9", "N2", "0.5"}, {2, "A2", "N2", "0.1"}, {0, "A2", "N0", "77"}});
        other.close();
        const QByteArray before = QvTest::fileHash(other.path());
        const QDateTime modified = QFileInfo(other.path()).lastModified();
        QvTest::Prompts p;
        p->expectFile(Prompt::Kind::OpenFile, other.path());
        p->expectMessage(Prompt::vbYes, QStringLiteral("Replace all values with data from database?"));
        f.m.dataGridCommands().mnuDataLoadFromDB_Click();
        QV_VERIFY_PROMPTS(p);
        QCoreApplication::processEvents();   // the grid draws what the command changed
        QCOMPARE(f.data("A1N2"), QStringLiteral("0.9"));
        QCOMPARE(f.value("A1N2"), 0.9);
        QCOMPARE(f.data("A2N2"), QStringLiteral("0.4"));   // another participant's datum
        QCOMPARE(f.data("A2N0"), QStringLiteral("77"));
        QVERIFY(!f.m.model().mcAltsData.Exists("A9N2"));           // no such alternative here
        QCOMPARE(f.text(2, "N2"), QStringLiteral("0.9"));
        QVERIFY(f.m.model().mAltDataChanged && f.m.model().mEditsNotInWorkingCopy);
        QCOMPARE(QvTest::fileHash(other.path()), before);
        QCOMPARE(QFileInfo(other.path()).lastModified(), modified);
        QVERIFY(!QFileInfo::exists(other.path() + QStringLiteral("-journal")));
    }

    // Refusals of a cell paste, each with its message; nothing changes. The
    // cell is copied and pasted with Ctrl+C and Ctrl+V on the grid.
    void cellRefused_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("frozen");
        QTest::newRow("into another ratings column") << "N2" << "" << "N3" << "Cannot copy to another objective" << false;
        QTest::newRow("pairwise column") << "N2" << "" << "N4" << "A formula must be defined for a column in order to enter data."
                                         << false;
        QTest::newRow("nothing copied") << "N2" << "<empty>" << "N2" << "Nothing to copy" << false;
        QTest::newRow("frozen objective") << "N2" << "" << "N2" << "Frozen" << true;
        QTest::newRow("longer than the file holds") << "N2" << "0.1234567890123456" << "N2"
                                                    << "The data of \"Loft\" under \"Price\" can be at most 15 characters" << false;
        QTest::newRow("nothing copied, ratings") << "N2" << "<empty>" << "N3" << "Nothing to copy" << false;
    }
    void cellRefused() {
        QFETCH(QString, source);
        QFETCH(QString, copied);
        QFETCH(QString, target);
        QFETCH(QString, message);
        QFETCH(bool, frozen);
        Board f;
        if (frozen) {
            NodeDefs def;
            def.NID = target;
            if (!f.m.model().store().mcNodeDefs.Exists(target)) f.m.model().store().mcNodeDefs.Add(def, target);
            f.m.model().store().mcNodeDefs.Item(target).ProtectedJudgments = true;
        }
        f.at(2, source.toLatin1().constData());
        QTest::keyClick(&f.g, Qt::Key_C, Qt::ControlModifier);
        if (copied == QLatin1String("<empty>")) f.m.mCellCopyText.clear();
        else if (!copied.isEmpty()) f.m.mCellCopyText = copied;
        f.at(4, target.toLatin1().constData());
        const QString shown = f.text(4, target.toLatin1().constData());
        const int data = f.m.model().mcAltsData.Count();
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, message);
        QTest::keyClick(&f.g, Qt::Key_V, Qt::ControlModifier);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.text(4, target.toLatin1().constData()), shown);
        QCOMPARE(f.m.model().mcAltsData.Count(), data);
    }
};

QV_TEST_MAIN(tst_datagridclipboardwindow)

} // namespace tests_datagridclipboardwindow
#include "tst_datagridclipboardwindow.moc"
