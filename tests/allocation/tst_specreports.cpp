// The model formulation report (the family table, its header cut at the
// first row not shown, the engine's lines grouped by part) and the
// relevancies report (its two groups with their explanations), on an
// allocation solved with CBC.
#include "OpenAllocation.h"
#include "ReportCheck.h"

#include "allocation/reports/ARbxModelSpecs.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <functional>

namespace tests_specreports {

using namespace OpenAllocationFixture;
using namespace ReportCheck;

namespace {
// Both strings go through fromLatin1, so a part or text given here has to stay within Latin-1 to
// arrive unchanged.
Allocation::ObjOfElements line(const char *part, const char *text) {
    Allocation::ObjOfElements o;
    o.E1 = QString::fromLatin1(part);
    o.E2 = QString::fromLatin1(text);
    return o;
}
// Gives false both for an unticked box and for a field that is not on the pages at all, so a
// negative result alone does not show that the box was printed. With several items of the field,
// the first one decides.
bool ticked(const ReportPages &pages, const QString &field) {
    const QList<PlacedItem> items = withField(pages, field);
    return !items.isEmpty() && items[0].checked;
}
} // namespace

// Each test drives a report in the same way: it hands over the model, calls Setup(), then run(),
// and reads the placed items from the returned pages. The model report takes its lines in mSpecs
// between Setup() and run(); the relevancies report has its two lists filled before Setup().
class tst_specreports : public QObject {
    Q_OBJECT
private slots:
    // The header ends at the top of the first row it does not show.
    void familyTable_data() {
        QTest::addColumn<bool>("must");
        QTest::addColumn<bool>("ignoreGroups");
        QTest::addColumn<bool>("baseCase");
        QTest::addColumn<double>("height");
        // The captions expected in the header, top to bottom. They build up: a lower row brings in
        // those above it, so showing the base case alone also prints "Defined:" and "Ignore:",
        // with their boxes unticked.
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("nothing defined or ignored") << false << false << false << 1080.0 << QStringList();
        QTest::newRow("a must defined") << true << false << false << 1800.0 << QStringList({"Defined:"});
        QTest::newRow("groups ignored") << true << true << false << 2070.0 << QStringList({"Defined:", "Ignore:"});
        QTest::newRow("base case shown") << false << false << true << 2400.0
                                         << QStringList({"Defined:", "Ignore:", "Base Case Includes:"});
    }
    void familyTable() {
        QFETCH(bool, must);
        QFETCH(bool, ignoreGroups);
        QFETCH(bool, baseCase);
        QFETCH(double, height);
        QFETCH(QStringList, rows);
        OpenAllocation f(fourAlts(), 100, [must](QVresourceAllocation &e) {
            if (must) e.AltMins[1] = QStringLiteral("1");
            // A must-not flag other than "0" defines nothing.
            e.AltMaxs[2] = QStringLiteral("1");
        });
        f.w->ckIgnoreGroups->setChecked(ignoreGroups);
        f.w->ckBaseCaseShow->setChecked(baseCase);
        f.w->mnuFileSolve_Click();
        ARbxModelSpecs r;
        r.mParentBX = &f.e();
        r.mParentBXfrm = f.w;
        r.Setup();
        r.mSpecs = f.e().DisplayModel();
        QVERIFY(!r.mSpecs.isEmpty());
        const ReportPages pages = r.run();
        QCOMPARE(faults(pages), QString());
        QCOMPARE(r.title, QStringLiteral("Model Specifications"));
        // Compared both ways, so a caption that should have been cut off fails the test just as a
        // missing one does.
        for (const char *caption : {"Defined:", "Ignore:", "Base Case Includes:"})
            QCOMPARE(has(pages, QString::fromLatin1(caption)), rows.contains(QString::fromLatin1(caption)));
        QCOMPARE(has(pages, QStringLiteral("Musts")), !rows.isEmpty());
        const QList<PlacedItem> parts = withField(pages, QStringLiteral("xxx"));
        QVERIFY(!parts.isEmpty());
        QCOMPARE(parts[0].text, r.mSpecs[0].E1.toString());
        // The first part heading must start right where the header ends, with less than 100 units
        // of slack. For the row of height 1080 that is from 2520 up to, but not including, 2620.
        // The heights of the data rows lie at least 270 apart, so a header with one row too many
        // or too few falls outside the range.
        QVERIFY(parts[0].box.top() >= 1440 + height);
        QVERIFY(parts[0].box.top() < 1440 + height + 100);
        if (!rows.isEmpty()) {
            // Each family's heading prints whole inside its box.
            const QList<PageCheck::Page> read = ReportCheck::read(pages);
            for (const QString &heading : AllocationReports::FamilyTable::headings()) {
                const PlacedItem placed = item(pages, heading);
                QVERIFY2(placed.box.isValid(), qPrintable(heading));
                QStringList drawn;
                // Takes every text that touches the heading's box, so a neighbour's text running
                // into it is caught too.
                for (const PageCheck::Text &t : read[0].texts)
                    if (placed.box.intersects(t.box)) {
                        QVERIFY2(placed.box.adjusted(-15, -15, 15, 15).contains(t.box), qPrintable(heading + QStringLiteral(": ") + t.text));
                        drawn << t.text;
                    }
                // A heading may wrap at its blanks, since the pieces are joined with a blank
                // again. One broken inside a word, or with a piece missing, no longer matches.
                QCOMPARE(drawn.join(QLatin1Char(' ')), heading);
            }
            QCOMPARE(ticked(pages, QStringLiteral("ckDefinedMusts")), must);
            QVERIFY(!ticked(pages, QStringLiteral("ckDefinedMustNots")));
        }
        // Two rows or more mean that the "Ignore:" row is printed. With the base case alone it is
        // there but unticked, which is what ignoreGroups being false asks for.
        if (rows.size() >= 2) QCOMPARE(ticked(pages, QStringLiteral("ckIgGroups")), ignoreGroups);
        QCOMPARE(withField(pages, QStringLiteral("ckBciMusts")).size(), baseCase ? 1 : 0);
        QVERIFY(withField(pages, QStringLiteral("ckBciRisks")).isEmpty());
    }

