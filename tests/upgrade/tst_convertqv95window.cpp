// Opening a model of the older single-file format in the main window: the
// converter run for the window's file, the converted model opened there, and
// what a refusal leaves.
#include "OlderModels.h"
#include "QvTest.h"
#include "WindowFixture.h"
#include "ModelFixture.h"
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "engine/EngineSupport.h"
#include "hierarchy/restructure/Restructure.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "model/conversion/ConvertQV95.h"
#include "mainwindow/file/ConvertQV95Window.h"
#include "model/conversion/QV9Data.h"
#include "model/conversion/QV9Ratings.h"
#include "model/conversion/QV9Tables.h"
#include "model/conversion/QV9cvt.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/db/Recordset.h"
#include "model/ModelStore.h"
#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <sys/resource.h>

namespace tests_convertqv95window {

using namespace tests_convertqv95::older_models;

namespace {

// A window whose model file is the older file at path, with the prompts of
// its conversion scripted: the notice that the file will be converted
// comes first.
struct Conversion {
    frmMain w;
    QvTest::Prompts p;
    // Puts the older file's path into the window's model without opening it, then scripts the
    // notice. The notice is the first prompt of a conversion, so a test adds its own expectations
    // after constructing this.
    explicit Conversion(const QString &path) {
        w.model().mDbSource = 1;
        w.model().mAppFilename = path;
        p->expectMessage(Prompt::vbOK, "File will be converted from QV 9.5 format.");
    }
};

} // namespace

class tst_convertqv95window : public QObject {
    Q_OBJECT
private slots:
    // Runs after each data row as well. The rows that hang set a limit of one second, which would
    // otherwise cut off the conversions that follow.
    void cleanup() {
        gProcess().gConvertingOlderModel = false;
        Registry::subSaveSetting(QStringLiteral("Conversion"), QStringLiteral("Converter"), QString());
        Registry::subSaveSetting(QStringLiteral("Conversion"), QStringLiteral("ConverterSeconds"), QString());
    }

    // ---- the conversion ---------------------------------------------------

