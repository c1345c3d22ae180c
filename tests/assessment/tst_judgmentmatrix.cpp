// The judgment grid's matrix of typed judgments: after typing, Alt+I,
// Delete, a paste, the numerical scale and an undo on the shown grid over a
// model alone, the matrix the grid holds is what it shows (the number, red
// as its reciprocal, an empty cell as none), and the cluster's priorities are
// those of the judgments held, whatever colour is painted on the cells
// afterwards.
#include "QvTest.h"
#include "model/EngineScratch.h"
#include "ModelFixture.h"
#include "PairwiseModel.h"
#include "assessment/JudgmentGridRead.h"
#include "common/ProcessState.h"
#include "engine/Functions.h"
#include "assessment/AssessmentCommands.h"
#include "group/GroupCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QtTest>

namespace tests_judgmentmatrix {

namespace {

// The goal N1 over N2..N4 judged numerically, the grid shown and focused.
struct Judging : PairwiseModel {
    FlexGrid *g = nullptr;
    Judging() {
        node(QString(), "N1", "Goal", 1, false)->jMode = QStringLiteral("N");
        for (const char *c : {"N2", "N3", "N4"}) node("N1", c, QStringLiteral("E ") + QLatin1String(c));
        gProcess().gAutoAdvance = false;
        assessment()->mMissingBefore = 0;
        g = open();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        g->setFocus();
    }
    // One step of a script: "at r c", "type keys" (then Return), "invert"
    // (Alt+I), "erase" (Delete), "paste text" (\t and \r as written),
    // "go r c" (the current cell moved by the program), "scale p" (a click
    // on the numerical scale's label p) or "undo".
    void step(const QString &s) {
        const QString verb = s.section(QLatin1Char(' '), 0, 0), rest = s.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("at")) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                              g->CellRect(rest.section(' ', 0, 0).toInt(), rest.section(' ', 1, 1).toInt()).center());
        } else if (verb == QLatin1String("type")) {
            for (const QChar ch : rest) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (verb == QLatin1String("invert")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
        } else if (verb == QLatin1String("erase")) {
            if (g->IsEditing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        } else if (verb == QLatin1String("paste")) {
            QGuiApplication::clipboard()->setText(QString(rest).replace(QLatin1String("\\t"), QLatin1String("\t"))
                                                      .replace(QLatin1String("\\r"), QLatin1String("\r")));
            bool noPrompt = true;
            assessment()->mnuAssessmentEditPasteJudgmentsFromClipboard(noPrompt);
        } else if (verb == QLatin1String("scale")) {
            assessment()->Label1_MouseDown(rest.toInt(), 1);
        } else if (verb == QLatin1String("undo")) {
            assessment()->subUndoJudgmentChange();
        } else if (verb == QLatin1String("go")) {
            g->setRow(rest.section(' ', 0, 0).toInt());
            g->setCol(rest.section(' ', 1, 1).toInt());
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + s));
        }
    }
};

// The matrix's upper cells row by row: "-" where nothing is entered, else
// the number and "r" where it stands for its reciprocal.
QString render(const JudgmentMatrix &x) {
    QStringList out;
    for (int i = 1; i <= x.size(); ++i)
        for (int k = i + 1; k <= x.size(); ++k)
            out << (x.entered(i, k) ? QString::number(x.shown(i, k), 'g', 7) + (x.reciprocal(i, k) ? "r" : "") : QStringLiteral("-"));
    return out.join(QLatin1Char(' '));
}

} // namespace

class tst_judgmentmatrix : public QObject {
    Q_OBJECT
private slots:
    void init() { gProcess().gSuppressEnterCell = false; }

