// The dependency reports on the dependencies editor's grid: the three pair
// listings in their walk orders (codes in the last row and column too),
// "No Dependencies" by the alternative's own row, names with their keys in
// parentheses, a grid without codes, and the matrix with its captions and
// row shading.
#include "OpenAllocation.h"
#include "ReportCheck.h"

#include "allocation/reports/ARbxDependencies.h"
#include "allocation/windows/frmDepend.h"
#include "common/StartupSettings.h"

namespace tests_dependencyreports {

using namespace OpenAllocationFixture;
using namespace ReportCheck;

namespace {
struct Codes {
    int r, c;
    const char *code;
};
// The allocation's dependencies editor, loaded hidden, over these codes,
// the alternatives captioned with their keys.
struct Editor : OpenAllocation {
    frmDepend *d = nullptr;
    explicit Editor(const QList<Codes> &codes)
        : OpenAllocation(fourAlts(), 100, [codes](QVresourceAllocation &e) {
              e.DependenciesReset();
              for (const Codes &k : codes) e.Dependencies.set(k.r, k.c, QString::fromLatin1(k.code));
          }) {
        model.mShowNoneAidOrIndex = 1;
        d = qobject_cast<frmDepend *>(Allocation::QvcOpenBxDependenciesReturnForm(model));
    }
    ~Editor() {
        if (d) d->close();
    }
    FlexGrid &g() { return *d->flxDepend; }
};

// One line per record: the fields joined by " | ".
template <class Listing>
QStringList lines(Editor &f, const QStringList &fields, ReportPages *pagesOut = nullptr) {
    Listing r;
    r.mParentBX = &f.e();
    r.Setup();
    r.m_Grid = f.g();
    const ReportPages pages = r.run();
    // Walked in page order: a group header's value stands for the lines under it.
    QStringList latest(fields.size()), out;
    for (const auto &p : pages.pages)
        for (const PlacedItem &i : p.items) {
            const int k = int(fields.indexOf(i.field));
            if (k < 0) continue;
            latest[k] = i.text;
            if (k == fields.size() - 1) out << latest.join(QStringLiteral(" | "));
        }
    if (pagesOut) *pagesOut = pages;
    return out;
}
} // namespace

class tst_dependencyreports : public QObject {
    Q_OBJECT
private slots:
    void init() { StartupSettings::values().gBXDependenciesFontSize = 10; }

    // Codes in the last row (4) and the last column (4) are listed like the rest.
    void pairListings() {
        Editor f({{1, 3, "D"}, {2, 4, "X"}, {4, 2, "M"}, {4, 1, "D"}, {1, 4, "X"}, {3, 4, "M"}});
        QCOMPARE(f.g().TextMatrix(0, 1), QStringLiteral("A1\r\nNorth"));
        ReportPages pages;
        // The group header's field shows the grouping value once per group.
        QCOMPARE(lines<ARbxDependenciesDependsOn>(f, {"xxx", "fldDependCol"}, &pages),
                 QStringList({"(A1) North | (A3) South", "(A3) South | (A4) West", "(A4) West | (A1) North", "(A4) West | (A2) East"}));
        QCOMPARE(faults(pages), QString());
        QCOMPARE(pages.pages[0].items.isEmpty(), false);
        int headers = 0;
        for (const PlacedItem &i : pages.pages[0].items) headers += i.text == QLatin1String("Depends On") ? 1 : 0;
        QCOMPARE(headers, 3);
        QCOMPARE(lines<ARbxDependenciesDependentOn>(f, {"xxx", "fldDependRow"}),
                 QStringList({"(A1) North | (A4) West", "(A2) East | (A4) West", "(A3) South | (A1) North", "(A4) West | (A3) South"}));
        QCOMPARE(lines<ARbxDependenciesMutuallyExclusive>(f, {"fldDependRow", "fldDependCol"}, &pages),
                 QStringList({"(A1) North | (A4) West", "(A2) East | (A4) West"}));
        QCOMPARE(faults(pages), QString());
        QVERIFY(has(pages, QStringLiteral("The following alternatives are mutually exclusive.")));
        // Every row holds a code: no line and no group header.
        QCOMPARE(lines<ARbxDependenciesNoDependencies>(f, {"FldDependRow"}, &pages), QStringList());
        QVERIFY(!has(pages, QStringLiteral("The following alternatives have no dependencies defined.")));
    }

