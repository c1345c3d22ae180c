// Replacing the alternatives and data from a tab-delimited file, and the
// copy of the whole grid as text. The fixture's covering objectives are
// Price (N2, direct), Quality (N3, ratings), Fit (N4, pairwise), Misc (N5).
// What works the main window itself is in tst_datagridwindow.cpp.
#include "DataGridModel.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>
#include <vector>

namespace tests_datagridimport {

namespace {
struct Import : Grid {
    Import() {
        model.mFacilitator = true;
        ratings(2);
        showDataGrid();   // the grid on screen draws what an import changed
        model.changes().setUnsavedByHand(false);
        model.mAltDataChanged = false;
    }
    QString file(const QByteArray &content) {
        const QString path = QvTest::tempPath(QStringLiteral("import.txt"));
        QvTest::writeFile(path, content);
        return path;
    }
    // Imports quietly (no confirmation) from a file with `content`.
    void run(const QByteArray &content) {
        QString path = file(content);
        commands().mnuDataEditPasteFromFile(path, true);
        QCoreApplication::processEvents();   // the grid draws what the import changed
    }
    QString data(const char *aid, const char *wrt) {
        const AltData *d = model.mcAltsData.Find(QString::fromLatin1(aid) + QString::fromLatin1(wrt));
        return d ? d->Data : QStringLiteral("<none>");
    }
};
} // namespace

class tst_datagridimport : public QObject {
    Q_OBJECT
private slots:
    // One name and one datum per objective; with a cost field the second field is the cost.
    void layouts_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("cost");
        QTest::newRow("name and data") << QByteArray(" House \t 7 \tfair\t0.3\tx\nFlat\t\t\t\t\n") << "<none>";
        QTest::newRow("with cost") << QByteArray(" House \t 120 \t 7 \tfair\t0.3\tx\r\nFlat\t\t\t\t\t\r\n") << " 120 ";
    }
    void layouts() {
        QFETCH(QByteArray, content);
        QFETCH(QString, cost);
        Import f;
        f.run(content);
        QCOMPARE(f.altNames(), QStringList({"A1=House", "A2=Flat"}));
        QCOMPARE(f.data("A1", "N2"), QStringLiteral("7"));    // trimmed
        QCOMPARE(f.data("A1", "N3"), QStringLiteral("I2"));   // the rating's name, any case
        QCOMPARE(f.data("A1", "N4"), QStringLiteral("0.3"));
        QCOMPARE(f.data("A1", "N5"), QStringLiteral("x"));
        QCOMPARE(f.data("A1", "N0"), cost);
        QCOMPARE(f.data("A2", "N2"), QStringLiteral("<none>"));   // empty fields store nothing
        QVERIFY(f.model.mcAltsData.Find("A1N2")->Changed);
        QVERIFY(f.model.mEditsNotInWorkingCopy && f.model.mAltDataChanged && f.model.mDeleteAndReplacefromCollections);
        // The old alternatives and their values are gone; the grid shows the new ones.
        QVERIFY(!f.model.mcAltsGlobal.Exists("A3"));
        QVERIFY(!f.model.mcAltsValues.Exists("A1N4") || f.model.mcAltsValues.Find("A1N4")->Value != 0.1234567891);
        QCOMPARE(f.g.TextMatrix(2, f.model.mposAlts).trimmed(), QStringLiteral("House"));
    }