    // Lines of one part form one group; the part again after another opens a second.
    void groupedLines() {
        OpenAllocation f;
        ARbxModelSpecs r;
        r.mParentBX = &f.e();
        r.mParentBXfrm = f.w;
        r.Setup();
        // The lines are given by hand, so no solve is needed. "Musts" comes back after "Groups" to
        // show that grouping goes by neighbouring lines: A3 gets a heading of its own and is not
        // gathered under the first one.
        r.mSpecs = {line("Musts", "A1"), line("Musts", "A2"), line("Groups", "G1"), line("Musts", "A3")};
        const ReportPages pages = r.run();
        QCOMPARE(fieldTexts(pages, QStringLiteral("xxx")), QStringList({"Musts", "Groups", "Musts"}));
        QCOMPARE(fieldTexts(pages, QStringLiteral("fldModelPartText")), QStringList({"A1", "A2", "G1", "A3"}));

        // Without any lines the report still gives one page with its title, and no detail row.
        ARbxModelSpecs empty;
        empty.mParentBX = &f.e();
        empty.mParentBXfrm = f.w;
        empty.Setup();
        const ReportPages none = empty.run();
        QCOMPARE(none.count(), 1);
        QVERIFY(has(none, QStringLiteral("Model Specifications")));
        QVERIFY(withField(none, QStringLiteral("fldModelPartText")).isEmpty());
    }