    // Only the alternative's own row counts: South, which North depends on, is listed.
    void noDependencies() {
        Editor f({{1, 3, "D"}});
        ReportPages pages;
        QCOMPARE(lines<ARbxDependenciesNoDependencies>(f, {"FldDependRow"}, &pages),
                 QStringList({"(A2) East", "(A3) South", "(A4) West"}));
        QCOMPARE(pages.pages[0].items.isEmpty(), false);
        QCOMPARE(faults(pages), QString());
    }

    // A grid without codes: the pair listings have no record and no group header.
    void withoutCodes() {
        Editor f({});
        ReportPages pages;
        QCOMPARE(lines<ARbxDependenciesDependsOn>(f, {"xxx", "fldDependCol"}, &pages), QStringList());
        QVERIFY(!has(pages, QStringLiteral("Depends On")));
        QVERIFY(has(pages, QStringLiteral("Depends On Report")));
        QCOMPARE(lines<ARbxDependenciesDependentOn>(f, {"xxx", "fldDependRow"}, &pages), QStringList());
        QVERIFY(!has(pages, QStringLiteral("The following are dependent on: ")));
        QCOMPARE(lines<ARbxDependenciesMutuallyExclusive>(f, {"fldDependRow", "fldDependCol"}), QStringList());
        QCOMPARE(lines<ARbxDependenciesNoDependencies>(f, {"FldDependRow"}, &pages).size(), 4);
        QVERIFY(has(pages, QStringLiteral("The following alternatives have no dependencies defined.")));
    }

    // The matrix: the caption row and every alternative, captions as they
    // stand, rows 1 and 3 grey, row 2 white.
    void matrix() {
        Editor f({{1, 3, "D"}, {4, 2, "M"}});
        ARbxDependencies r;
        r.mParentBX = &f.e();
        r.grid(f.g());
        r.Setup();
        const ReportPages pages = r.run();
        QCOMPARE(faults(pages), QString());
        QCOMPARE(r.recordCount(), 5);
        const QList<PlacedItem> col0 = withField(pages, QStringLiteral("Field1"));
        QCOMPARE(texts(col0), QStringList({"", "A1\r\nNorth", "A2\r\nEast", "A3\r\nSouth", "A4\r\nWest"}));
        QCOMPARE(fieldTexts(pages, QStringLiteral("Field4")), QStringList({"A3\r\nSouth", "D", "", "", ""}));
        QVERIFY(col0[0].font.bold() && col0[2].font.bold());
        const QList<PlacedItem> col1 = withField(pages, QStringLiteral("Field2"));
        QVERIFY(col1[0].font.bold() && !col1[1].font.bold());
        const ReportEngine::ReportPage &p = pages.pages[0];
        QCOMPARE(fillAt(p, col0[1].box.top()), QColor(224, 224, 224));
        QCOMPARE(fillAt(p, col0[2].box.top()), QColor(255, 255, 255));
        QCOMPARE(fillAt(p, col0[3].box.top()), QColor(224, 224, 224));
        QCOMPARE(fillAt(p, col0[0].box.top()), QColor(255, 255, 255));
        double width = 0;
        for (int c = 0; c < f.g().Cols(); ++c) width += f.g().ColWidth(c) + 144;
        QVERIFY(r.printWidth() >= width);
    }

    // The listings keep no reference to the grid: the editor may close first.
    void gridCopied() {
        auto f = std::make_unique<Editor>(QList<Codes>{{2, 1, "X"}});
        ARbxDependenciesMutuallyExclusive r;
        r.mParentBX = &f->e();
        r.Setup();
        r.m_Grid = f->g();
        f->d->close();
        f->d = nullptr;
        f.reset();
        const ReportPages pages = r.run();
        QCOMPARE(fieldTexts(pages, QStringLiteral("fldDependRow")), QStringList({"(A2) East"}));
    }
};

QV_TEST_MAIN(tst_dependencyreports)

} // namespace tests_dependencyreports

#include "tst_dependencyreports.moc"