    // Ratings given as priorities stand; other texts must name or key an intensity.
    void ratings_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("notDefined");
        QTest::newRow("0.5") << "0.5" << "0.5" << false;
        QTest::newRow(".5") << ".5" << ".5" << false;
        QTest::newRow("0") << "0" << "0" << false;
        QTest::newRow("1") << "1" << "1" << false;
        QTest::newRow("name") << "  EXCELLENT " << "I1" << false;
        QTest::newRow("key") << "i2" << "I2" << false;
        QTest::newRow("5") << "5" << "<none>" << true;
        QTest::newRow("0.0") << "0.0" << "<none>" << true;
    }
    void ratings() {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(bool, notDefined);
        Import f;
        QvTest::Prompts p;
        if (notDefined) p->expectMessage(Prompt::vbOK, field + QStringLiteral(" Not defined."));
        f.run(QStringLiteral("Hut\t1\t%1\t2\t3\n").arg(field).toUtf8());
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.data("A1", "N3"), stored);
        QCOMPARE(f.data("A1", "N2"), QStringLiteral("1"));   // the rest of the line is imported
    }

    // A line of the wrong length costs one question; OK reads on, Cancel stops
    // reading but keeps what came before. A blank name leaves a gap in the keys.
    void mismatchedLines() {
        Import f;
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("Continue?"));
            f.run("One\t1\t\t\t\nbad\t1\t2\t3\t4\t5\t6\n   \t9\t\t\t\nTwo\t2\t\t\t\n");
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(p->asked().first().title, QStringLiteral("Number of Fields mismatch: bad\t1\t2\t3\t4\t5\t6"));
        }
        QCOMPARE(f.altNames(), QStringList({"A1=One", "A3=Two"}));
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbCancel, QStringLiteral("Continue?"));
            f.run("One\t1\t\t\t\nbad\nTwo\t2\t\t\t\n");
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.altNames(), QStringList({"A1=One"}));
    }

    // Cancelled, refused or failed imports leave the model as it was; a refusal says why.
    void modelUnchanged_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("no accepted line") << QByteArray("\n\n") << QString();
        QTest::newRow("mixed layouts") << QByteArray("One\t1\t\t\t\nTwo\t5\t2\t\t\t\n") << "same fields";
        QTest::newRow("binary") << QByteArray("One\t1\t\0\t\t\n", 10) << "not a text file";
        QTest::newRow("missing file") << QByteArray() << "could not be read";
        QTest::newRow("datum longer than the file holds")
            << QByteArray("One\t0.5\t\t\t\nTwo\t0.1234567890123456\t\t\t\n")
            << "The data of \"Two\" under \"Price\" can be at most 15 characters long";
        QTest::newRow("cost longer than the file holds") << QByteArray("One\t1234567890123456\t0.5\t\t\t\n")
                                                         << "The data of \"One\" under \"Costs\" can be at most 15";
    }
    void modelUnchanged() {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        Import f;
        QString path = content.isEmpty() ? QvTest::tempPath(QStringLiteral("absent.txt")) : f.file(content);
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        f.commands().mnuDataEditPasteFromFile(path, true);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.altNames(), QStringList({"A1=  Tower ", "A2=Park", "A3=Loft"}));
        QCOMPARE(f.data("A1", "N2"), QStringLiteral("12"));
        QVERIFY(!f.model.mEditsNotInWorkingCopy);
        QVERIFY(!f.model.mIEDataEnter);
    }

    // A layout of the headings that stops midway (here: a cost column the
    // grid lacks) still leaves every objective's column with its key.
    void stoppedLayoutKeepsColumnKeys() {
        Import f;
        const std::vector<QString> keys = f.model.mDataGridColNIDs;
        QCOMPARE(keys, (std::vector<QString>{QString(), "N2", "N3", "N4", "N5"}));
        const qint16 costs = f.model.mposCosts;
        f.model.mposCosts = 999;
        bool stopped = false;
        try {
            f.commands().setDataGridHeadings();
        } catch (const QvError &) {
            stopped = true;
        }
        f.model.mposCosts = costs;
        QVERIFY(stopped);
        QCOMPARE(f.model.mDataGridColNIDs, keys);
    }

    // Every command that stores data under a column's objective, with a
    // column whose key is empty (as a stopped layout once left it): none
    // stores a row without an objective, which every later save would
    // refuse. The paste from the clipboard finds the objective by its
    // heading; the import and a typed entry say why they store nothing.
    void noRowWithoutObjective_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("price");   // A1's datum under Price (N2) afterwards
        QTest::newRow("paste from a file") << "import" << "column 1 has no covering objective" << "12";
        QTest::newRow("paste from the clipboard") << "paste" << QString() << "0.3";
        QTest::newRow("typed cell") << "type" << "column 1 has no covering objective" << "12";
    }
    void noRowWithoutObjective() {
        QFETCH(QString, command);
        QFETCH(QString, told);
        QFETCH(QString, price);
        Import f;
        f.model.mDataGridColNIDs[1] = QString();
        const QStringList before = f.altNames();
        {
            QvTest::Prompts p;
            if (!told.isEmpty()) p->expectMessage(Prompt::vbOK, told);
            if (command == QLatin1String("import")) {
                f.run("Villa\t0.3\t\t\t\n");
            } else if (command == QLatin1String("paste")) {
                QGuiApplication::clipboard()->setText(
                    QStringLiteral("AID\tMap Key\tAlternative\tTotal\tCosts\tPrice\tQuality\tFit\tMisc\r"
                                   "A1\t\tTower\t\t\t0.3\t\t\t\r"));
                f.commands().mnuDataEditPaste_Click(true);
            } else {
                f.put(2, "N2", QStringLiteral("0.3"));
            }
            QCoreApplication::processEvents();
            QV_VERIFY_PROMPTS(p);
        }
        if (command != QLatin1String("paste")) QCOMPARE(f.altNames(), before);
        for (const AltData &d : f.model.mcAltsData) QVERIFY2(!d.AID.isEmpty() && !d.WRT.isEmpty(), qPrintable(d.AID + d.WRT));
        for (const AltValue &v : f.model.mcAltsValues) QVERIFY2(!v.AID.isEmpty() && !v.WRT.isEmpty(), qPrintable(v.AID + v.WRT));
        QCOMPARE(f.data("A1", "N2"), price);
    }

    // The copy: rows 0 to n + 1, no index column, tabs between, a carriage return after each row.
    void gridCopy() {
        Import f;
        f.host().setToolState(QStringLiteral("ID_ViewDataTotalCost_1"), 0);
        f.g.setTextMatrix(2, f.model.mposTotals, QString());
        f.g.setTextMatrix(1, f.col("N2"), QStringLiteral(" Price\nL: .5 G: 0.25 "));
        f.g.Select(3, f.model.mposAlts);
        QGuiApplication::clipboard()->clear();
        f.commands().tmpx(true);   // quiet: no message
        const QString text = QGuiApplication::clipboard()->text();
        QVERIFY(text.endsWith(QLatin1Char('\r')));
        const QStringList rows = text.split(QLatin1Char('\r'));
        QCOMPARE(rows.size(), 3 + 2 + 1);   // heading rows, three alternatives, the empty rest
        // A heading's lines and the number after its first colon come before the heading itself.
        QVERIFY2(rows[1].contains(QStringLiteral("\tPrice\t0.5\tPrice\nL: .5 G: 0.25")), qPrintable(rows[1]));
        const QStringList a1 = rows[2].split(QLatin1Char('\t'));
        QCOMPARE(a1[0], QStringLiteral("A1"));
        QCOMPARE(a1[2], QStringLiteral("Tower"));   // the index column is left out: the name follows the map key
        QVERIFY2(!a1[3].isEmpty(), "totals computed although the column is hidden");
        QCOMPARE(f.host().toolState(QStringLiteral("ID_ViewDataTotalCost_1")), 0);
        QCOMPARE(f.g.Row(), 3);
        QCOMPARE(f.g.Col(), int(f.model.mposAlts));

        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Entire grid is on clipboard."));
        f.commands().tmpx(false);
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_datagridimport)

} // namespace tests_datagridimport
#include "tst_datagridimport.moc"