    // A line of the model prints whole however long it is: its row grows to
    // the lines it needs, a sum breaks only between its terms and words at
    // blanks, so every number prints whole (0.56, 1, 56, large ones) inside
    // the row and nothing of the line is lost or lies over the next.
    void linesPrintWhole_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("text");
        // Joins the terms with "+" and no blanks, so the plus signs are the only places where a
        // sum may break. Numbering starts at 1: the long benefits row begins 1A1+56A2+0.560A3.
        auto sum = [](int terms, const std::function<QString(int)> &coefficient) {
            QStringList t;
            for (int i = 1; i <= terms; ++i) t << coefficient(i) + QStringLiteral("A%1").arg(i);
            return t.join(QLatin1Char('+'));
        };
        QTest::newRow("short benefits") << "Maximize Benefits" << "0.56A1+1A2+56A3";
        QTest::newRow("long benefits") << "Maximize Benefits"
                                       << sum(120, [](int i) { return QStringList{"0.56", "1", "56", "0.560", "1.000"}[i % 5]; });
        // The limit follows the last term without a blank, so that term is looked for below as
        // 1294568070A60<= in one piece.
        QTest::newRow("large costs") << "Budget Constraint"
                                     << sum(60, [](int i) { return QString::number(1234567890LL + 1000003LL * i); }) + "<= 987,654,321,000";
        QTest::newRow("named constraint") << "Custom Constraints"
                                          << "Risk of delay in the northern region this year: " +
                                                 sum(40, [](int i) { return QString::number(i * 0.25); }) + " <= 56";
    }
    void linesPrintWhole() {
        QFETCH(QString, part);
        QFETCH(QString, text);
        OpenAllocation f;
        ARbxModelSpecs r;
        r.mParentBX = &f.e();
        r.mParentBXfrm = f.w;
        r.Setup();
        // The short second line is there to be pushed down by the first. The texts pass through
        // qPrintable and fromLatin1, so data rows should keep to ASCII.
        r.mSpecs = {line(qPrintable(part), qPrintable(text)), line("Musts", "A1")};
        const ReportPages pages = r.run();
        QCOMPARE(faults(pages), QString());
        const QList<PlacedItem> items = withField(pages, QStringLiteral("fldModelPartText"));
        QCOMPARE(items.size(), 2);
        // Nothing lost: the lines put together are the text.
        QString joined = items[0].text;
        // Breaks and blanks are dropped on both sides, because a break may stand where the text
        // had a blank or where it had none.
        QCOMPARE(joined.remove(QLatin1Char('\n')).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
        const QList<PageCheck::Page> read = ReportCheck::read(pages);
        QCOMPARE(read.size(), 1);
        QCOMPARE(PageCheck::cutInCells(read[0]), QStringList());
        // Each drawn line lies inside the row, and each term is on one line.
        QStringList drawn;
        for (const PageCheck::Text &t : read[0].texts)
            if (items[0].box.intersects(t.box)) {
                QVERIFY2(items[0].box.adjusted(-15, -15, 15, 15).contains(t.box),
                         qPrintable(QStringLiteral("\"%1\" outside its row").arg(t.text)));
                drawn << t.text;
            }
        // Joined by line breaks, so that a term split over two lines is not found: 56 and A2 on
        // separate lines do not contain 56A2.
        const QString all = drawn.join(QLatin1Char('\n'));
        for (const QString &term : text.split(QRegularExpression(QStringLiteral("[+ ]")), Qt::SkipEmptyParts))
            QVERIFY2(all.contains(term), qPrintable(term + QStringLiteral(" in ") + all));
        QVERIFY(items[1].box.top() >= items[0].box.bottom());
    }

    void relevancies_data() {
        QTest::addColumn<QStringList>("relevant");
        QTest::addColumn<QStringList>("irrelevant");
        QTest::addColumn<QStringList>("groups");
        // A group without lines loses its heading and its explanation as well; where both are
        // present, the relevant one comes first.
        QTest::newRow("both") << QStringList({"Budget", "Musts"}) << QStringList({"Groups"}) << QStringList({"RELEVANT", "IRRELEVANT"});
        QTest::newRow("no relevant") << QStringList() << QStringList({"Groups"}) << QStringList({"IRRELEVANT"});
        QTest::newRow("no irrelevant") << QStringList({"Budget"}) << QStringList() << QStringList({"RELEVANT"});
        QTest::newRow("none") << QStringList() << QStringList() << QStringList();
    }
    void relevancies() {
        QFETCH(QStringList, relevant);
        QFETCH(QStringList, irrelevant);
        QFETCH(QStringList, groups);
        // Declared before the report, which keeps a pointer to it, so that it outlives the report.
        QVresourceAllocation e;
        ARbxRelevancies r;
        r.mRelevant = relevant;
        r.mIrrelevant = irrelevant;
        r.mParentBX = &e;
        r.Setup();
        const ReportPages pages = r.run();
        QCOMPARE(faults(pages), QString());
        QCOMPARE(r.title, QStringLiteral("Relevancies"));
        QVERIFY(has(pages, QStringLiteral("Relevancies in This Solution")));
        QCOMPARE(fieldTexts(pages, QStringLiteral("xxx")), groups);
        QCOMPARE(fieldTexts(pages, QStringLiteral("fldRelevancyText")), relevant + irrelevant);
        QCOMPARE(has(pages, QStringLiteral("If a constraint were removed (or modified) the current solution would change")),
                 groups.contains(QStringLiteral("RELEVANT")));
        QCOMPARE(has(pages, QStringLiteral("If a constraint were removed, the current solution would not change")),
                 groups.contains(QStringLiteral("IRRELEVANT")));
    }

    // The lines of a real relevance analysis print unchanged.
    void realAnalysis() {
        OpenAllocation f;
        f.w->mnuFileSolve_Click();
        QVERIFY(f.e().SolutionFeasible());
        ARbxRelevancies r;
        f.w->subRelevantConstraintsCollections(r.mRelevant, r.mIrrelevant);
        // Without this check the comparison at the end could pass on two empty lists.
        QVERIFY(!r.mRelevant.isEmpty());
        r.mParentBX = &f.e();
        r.Setup();
        const ReportPages pages = r.run();
        QCOMPARE(faults(pages), QString());
        QCOMPARE(fieldTexts(pages, QStringLiteral("fldRelevancyText")), r.mRelevant + r.mIrrelevant);
    }
};

QV_TEST_MAIN(tst_specreports)

} // namespace tests_specreports

#include "tst_specreports.moc"
