// The risks editor offscreen over an open allocation window: a model without
// risks, risk and probability of success kept complementary, refused typed
// entries and pastes, one pass of the change handling per edit, paste and
// Clear All, funded rows, label columns and fonts, the Go To command and the
// automation entry.
#include "OpenAllocation.h"

#include "allocation/windows/frmRisks.h"
#include "common/Registry.h"
#include "common/clsColors.h"
#include "common/StartupSettings.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"

#include <QClipboard>
#include <QPushButton>

namespace tests_risks {

using namespace OpenAllocationFixture;

namespace {
// An open allocation window with the risks editor on top of it. Grid row 0 is the header and row r
// holds alternative r; column 0 is the ID, 1 the index, 2 the name, 3 the benefit, 4 the risk, 5
// the probability of success and 6 the expected benefit.
struct Editor : OpenAllocation {
    frmRisks *d = nullptr;
    explicit Editor(const Rows &rows = fourAlts(), const std::function<void(QVresourceAllocation &)> &setup = {})
        : OpenAllocation(rows, 100, setup) {
        // The cast gives null if the entry returns another kind of form; the destructor allows for
        // that, the other helpers do not.
        d = qobject_cast<frmRisks *>(Allocation::QvcOpenBxRisksReturnForm(model));
    }
    // Runs before the base's destructor, so the editor is closed while the allocation fixture
    // still stands.
    ~Editor() {
        if (d) d->close();
    }
    // For tests that look at the engine after the editor has gone. Clearing the pointer keeps the
    // destructor from closing it again; g(), row() and paste() must not be used afterwards.
    void close() {
        d->close();
        d = nullptr;
    }
    FlexGrid &g() { return *d->flxRisks; }
    // Benefit, risk, probability of success and expected benefit of one row, as shown. Expected
    // benefit is benefit times success: 0.4 with risk 0.3 gives 0.4 * 0.7 = 0.28.
    QStringList row(int r) {
        QStringList out;
        for (int c = 3; c <= 6; ++c) out << g().TextMatrix(r, c);
        return out;
    }
    // Pastes through the editor's own Ctrl+V handling into the current selection, so a test
    // selects its cells first.
    void paste(const QString &text) {
        QApplication::clipboard()->setText(text);
        int key = Qt::Key_V;
        d->flxRisks_KeyDown(key, flexCtrlMask);
    }
};
} // namespace

class tst_risks : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row. The font size and the
    // clipboard outlive an Editor; labelColumnsAndFonts leaves the size at 12 and counts on
    // starting from 10.
    void init() {
        StartupSettings::values().gBXRisksFontSize = 10;
        QApplication::clipboard()->clear();
    }

    // Without risks every alternative opens with risk 0; closing with all
    // risks at 0 leaves the engine without risks again.
    void aModelWithoutRisks() {
        Editor f;
        QCOMPARE(f.e().NumRisks(), 4);
        QCOMPARE(f.g().Rows(), 5);
        QCOMPARE(f.g().Cols(), 7);
        // Everything up to the benefit is fixed, so the first column that can be typed into is 4,
        // the risk.
        QCOMPARE(f.g().FixedCols(), 4);
        QCOMPARE(f.g().TextMatrix(0, 5), QStringLiteral("Probability\rof Success"));
        QCOMPARE(f.row(1), QStringList({"0.4", "0", "1", "0.4"}));
        QCOMPARE(f.row(4), QStringList({"0.1", "0", "1", "0.1"}));
        QCOMPARE(f.g().TextMatrix(2, 2), QStringLiteral("East"));
        QCOMPARE(f.d->windowTitle(), QStringLiteral("Quorvane: Risks     /tmp/fixture.ahp"));
        QCOMPARE(f.w->mFrmRisks.data(), static_cast<QWidget *>(f.d));
        f.close();
        QCOMPARE(f.e().NumRisks(), 0);
        QVERIFY(!f.w->mFrmRisks);
        QVERIFY(!f.e().mRisksChanged);
    }