    void conversion_data() {
        // The script gets the model's path as $1. "${1%.*}.mdb" drops the suffix, so for Plant.qv1
        // the data go to Plant.mdb beside it, where the conversion looks for them.
        QTest::addColumn<QString>("converter");   // the stand-in's script after #!/bin/sh
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("converted");
        QTest::newRow("converts") << "cp \"$PREPARED\" \"${1%.*}.mdb\"" << QStringList{} << true;
        QTest::newRow("rated") << "cp \"$RATED\" \"${1%.*}.mdb\"" << QStringList{} << true;
        // The exit code and what the script wrote to standard error both appear in the message.
        QTest::newRow("fails") << "echo 'the file is not a QV 9.5 model' >&2; exit 3"
                               << QStringList{"failed (exit code 3).\nthe file is not a QV 9.5 model"} << false;
        QTest::newRow("writes nothing") << "exit 0" << QStringList{"did not produce the converted data for Plant.qv1."} << false;
        // exec puts sleep in place of the shell, so the converter is a single process without a
        // child. Its 30 seconds are far beyond the limit of 1 set for these rows.
        QTest::newRow("hangs") << "exec sleep 30" << QStringList{"did not finish within 1 seconds"} << false;
        QTest::newRow("cancelled") << "exec sleep 30" << QStringList{} << false;
        // What the converter starts is stopped with it.
        QTest::newRow("hangs in a child") << "sleep 30 & echo $! > \"$CHILDPID\"; wait" << QStringList{"did not finish within 1 seconds"}
                                          << false;
        // The shell records its child's pid with $! and waits, so two processes are alive when
        // Cancel comes, and stopping the shell alone would leave the sleep running.
        QTest::newRow("cancelled with a child") << "sleep 30 & echo $! > \"$CHILDPID\"; wait" << QStringList{} << false;
        QTest::newRow("damaged data") << "cp \"$DAMAGED\" \"${1%.*}.mdb\"" << QStringList{"are damaged (node 0)."} << false;
        // Wherever what the converter starts moves to, it ends with the run:
        // at the time limit, and when the converter itself finishes.
        QTest::newRow("hangs, a child in a session of its own")
            << "setsid sleep 30 & echo $! > \"$CHILDPID\"; exec sleep 30" << QStringList{"did not finish within 1 seconds"} << false;
        // The subshell ends at once, so the sleep loses its parent, and setsid has taken it out of
        // the converter's session and process group. Neither the parent's pid nor the group leads
        // to it any more.
        QTest::newRow("hangs, an orphan in a session of its own")
            << "( setsid sleep 30 & echo $! > \"$CHILDPID\" ); exec sleep 30" << QStringList{"did not finish within 1 seconds"} << false;
        QTest::newRow("converts, leaving a child in a session of its own")
            << "setsid sleep 30 & echo $! > \"$CHILDPID\"; cp \"$PREPARED\" \"${1%.*}.mdb\"" << QStringList{} << true;
        // Converted data whose tables are views are not read.
        QTest::newRow("converted data a view") << "cp \"$VIEWED\" \"${1%.*}.mdb\""
                                               << QStringList{"The converted data Plant.mdb holds QVrec (a view) where a table"} << false;
    }
    void conversion() {
        QFETCH(QString, converter);
        QFETCH(QStringList, messages);
        QFETCH(bool, converted);
        const QString dir = QvTest::tempPath(QStringLiteral("convert-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        // Beside the folder and not in it, so that the script and the prepared data do not show in
        // the digest and the file list.
        const QString tools = dir + "-tools";
        QDir().mkpath(tools);
        {
            // The destructors at the end of this block close the databases before the script
            // copies their files.
            Intermediate db(tools + "/prepared.mdb");
            threeChildren(db);
            Intermediate rated(tools + "/rated.mdb");
            rated.row(99, {"Taste"}, {1}, {});
            // Good and Poor are the lowest level under Taste. In this model they become a scale of
            // two intensities, and the alternatives come from the rows of the table Ratings.
            rated.row(10000, {"Good", "Poor"}, {0.8, 0.2}, {4});
            rated.leaf(11000);
            rated.leaf(12000);
            rated.cn->Execute("CREATE TABLE Ratings (Altname TEXT, Cost REAL, Taste REAL)");
            rated.cn->Execute("INSERT INTO Ratings VALUES ('A', 10, 1), ('B', 20, 2), ('C', 30, 1)");
            Intermediate bad(tools + "/damaged.mdb");
            bad.row(99, {"A"}, {1}, {});
            // The goal claims 12 children where a row has nine slots, which is reported as node 0.
            bad.cn->Execute("UPDATE QVrec SET NumBranches = 12");
            Intermediate viewed(tools + "/viewed.mdb");
            threeChildren(viewed);
            // QVrec becomes a view with the right columns whose rows never end, since c counts up
            // without a limit. Reading it through would hang, so the kind of the object has to be
            // checked before the rows are read.
            viewed.cn->Execute("ALTER TABLE QVrec RENAME TO QVrows");
            viewed.cn->Execute("CREATE VIEW QVrec AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                               "SELECT q.* FROM QVrows q, c");
        }
        writeConverter(tools + "/v9conv", converter.toUtf8());
        qputenv("PREPARED", QFile::encodeName(tools + "/prepared.mdb"));
        qputenv("DAMAGED", QFile::encodeName(tools + "/damaged.mdb"));
        qputenv("RATED", QFile::encodeName(tools + "/rated.mdb"));
        qputenv("VIEWED", QFile::encodeName(tools + "/viewed.mdb"));
        const bool ratedModel = QByteArray(QTest::currentDataTag()) == "rated";
        const QByteArray tag = QTest::currentDataTag();
        // Only the rows that hang shorten the limit. The cancelled ones leave it at its default,
        // so that it is Cancel that ends them.
        if (tag.startsWith("hangs")) Registry::subSaveSetting("Conversion", "ConverterSeconds", 1);
        const QString childPidFile = tools + "/child.pid";
        // A pid left by an earlier run would look like a child already started, and Cancel would
        // come too early.
        QFile::remove(childPidFile);
        qputenv("CHILDPID", QFile::encodeName(childPidFile));
        for (const char *side : {"Plant.qv1", "Plant.prn", "Other.txt", "Plant.wk1"}) {
            if (QByteArray(side) == "Plant.wk1" && !ratedModel) continue;
            QVERIFY(QvTest::writeFile(dir + '/' + side, side));
        }
        // Taken after the side files are written and before the run. It covers names, contents and
        // hidden files, so a file left behind changes it.
        const QByteArray before = folderDigest(dir);

        Conversion c(dir + "/Plant.qv1");
        auto &[w, p] = c;
        for (const QString &text : messages) p->expectMessage(Prompt::vbOK, text);
        // Cancel is pressed once the converter runs (its window is asked
        // for) and, for one that starts a child, once the child is there.
        bool cancelled = false;
        // Looks once and, until it has cancelled, posts itself again. The call to
        // subConvertQV95Model does not return during the run, so the look has to come from the
        // event loop that turns meanwhile.
        std::function<void()> cancelWhenRunning = [&] {
            const ProgressWindow *shown = ProgressWindow::current();
            const bool running = shown && shown->text().startsWith(QStringLiteral("Converting "));
            // Scripts without CHILDPID have no child to wait for. For the others the file must
            // hold something, since the shell creates it before echo writes to it.
            const bool childThere = !converter.contains(QLatin1String("CHILDPID")) || QvTest::fileBytes(childPidFile).trimmed().size() > 0;
            if (running && childThere) {
                ConvertQV95::cancelRunning();
                cancelled = true;
            } else if (!cancelled) {
                QTimer::singleShot(0, &w, cancelWhenRunning);
            }
        };
        if (tag.startsWith("cancelled")) QTimer::singleShot(0, &w, cancelWhenRunning);
        Functions::subConvertQV95Model(w);
        // Stops the reposting when the run ended without a cancel. qWaitFor below runs the event
        // loop again, and a callback still pending there would otherwise keep posting itself.
        cancelled = true;
        QV_VERIFY_PROMPTS(p);
        if (tag.contains("child") || tag.contains("orphan")) {
            QFile pidFile(childPidFile);
            QVERIFY(pidFile.open(QIODevice::ReadOnly));
            const QByteArray pid = pidFile.readAll().trimmed();
            QVERIFY(!pid.isEmpty());
            // Gone, or only waiting to be reaped.
            const auto alive = [&] {
                QFile stat("/proc/" + QString::fromLatin1(pid) + "/stat");
                if (!stat.open(QIODevice::ReadOnly)) return false;
                const QByteArray text = stat.readAll();
                // The state letter follows the command name, which stands in parentheses and may
                // itself contain a ")", so the last one is sought: in "123 (sleep) S 1" the
                // character two places after it is S. Z is a process that has ended but is not yet
                // reaped.
                return !text.mid(text.lastIndexOf(')') + 2, 1).startsWith('Z');
            };
            // The end of the child may show a moment after the call returns, hence the wait. Three
            // seconds are far less than the 30 of the sleep, so one that runs out by itself is not
            // taken for a stopped one.
            QVERIFY2(QTest::qWaitFor([&] { return !alive(); }, 3000), "the converter's child still runs");
        }
        QVERIFY(!gProcess().gConvertingOlderModel);
        // After a refusal or a cancel the files of the folder are the same to the byte, and the
        // window no longer names a file.
        if (!converted) {
            QCOMPARE(folderDigest(dir), before);
            QVERIFY(w.model().mAppFilename.isEmpty());
            return;
        }
        // The model beside the file, open; the file and its side files as they were.
        const QString model = dir + "/Plant.ahp";
        QCOMPARE(w.model().mAppFilename, model);
        QVERIFY(w.model().mAdoCn && w.model().mAdoCn->isOpen());
        // In name order. Plant.mdb is not in the list: the intermediate database must not stay
        // behind.
        QStringList files{"Other.txt", "Plant.ahp", "Plant.prn", "Plant.qv1"};
        if (ratedModel) files << "Plant.wk1";
        QCOMPARE(QDir(dir).entryList(QDir::Files), files);
        // The leaves became the alternatives of a complete hierarchy, or the
        // rated alternatives came from the ratings table.
        QCOMPARE(w.model().mcAltsGlobal.Count(), 3);
        QCOMPARE(w.mtv->Nodes("N1").Text(), QStringLiteral("Goal"));
        if (ratedModel) {
            QCOMPARE(w.model().mcIntensities.Count(), 2);
            // Alternative B, the second row of the table, has the rating 2, so its datum is the ID
            // of the second intensity. Item() counts from 1.
            QCOMPARE(w.model().mcAltsData.Find("A2N10000")->Data, w.model().mcLLcritIntensities.Item(2).IID);
        }
        db::Connection cn(db::Connection::fileConnectionString(model));
        cn.Open();
        db::Recordset rs;
        rs.Open("SELECT COUNT(*) FROM People", cn);
        QCOMPARE(rs.value(0).toInt(), 1);
        rs.Close();
        rs.Open("SELECT AltName FROM AltsGlobal ORDER BY AltName", cn);
        QStringList alts;
        for (; !rs.EOF_(); rs.MoveNext()) alts << rs.value(0).toString();
        QCOMPARE(alts, (QStringList{"A", "B", "C"}));
        rs.Close();
        cn.Close();
    }

    // A group model: the common file's participants 1, 2 and 5 become PIDs 2,
    // 3 and 4, each converted from his own file; the one whose file gives
    // nothing is named at the end. Node documents come from the ".prn" files,
    // the direct values become data with their formulas.
    void groupConversion_data() {
        QTest::addColumn<bool>("rated");
        QTest::newRow("complete hierarchy") << false;
        QTest::newRow("rated") << true;
    }
    void groupConversion() {
        QFETCH(bool, rated);
        const QString dir = QvTest::tempPath(rated ? "convert-group-rated" : "convert-group");
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        const QString tools = dir + "-tools";
        QDir(tools).removeRecursively();
        QDir().mkpath(tools);
        // Goal, objectives Cost and Size, each over the alternatives X and Y;
        // Cost is assessed by direct values.
        // Rated, X and Y are the scales of Cost and Size, and the table
        // Ratings gives the alternatives' costs and ratings.
        auto intermediate = [&](const QString &name, double x, double y, const char *ratings) {
            // The direct values x and y belong to X and Y under Cost and stand at positions 25 and
            // 26, after the marker 9999 and a 0. The last argument, the rows for the table
            // Ratings, is used in the rated case only.
            Intermediate db(tools + '/' + name);
            db.row(99, {"Cost", "Size"}, {0.5, 0.5}, {2});
            db.row(10000, {"X", "Y"}, {0.6, 0.4}, {9999, 0, x, y}, "  IQ");
            db.row(20000, {"X", "Y"}, {0.3, 0.7}, {3});
            for (int leaf : {11000, 12000, 21000, 22000}) db.leaf(leaf);
            if (!rated) return;
            // A table cannot have two columns of one name, so the alternatives' costs are in Cost
            // and the ratings under the objective Cost are in Cost2.
            db.cn->Execute("CREATE TABLE Ratings (Altname TEXT, Cost REAL, Cost2 REAL, Size REAL)");
            db.cn->Execute(QStringLiteral("INSERT INTO Ratings VALUES %1").arg(QLatin1String(ratings)));
        };
        intermediate("facilitator.mdb", 4, 2, "('Alpha', 10, 1, 2), ('Beta', 0, 2, -7)");
        intermediate("first.mdb", 12, 3, "('Alpha', 5, 2, 1), ('Beta', 0, 1, 1)");
        // Three files are prepared for four converter runs: participant 5 gets none and is the one
        // who fails.
        intermediate("second.mdb", 1, 1, "('Alpha', 0, 1, 1), ('Beta', 0, 1, 1)");
        {
            db::Connection cn(db::Connection::fileConnectionString(dir + "/CAR.cmn"));
            cn.Create();
            cn.Execute("CREATE TABLE People (PID INTEGER, Name TEXT, Keypad INTEGER, Wave INTEGER, Participating INTEGER, "
                       "Password TEXT, Org TEXT, Sex TEXT)");
            // Ann's name and password are padded with blanks; below she is expected as "Ann" with
            // the password "secret".
            cn.Execute("INSERT INTO People VALUES (1, '  Ann  ', 11, 1, 1, ' secret ', 'x', ''), (2, 'Bob', 12, 2, 0, '', '', ''), "
                       "(5, 'Cy', 15, 1, 1, NULL, '', 'm')");
            cn.Close();
        }
        // The converter: the model's file, then each participant's prefix and number.
        writeConverter(tools + "/v9conv", "echo \"${1##*/}\" >> \"$TOOLS/args\"\n"
                                          "case \"$1\" in\n"
                                          "  *.qv1) cp \"$TOOLS/facilitator.mdb\" \"${1%.*}.mdb\" ;;\n"
                                          "  *CAR01) cp \"$TOOLS/first.mdb\" \"$1.mdb\" ;;\n"
                                          "  *CAR02) cp \"$TOOLS/second.mdb\" \"$1.mdb\" ;;\n"
                                          "esac");
        qputenv("TOOLS", QFile::encodeName(tools));
        auto write = [&](const QString &name, const QByteArray &bytes) {
            QVERIFY(QvTest::writeFile(dir + '/' + name, bytes));
        };
        write("CAR00.qv1", "model");
        // The bytes are Windows-1252: E9 is an e with an acute accent and 80 is the euro sign, and
        // Documents must hold them as those characters.
        write("CAR0.prn", "Caf\xe9 \x80 5");
        // Prefix and suffix match whatever their case. The digits name the node: 0 above is the
        // goal, N1, and 20000 is N20000.
        write("car20000.PRN", "Size matters");
        write("CAR99999.prn", "no such node");
        if (rated) write("CAR00.wk1", "ratings");

        Conversion c(dir + "/CAR00.qv1");
        auto &[w, p] = c;
        // The script writes nothing for CAR05, so Cy is the one named. The expected text stops
        // after his name and the colon and leaves the reason open.
        p->expectMessage(Prompt::vbOK, "These participants could not be converted and have no judgments or data:\nCy: ");
        Functions::subConvertQV95Model(w);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.model().mAppFilename, dir + "/CAR00.ahp");
        QFile args(tools + "/args");
        QVERIFY(args.open(QIODevice::ReadOnly));
        // The converter ran once for the model and then once for each participant, in the order of
        // the common file, with the numbers padded to two digits. CAR05 shows that Cy was tried.
        QCOMPARE(QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts),
                 (QStringList{"CAR00.qv1", "CAR01", "CAR02", "CAR05"}));

        db::Connection cn(db::Connection::fileConnectionString(dir + "/CAR00.ahp"));
        cn.Open();
        db::Recordset rs;
        rs.Open("SELECT PID, PersonName, Combined, Keypad, Wave, Participating, Password FROM People ORDER BY PID", cn);
        QStringList people;
        QString annPassword;
        for (; !rs.EOF_(); rs.MoveNext()) {
            people << QStringLiteral("%1 %2 %3 %4 %5 %6")
                          .arg(rs.value(0).toInt())
                          .arg(rs.value(1).toString())
                          .arg(rs.value(2).toBool())
                          .arg(rs.value(3).toInt())
                          .arg(rs.value(4).toInt())
                          .arg(rs.value(5).toBool());
            if (rs.value(0).toInt() == 2) annPassword = rs.value(6).toString();
        }
        rs.Close();
        // PIDs 0 and 1 are the facilitator and the combined participant, so the others start at 2
        // and follow without gaps: 5 becomes 4. Cy is listed although his data could not be
        // converted.
        QCOMPARE(people, (QStringList{"0 Facilitator 0 0 0 0", "1 Combined 1 0 0 0", "2 Ann 0 11 1 1", "3 Bob 0 12 2 0",
                                      "4 Cy 0 15 1 1"}));
        // The common file holds the password as plain text; the model keeps a hash, made from the
        // text without its blanks.
        QVERIFY(Globals::fcnIsPasswordHash(annPassword));
        QVERIFY(Globals::fcnPasswordMatches("secret", annPassword));

        rs.Open("SELECT NID, INFODOC FROM Documents ORDER BY NID", cn);
        QStringList docs;
        for (; !rs.EOF_(); rs.MoveNext()) docs << rs.value(0).toString() + '=' + rs.value(1).toString();
        rs.Close();
        QCOMPARE(docs, (QStringList{QString::fromUtf8("N1=Caf\u00e9 \u20ac 5"), "N20000=Size matters"}));

        if (rated) {
            // Costs per participant; the combined participant starts from the facilitator's.
            rs.Open("SELECT d.PID, g.AltName, d.DATA FROM AltsData d JOIN AltsGlobal g ON g.AID = d.AID WHERE d.WRT = 'N0' "
                    "ORDER BY d.PID, g.AltName", cn);
            QStringList costs;
            for (; !rs.EOF_(); rs.MoveNext())
                costs << QStringLiteral("%1 %2 %3").arg(rs.value(0).toInt()).arg(rs.value(1).toString(), rs.value(2).toString());
            rs.Close();
            // Costs of 0 give no entry, so Beta is missing throughout and Bob, PID 3, has none at
            // all.
            QCOMPARE(costs, (QStringList{"0 Alpha 10", "1 Alpha 10", "2 Alpha 5"}));
            rs.Open("SELECT COUNT(*) FROM AltsData WHERE PID = 3", cn);
            QCOMPARE(rs.value(0).toInt(), 4);   // two alternatives under two covering objectives
            rs.Close();
            cn.Close();
            return;
        }
        // The alternatives' direct values under Cost, per participant; the
        // stored formula widened to the first participant's 12.
        rs.Open("SELECT d.PID, g.AltName, d.DATA FROM AltsData d JOIN AltsGlobal g ON g.AID = d.AID WHERE d.WRT = 'N10000' "
                "ORDER BY d.PID, g.AltName", cn);
        QStringList data;
        for (; !rs.EOF_(); rs.MoveNext()) data << QStringLiteral("%1 %2 %3").arg(rs.value(0).toInt()).arg(rs.value(1).toString(), rs.value(2).toString());
        rs.Close();
        QCOMPARE(data, (QStringList{"0 X 4", "0 Y 2", "2 X 12", "2 Y 3", "3 X 1", "3 Y 1"}));
        rs.Open("SELECT FTYPE, LOW, HIGH FROM llCritFormulas WHERE WRT = 'N10000'", cn);
        // High has the facilitator's 4 to start from, grows to Ann's 12 and is not narrowed by
        // Bob's 1.
        QCOMPARE(rs.value(0).toString() + ' ' + rs.value(1).toString() + ' ' + rs.value(2).toString(), QStringLiteral("1 0 12"));
        rs.Close();
        // Each converted participant has his own judgments of Size.
        rs.Open("SELECT COUNT(DISTINCT PID) FROM Judgments WHERE WRT = 'N1'", cn);
        // The facilitator, Ann and Bob make three; the fourth is the combined participant, since
        // Cy has no judgments.
        QVERIFY(rs.value(0).toInt() >= 4);
        rs.Close();
        cn.Close();
    }

    // A common file that is no database we can read (an old Jet file): the
    // model converts for the facilitator alone, and says so.
    void unreadableCommonFile() {
        const QString dir = QvTest::tempPath("convert-jet");
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        {
            Intermediate db(dir + "-prepared.mdb");
            threeChildren(db);
        }
        writeConverter(dir + "-v9conv", "cp \"$PREPARED\" \"${1%.*}.mdb\"");
        qputenv("PREPARED", QFile::encodeName(dir + "-prepared.mdb"));
        for (const char *name : {"CAR00.qv1", "CAR.cmn"}) {
            QVERIFY(QvTest::writeFile(dir + '/' + name, "Standard Jet DB, not ours"));
        }
        Conversion c(dir + "/CAR00.qv1");
        auto &[w, p] = c;
        p->expectMessage(Prompt::vbOK, "CAR.cmn cannot be read; the model is converted for the facilitator only.");
        Functions::subConvertQV95Model(w);
        QV_VERIFY_PROMPTS(p);
        db::Connection cn(db::Connection::fileConnectionString(dir + "/CAR00.ahp"));
        cn.Open();
        db::Recordset rs;
        rs.Open("SELECT COUNT(*) FROM People", cn);
        QCOMPARE(rs.value(0).toInt(), 1);
        rs.Close();
        cn.Close();
    }

    // A common file whose People is no table, or that lists more participants
    // than a conversion takes: the converter runs for the facilitator alone,
    // the user is told why, and the common file stays as it was.
    void commonFileRefused_data() {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("message");
        const QString table = "CREATE TABLE %1 (PID INTEGER, Name TEXT, Keypad INTEGER, Wave INTEGER, Participating INTEGER, "
                              "Password TEXT)";
        QStringList many{table.arg("People")};
        // arg() replaces both %1, so participant 7 is named P7. The 200 rows are well over the
        // limit of 100 that the message states.
        for (int i = 1; i <= 200; ++i) many << QStringLiteral("INSERT INTO People VALUES (%1, 'P%1', 0, 0, 1, NULL)").arg(i);
        QTest::newRow("200 participants") << many
                                          << "CAR.cmn lists more than 100 participants, the most a conversion takes. The model "
                                             "is converted for the facilitator only.";
        // The view has the columns of a People table but endless rows, so it must be refused for
        // its kind; counting or reading it to the end would not finish.
        QTest::newRow("People an endless view")
            << QStringList{table.arg("Rows"), "INSERT INTO Rows VALUES (1, 'Ann', 0, 0, 1, NULL)",
                           "CREATE VIEW People AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                           "SELECT r.* FROM Rows r, c"}
            << "The participants' file CAR.cmn holds People (a view) where a table of that name belongs";
    }
    void commonFileRefused() {
        QFETCH(QStringList, setup);
        QFETCH(QString, message);
        const QString dir = QvTest::tempPath(QStringLiteral("convert-cmn-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        {
            Intermediate db(dir + "-prepared.mdb");
            threeChildren(db);
        }
        // The script notes each call but makes data for the model's file only, so a run for a
        // participant would show in the notes checked below.
        writeConverter(dir + "-v9conv", "echo \"${1##*/}\" >> \"$ARGS\"; case \"$1\" in *.qv1) cp \"$PREPARED\" \"${1%.*}.mdb\" ;; esac");
        qputenv("PREPARED", QFile::encodeName(dir + "-prepared.mdb"));
        qputenv("ARGS", QFile::encodeName(dir + "-args"));
        // The script appends, so the notes of an earlier run would be counted with those of this
        // one.
        QFile::remove(dir + "-args");
        QVERIFY(QvTest::writeFile(dir + "/CAR00.qv1", "model"));
        {
            db::Connection cn(db::Connection::fileConnectionString(dir + "/CAR.cmn"));
            cn.Create();
            db::inTransaction(cn, [&] {
                for (const QString &sql : setup) cn.Execute(sql);
            });
            cn.Close();
        }
        const QByteArray common = QvTest::fileHash(dir + "/CAR.cmn");
        Conversion c(dir + "/CAR00.qv1");
        auto &[w, p] = c;
        p->expectMessage(Prompt::vbOK, message);
        Functions::subConvertQV95Model(w);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(QvTest::fileHash(dir + "/CAR.cmn"), common);
        QFile args(dir + "-args");
        QVERIFY(args.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts), QStringList{"CAR00.qv1"});
        db::Connection cn(db::Connection::fileConnectionString(dir + "/CAR00.ahp"));
        cn.Open();
        QCOMPARE(cn.Scalar("SELECT COUNT(*) FROM People").toInt(), 1);
        cn.Close();
    }

    // A converter that floods its standard error: the program keeps what it
    // shows and lets the rest go, so the run fits in a small address space.
    // The conversion runs in a child of the test with its address space bounded.
    void floodedErrorsKeepTheirStart() {
        // On the first pass the test starts its own program again with the variable set and only
        // this function to run. The limit set below holds for the whole process, and a lowered
        // hard limit cannot be raised again without privileges, so it must not reach the other
        // tests.
        if (qEnvironmentVariableIsEmpty("QV_FLOOD_CHILD")) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QV_FLOOD_CHILD", "1");
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(), {"floodedErrorsKeepTheirStart"});
            QVERIFY(child.waitForFinished(180000));
            const QByteArray out = child.readAll();
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, out.right(3000).constData());
            return;
        }
        const QString dir = QvTest::tempPath("convert-flood");
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        // One line that the message must show comes first, then 800,000,000 bytes of filler, then
        // the exit code 3.
        writeConverter(dir + "-v9conv", "echo 'not a model' >&2; yes 0123456789abcdef | head -c 800000000 >&2; exit 3");
        QVERIFY(QvTest::writeFile(dir + "/Plant.qv1", "model"));
        // The address space the program has now, and some room: far less than what the converter writes.
        QFile status("/proc/self/status");
        QVERIFY(status.open(QIODevice::ReadOnly));
        // The line looks like "VmSize:   123456 kB": mid(7) skips the label, and the first word
        // after it is the number in kB.
        qint64 vmKb = 0;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmSize:")) vmKb = line.mid(7).trimmed().split(' ').first().toLongLong();
        QVERIFY(vmKb > 0);
        // 384 << 20 is 384 MiB, or 402,653,184 bytes. That is about half of what the script
        // writes, so a program that kept all of it would run out of address space.
        const rlim_t bound = rlim_t(vmKb) * 1024 + (rlim_t(384) << 20);
        rlimit limit{bound, bound};
        QCOMPARE(::setrlimit(RLIMIT_AS, &limit), 0);
        Conversion c(dir + "/Plant.qv1");
        auto &[w, p] = c;
        p->expectMessage(Prompt::vbOK, "failed (exit code 3).\nnot a model\n0123456789abcdef\n0123456789abcdef\n");
        Functions::subConvertQV95Model(w);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(w.model().mAppFilename.isEmpty());
    }

    // An existing model of that name is kept when the user declines to replace it.
    void existingModelKept() {
        const QString dir = QvTest::tempPath("convert-existing");
        QDir().mkpath(dir);
        QvTest::ModelFile::create(dir + "/Plant.ahp");
        QVERIFY(QvTest::writeFile(dir + "/Plant.qv1"));
        const QByteArray before = folderDigest(dir);
        Conversion c(dir + "/Plant.qv1");
        auto &[w, p] = c;
        p->expectMessage(Prompt::vbCancel, "Plant.ahp already exists. Replace?");
        Functions::subConvertQV95Model(w);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(folderDigest(dir), before);
    }
};

QV_TEST_MAIN(tst_convertqv95window)
} // namespace tests_convertqv95window
#include "tst_convertqv95window.moc"