    void matrixIsWhatTheGridShows_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("cells");    // what the grid shows
        QTest::addColumn<QString>("matrix");   // what the matrix holds
        QTest::newRow("typed") << QStringList{"at 1 2", "type 3", "at 1 3", "type 5", "at 2 3", "type 2"} << "3.0 5.0 2.0"
                               << "3 5 2";
        QTest::newRow("typed, then Alt+I") << QStringList{"at 1 2", "type 3", "at 1 3", "type 5", "at 2 3", "type 2", "at 1 3",
                                                          "invert"}
                                           << "3.0 5.0r 2.0" << "3 5r 2";
        QTest::newRow("Alt+I twice") << QStringList{"at 1 2", "type 4", "at 1 2", "invert", "at 1 2", "invert"} << "4.0 - -"
                                     << "4 - -";
        QTest::newRow("typed, then erased") << QStringList{"at 1 2", "type 3", "at 1 3", "type 5", "at 1 2", "erase"} << "- 5.0 -"
                                            << "- 5 -";
        QTest::newRow("pasted, a fraction red") << QStringList{"paste 2\\t0.25\\t7"} << "2.0 4.0r 7.0" << "2 4r 7";
        QTest::newRow("pasted, then inverted") << QStringList{"paste 2\\t3\\t1.5", "at 2 3", "invert"} << "2.0 3.0 1.5r"
                                               << "2 3 1.5r";
        QTest::newRow("on the scale") << QStringList{"go 1 2", "scale 7", "go 1 3", "scale 12"} << "3.0 4.0r -" << "3 4r -";
        QTest::newRow("on the scale, undone") << QStringList{"go 1 2", "scale 12", "scale 7", "undo"} << "4.000r - -"
                                              << "4r - -";
    }
    void matrixIsWhatTheGridShows() {
        QFETCH(QStringList, steps);
        QFETCH(QString, cells);
        QFETCH(QString, matrix);
        QvTest::Prompts p;
        Judging f;
        // The last missing judgment typed offers to record the cluster: not now.
        if (steps.filter(QStringLiteral("type")).size() == 3)
            p->expectMessage(Prompt::vbNo, QStringLiteral("Record judgments and calculate?"));
        for (const QString &s : steps) f.step(s);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.upperCells(), cells);
        const JudgmentMatrix shown = JudgmentGrid::read(*f.g, 3);
        QCOMPARE(render(shown), matrix);
        // The grid holds the judgments as they were written, and the
        // computations read them there: a colour painted on the cells
        // afterwards changes only how they look.
        QCOMPARE(render(f.pairwiseView()->judgments(f.g, 3)), matrix);
        for (int i = 1; i <= 3; ++i)
            for (int k = i + 1; k <= 3; ++k)
                f.g->setCell(flexcpForeColor, i, k, f.fore(i, k) == QColor(255, 0, 0) ? QColor(0, 0, 0) : QColor(255, 0, 0));
        QCOMPARE(render(f.pairwiseView()->judgments(f.g, 3)), matrix);

        // The priorities are those of the judgments shown, computed apart from the grid.
        Functions::SingleMatrix M = Functions::NewMatrix(3);
        for (int i = 1; i <= 3; ++i)
            for (int k = i + 1; k <= 3; ++k) {
                const QString c = cells.section(QLatin1Char(' '), (i - 1) * (6 - i) / 2 + (k - i - 1), (i - 1) * (6 - i) / 2 + (k - i - 1));
                if (c == QLatin1String("-")) continue;
                const float x = QString(c).remove(QLatin1Char('r')).toFloat();
                M[i][k] = c.endsWith(QLatin1Char('r')) ? 1.0f / x : x;
            }
        if (!Functions::fcnJudgmentsSpanAllElements(M, 3)) return;
        Functions::SingleVector w = Functions::NewVector(3);
        float lambda = 0;
        int missing = 0;
        Functions::subCalcPrioritiesAndLambda(3, M, w, lambda, missing);
        const std::vector<float> fromGrid = f.priorities();
        QCOMPARE(fromGrid.size(), w.size());
        for (std::size_t i = 1; i < w.size(); ++i) QCOMPARE(fromGrid[i], w[i]);
    }

    // Propagating the current cell to the participants sends the judgment the
    // cluster's priorities are computed from, under German settings too,
    // where the grid shows a pasted number with a point.
    void propagationSendsWhatTheGridShows_data() {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::addColumn<double>("j");
        QTest::newRow("black") << false << "2.5" << false << 2.5;
        QTest::newRow("red") << false << "4.0" << true << 0.25;
        QTest::newRow("German, a point") << true << "2.5" << false << 2.5;
        QTest::newRow("German, a comma, red") << true << "2,5" << true << 0.4;
    }
    void propagationSendsWhatTheGridShows() {
        QFETCH(bool, german);
        QFETCH(QString, text);
        QFETCH(bool, red);
        QFETCH(double, j);
        const QLocale before;
        if (german) QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        QvTest::Prompts p;
        Judging f;
        QvTest::ModelFile file;
        file.execRows(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating) VALUES (?, ?, ?, ?)"),
                      {{1, "Combined", -1, -1}, {2, "Ann", 0, -1}});
        f.model.mAdoCn = file.connection();
        f.model.mDbSource = 1;
        f.model.mPeopleActive = QStringLiteral("Select * from People order by PID");
        f.set(1, 2, text, red);
        f.g->setRow(1);
        f.g->setCol(2);
        f.group->subPropogateJudgments();
        QV_VERIFY_PROMPTS(p);
        const QString sql = QStringLiteral("SELECT J FROM Judgments WHERE PID = ? AND WRT = 'N1' AND N1 = 'N2' AND N2 = 'N3'");
        for (int pid : {1, 2}) QCOMPARE(file.scalar(sql, {pid}).toDouble(), j);
        QCOMPARE(JudgmentGrid::read(*f.g, 3).ratio(1, 2), j);
    }

    // A cell's number is read as the grid's own numbers are, and a red 0 or an
    // empty cell gives no ratio.
    void cellsAndRatios_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("entered");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<float>("single");
        QTest::newRow("black") << "3.0" << false << true << 3.0 << 3.0f;
        QTest::newRow("red") << "4.0" << true << true << 0.25 << 0.25f;
        QTest::newRow("many digits, red") << "2.33333" << true << true << 1.0 / 2.33333 << 1.0f / 2.33333f;
        QTest::newRow("red 0") << "0" << true << true << 0.0 << 0.0f;
        QTest::newRow("empty") << "" << false << false << 0.0 << 0.0f;
        QTest::newRow("not a number") << "abc" << false << true << 0.0 << 0.0f;
    }
    void cellsAndRatios() {
        QFETCH(QString, text);
        QFETCH(bool, red);
        QFETCH(bool, entered);
        QFETCH(double, ratio);
        QFETCH(float, single);
        Judging f;
        f.set(1, 2, text, red);
        const JudgmentMatrix shown = JudgmentGrid::read(*f.g, 3);
        QCOMPARE(shown.entered(1, 2), entered);
        QCOMPARE(shown.reciprocal(1, 2), entered && red);
        QCOMPARE(shown.ratio(1, 2), ratio);
        QCOMPARE(shown.ratioSingle(1, 2), single);
        QCOMPARE(JudgmentGrid::ratioAt(*f.g, 1, 2), ratio);
        QVERIFY(!shown.entered(1, 3) && !shown.entered(2, 3));
    }
};

QV_TEST_MAIN(tst_judgmentmatrix)

} // namespace tests_judgmentmatrix

#include "tst_judgmentmatrix.moc"