    // A missing benefit is not taken as 0: success and expected benefit stay blank too, while the
    // risk still shows 0. Element 2 of the zero-based rows is grid row 3.
    void anEmptyBenefitShowsNoExpectedBenefit() {
        Rows rows = fourAlts();
        rows[2].benefit.clear();
        Editor f(rows);
        QCOMPARE(f.row(3), QStringList({"", "0", "", ""}));
    }

    void typedEntries_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QStringList>("row");
        const QStringList unchanged{"0.4", "0", "1", "0.4"};
        QTest::newRow("risk 0.3") << 4 << "0.3" << true << QStringList{"0.4", "0.3", "0.7", "0.28"};
        // Typing a success sets the risk to its complement: 1 - 0.25 = 0.75, and the expected
        // benefit to 0.4 * 0.25 = 0.1.
        QTest::newRow("success 0.25") << 5 << "0.25" << true << QStringList{"0.4", "0.75", "0.25", "0.1"};
        QTest::newRow("risk 1") << 4 << "1" << true << QStringList{"0.4", "1", "0", "0"};
        QTest::newRow("success 0") << 5 << "0" << true << QStringList{"0.4", "1", "0", "0"};
        // Accepted, yet nothing differs from the opening state, so typedEntries expects no changed
        // flag and no risks after closing.
        QTest::newRow("risk 0") << 4 << "0" << true << unchanged;
        QTest::newRow("risk 1.5") << 4 << "1.5" << false << unchanged;
        QTest::newRow("success -0.1") << 5 << "-0.1" << false << unchanged;
        // An empty entry is refused, not read as 0.
        QTest::newRow("risk empty") << 4 << "" << false << unchanged;
        QTest::newRow("success a word") << 5 << "high" << false << unchanged;
        // The expected benefit is derived from the other columns and takes no typing.
        QTest::newRow("expected benefit") << 6 << "0.2" << false << unchanged;
    }
    void typedEntries() {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(QStringList, row);
        Editor f;
        f.switches(false, false);
        QvTest::Prompts p;   // refusals say nothing
        QCOMPARE(OpenAllocation::edit(f.g(), 1, col, typed), taken);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.row(1), row);
        // Here row is the fetched expectation, and row[1] its risk.
        QCOMPARE(f.e().mRisksChanged, taken && row[1] != QLatin1String("0"));
        f.close();
        // One risk other than 0 keeps an entry for all four alternatives, not just for the one
        // edited.
        QCOMPARE(f.e().NumRisks(), taken && row[1] != QLatin1String("0") ? 4 : 0);
    }

    // One edit, one paste and Clear All each run the change handling once:
    // the same solves (the base case and the model) whatever the cells.
    void oneSolvePerChange() {
        Editor f;
        f.switches(true, false);
        QVERIFY(OpenAllocation::edit(f.g(), 1, 4, QStringLiteral("0.5")));
        // The first edit sets the measure for the paste and Clear All below, so the test fixes no
        // number of solves itself.
        const int perChange = f.solves;
        QVERIFY(perChange >= 1);
        // North is worth 0.2 now: East, South and West (0.6) beat North and East (0.55).
        QCOMPARE(f.funded(), QStringList({"A2", "A3", "A4"}));
        QCOMPARE(f.bx().TextMatrix(0, 4), QStringLiteral("E.Benefit"));
        const QColor yellow = clsColors::toColor(clsColors::instance().qvLightYellow);
        // North has lost its funding and is white; the three funded rows below it are yellow.
        QCOMPARE(f.g().Cell(flexcpBackColor, 1, 2).value<QColor>(), QColor(Qt::white));
        for (int r = 2; r <= 4; ++r) QCOMPARE(f.g().Cell(flexcpBackColor, r, 6).value<QColor>(), yellow);

        f.solves = 0;
        f.g().Select(2, 4, 4, 4);
        f.paste(QStringLiteral("0.1"));
        // Three cells are filled, but the count must equal that of a single edit.
        QCOMPARE(f.solves, perChange);
        for (int r = 2; r <= 4; ++r) QCOMPARE(f.g().TextMatrix(r, 5), QStringLiteral("0.9"));

        f.solves = 0;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, QStringLiteral("Clear all Risks?"));
        f.d->mnuClearAllRisks_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.solves, perChange);
        for (int r = 1; r <= 4; ++r) QCOMPARE(f.g().TextMatrix(r, 4), QStringLiteral("0"));
        // With the risks gone North counts 0.4 again, so North and East (0.75) beat the other
        // three (0.6).
        QCOMPARE(f.funded(), QStringList({"A1", "A2"}));
        f.close();
        QCOMPARE(f.e().NumRisks(), 0);
    }

    void clearAllAnsweredNo() {
        Editor f;
        f.switches(false, false);
        QVERIFY(OpenAllocation::edit(f.g(), 2, 4, QStringLiteral("0.2")));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, QStringLiteral("Clear all Risks?"));
        f.d->mnuClearAllRisks_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.g().TextMatrix(2, 4), QStringLiteral("0.2"));
    }

    // A paste is checked whole: a block that does not fit, or a value that is
    // no probability, changes nothing.
    void pastes_data() {
        QTest::addColumn<QString>("text");
        // First row, first column, last row, last column, as Select takes them.
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("risks");
        QTest::newRow("one value, three cells") << "0.2" << QList<int>{1, 4, 3, 4} << "" << QStringList{"0.2", "0.2", "0.2", "0"};
        // The block spreads from the single selected cell over risk and success. Both are given,
        // and the success on the right decides: 0.3 leaves risk 0.7 and 0.6 leaves 0.4, not the
        // pasted 0.1 and 0.2. The closing line break adds no row.
        QTest::newRow("a block into one cell") << "0.1\t0.3\r\n0.2\t0.6\r\n" << QList<int>{2, 4, 2, 4} << ""
                                               << QStringList{"0", "0.7", "0.4", "0"};
        QTest::newRow("a block past the last column") << "0.1\t0.2\r\n0.3\t0.4" << QList<int>{1, 6, 1, 6}
                                                      << "Cannot paste into selected range" << QStringList{"0", "0", "0", "0"};
        // The valid 0.1 ahead of the 1.2 is not written either.
        QTest::newRow("a value out of range") << "0.1\r\n1.2\r\n" << QList<int>{1, 4, 1, 4}
                                              << "Enter a value between 0 and 1" << QStringList{"0", "0", "0", "0"};
        QTest::newRow("a word") << "risky" << QList<int>{1, 4, 2, 4} << "Enter a value between 0 and 1" << QStringList{"0", "0", "0", "0"};
        QTest::newRow("empty clipboard") << "" << QList<int>{1, 4, 4, 4} << "" << QStringList{"0", "0", "0", "0"};
    }
    void pastes() {
        QFETCH(QString, text);
        QFETCH(QList<int>, selection);
        QFETCH(QString, message);
        QFETCH(QStringList, risks);
        Editor f;
        f.switches(false, false);
        f.g().Select(selection[0], selection[1], selection[2], selection[3]);
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        f.paste(text);
        QV_VERIFY_PROMPTS(p);
        QStringList got;
        for (int r = 1; r <= 4; ++r) got << f.g().TextMatrix(r, 4);
        QCOMPARE(got, risks);
        // Holds after refused pastes as well. QCOMPARE compares doubles with a small tolerance, so
        // rounding in the sum does no harm.
        for (int r = 1; r <= 4; ++r) QCOMPARE(f.g().ValueMatrix(r, 4) + f.g().ValueMatrix(r, 5), 1.0);
    }

    // Ctrl+X only copies here, just like Ctrl+C. Cells are parted by tabs and rows by a bare
    // carriage return, with none at the end, and the fixed benefit column can be copied too.
    void copyLeavesTheCells() {
        Editor f;
        f.g().Select(1, 3, 2, 5);
        for (int key : {int(Qt::Key_X), int(Qt::Key_C)}) {
            // Emptied for each key, so the second cannot pass on the text the first one left.
            QApplication::clipboard()->clear();
            f.d->flxRisks_KeyDown(key, flexCtrlMask);
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("0.4\t0\t1\r0.35\t0\t1"));
            QCOMPARE(f.row(1), QStringList({"0.4", "0", "1", "0.4"}));
        }
    }

    void labelColumnsAndFonts() {
        Editor f;
        f.d->mnuViewLabelMode(2);
        // Width 0 hides a label column: mode 2 shows the index, mode 1 the IDs.
        QCOMPARE(f.g().ColWidth(0), 0);
        QCOMPARE(f.g().ColWidth(1), 600);
        QVERIFY(f.d->mLabelMenu.index->isChecked() && !f.d->mLabelMenu.ids->isChecked());
        // The hidden box shows the IDs whatever its state.
        f.d->chkHideAIDs_Click();
        QCOMPARE(f.model.mShowNoneAidOrIndex, qint16(1));
        QCOMPARE(f.g().ColWidth(0), 600);
        QCOMPARE(f.g().ColWidth(1), 0);
        // A mode of a hand-edited setting leaves the columns as they are.
        f.model.mShowNoneAidOrIndex = 3;
        f.d->setAIDIndexColumn();
        QCOMPARE(f.g().ColWidth(0), 600);
        QVERIFY(f.d->mLabelMenu.ids->isChecked());
        QCOMPARE(f.g().ColWidth(5), 1500);

        QCOMPARE(f.g().Cell(flexcpFontName, 2, 4).toString(), QStringLiteral("Tahoma"));
        f.d->vbtlbRisk_ToolClick(QStringLiteral("FontUp"));
        // One step up from the 10 set in init(), applied to the cells and to the startup settings
        // at once.
        QCOMPARE(f.g().Cell(flexcpFontSize, 3, 6).toDouble(), 12.0);
        QCOMPARE(double(StartupSettings::values().gBXRisksFontSize), 12.0);
        f.close();
        QCOMPARE(Registry::fcnGetSetting("Fonts", "BXRisksFontSize", "").toDouble(), 12.0);
    }

    void printPreviewShowsTheReport() {
        Editor f;
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("frmBXreportViewer"), true);
        f.d->vbtlbRisk_ToolClick(QStringLiteral("Print"));
        QV_VERIFY_PROMPTS(p);
    }

    void scrollTipsNameTheRow() {
        Editor f;
        // Emitted by hand in place of scrolling; the editor answers with the name of the row.
        emit f.g().BeforeScrollTip(3);
        QCOMPARE(f.g().ScrollTipText(), QStringLiteral("South"));
    }

    void goToOpensModally() {
        // No Editor here, as goTo must open the form itself.
        OpenAllocation f;
        f.switches(false, false);
        QvTest::Prompts p;
        // goTo returns only when the modal form has closed, so whatever concerns the open form is
        // checked in this callback, registered beforehand.
        p->expectDialog(QStringLiteral("frmRisks"), true, [&](QDialog &dialog) {
            auto &d = static_cast<frmRisks &>(dialog);
            QCOMPARE(f.w->mFrmRisks.data(), static_cast<QWidget *>(&d));
            QVERIFY(!f.w->btnDepend->isEnabled());
            QVERIFY(OpenAllocation::edit(*d.flxRisks, 3, 5, QStringLiteral("0.6")));
        });
        f.w->goTo(QStringLiteral("Risks"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!f.w->mFrmRisks);
        QCOMPARE(f.e().NumRisks(), 4);
        // The success of 0.6 typed in row 3 reaches the engine as risk 0.4, under the same
        // one-based number.
        QCOMPARE(f.e().Risks[3], QStringLiteral("0.4"));
        QVERIFY(f.e().mRisksChanged);
    }

    // No allocation window is opened first, which is the case the entry has to refuse.
    void automationEntry() {
        QVERIFY(QvTest::refusedWithoutAllocation(&Allocation::QvcOpenBxRisksReturnForm));
    }
};

QV_TEST_MAIN(tst_risks)
} // namespace tests_risks
#include "tst_risks.moc"
