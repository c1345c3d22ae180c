// The dependencies editor offscreen over an open allocation window: the
// matrix and its headers, the click modes and the popup, typed codes, the
// change handling with and without solving, the label mode, Clear All,
// resizing, the Go To command and the automation entries.
#include "OpenAllocation.h"

#include "allocation/windows/frmDepend.h"
#include "platform/twips.h"
#include "common/Registry.h"
#include "common/StartupSettings.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"

#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

namespace tests_dependencies {

using namespace OpenAllocationFixture;

namespace {
// The allocation with its dependencies editor loaded (hidden, as the
// automation entry loads it while the main window is hidden).
struct Editor : OpenAllocation {
    frmDepend *d = nullptr;
    explicit Editor(const std::function<void(QVresourceAllocation &)> &setup = {}) : OpenAllocation(fourAlts(), 100, setup) {
        d = qobject_cast<frmDepend *>(Allocation::QvcOpenBxDependenciesReturnForm(model));
    }
    ~Editor() {
        if (d) d->close();
    }
    FlexGrid &g() { return *d->flxDepend; }
    // The window shown, so that the mouse reaches its cells.
    void show() {
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
    }
    void click(int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint p = g().CellRect(row, col).center();
        if (button == Qt::LeftButton) QTest::mouseClick(g().viewport(), button, Qt::NoModifier, p);
        else QTest::mousePress(g().viewport(), button, Qt::NoModifier, p);
    }
    QString engine(int i, int j) { return e().Dependencies.at(i, j); }
};

void threeCodes(QVresourceAllocation &e) {
    e.DependenciesReset();
    e.Dependencies.set(1, 3, QStringLiteral("D"));
    e.Dependencies.set(2, 4, QStringLiteral("X"));
    e.Dependencies.set(4, 2, QStringLiteral("M"));
}
} // namespace

class tst_dependencies : public QObject {
    Q_OBJECT
private slots:
    void init() { StartupSettings::values().gBXDependenciesFontSize = 10; }

    void matrixAndHeaders_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("header");
        QTest::newRow("neither") << 0 << "East";
        QTest::newRow("IDs") << 1 << "A2\r\nEast";
        QTest::newRow("index") << 2 << "2\r\nEast";
    }
    void matrixAndHeaders() {
        QFETCH(int, mode);
        QFETCH(QString, header);
        Editor f(threeCodes);
        f.model.mShowNoneAidOrIndex = qint16(mode);
        f.d->ArraysToDisplay();
        QCOMPARE(f.g().Rows(), 5);
        QCOMPARE(f.g().Cols(), 5);
        QCOMPARE(f.g().TextMatrix(2, 0), header);
        QCOMPARE(f.g().TextMatrix(0, 2), header);
        QCOMPARE(f.g().TextMatrix(1, 3), QStringLiteral("D"));
        QCOMPARE(f.g().TextMatrix(2, 4), QStringLiteral("X"));
        QCOMPARE(f.g().TextMatrix(4, 2), QStringLiteral("M"));
        QCOMPARE(f.g().TextMatrix(3, 1), QString());
        for (int i = 1; i <= 4; ++i) QCOMPARE(f.g().Cell(flexcpBackColor, i, i).value<QColor>(), QColor(2, 0, 0));
        QCOMPARE(f.w->mFrmDepend.data(), static_cast<QWidget *>(f.d));
        QCOMPARE(f.d->windowTitle(), QStringLiteral("Quorvane: Dependencies     /tmp/fixture.ahp"));
        QCOMPARE(f.d->mOneClickCode, QStringLiteral("D"));
        QVERIFY(!f.e().mDependencyChanged);
    }

    // Every heading shows its alternative's whole name, over as many lines as
    // it needs: as the editor opens, after a label mode puts a line above the
    // names, and after the user narrows a column (which narrows them all), in
    // the desktop's font and at 125 %.
    void headingsShowWholeNames_data() {
        QTest::addColumn<bool>("longNames");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("narrowed");
        QTest::addColumn<int>("percent");
        for (int percent : {100, 125})
            for (bool longNames : {false, true}) {
                const char *names = longNames ? "long names" : "sample names";
                QTest::addRow("%s, opened, %d %%", names, percent) << longNames << 0 << false << percent;
                QTest::addRow("%s, IDs, %d %%", names, percent) << longNames << 1 << false << percent;
                QTest::addRow("%s, index, %d %%", names, percent) << longNames << 2 << false << percent;
                QTest::addRow("%s, narrowed, %d %%", names, percent) << longNames << 0 << true << percent;
            }
    }
    void headingsShowWholeNames() {
        QFETCH(bool, longNames);
        QFETCH(int, mode);
        QFETCH(bool, narrowed);
        QFETCH(int, percent);
        const QFont desktop = QApplication::font();
        const auto restoreFont = qScopeGuard([desktop] { QApplication::setFont(desktop); });
        QFont scaled = desktop;
        scaled.setPointSizeF(desktop.pointSizeF() * percent / 100.0);
        QApplication::setFont(scaled);
        const QString tail = longNames ? QStringLiteral(" with a long descriptive name for everyone to read") : QString();
        Rows rows{{"A1", "Downtown tower" + tail, "0.4", "50"}, {"A2", "Riverside park" + tail, "0.35", "40"},
                  {"A3", "Airport business center" + tail, "0.15", "30"}, {"A4", "Old town loft" + tail, "0.1", "20"},
                  {"A5", "Suburban campus" + tail, "0.05", "10"}};
        OpenAllocation a(rows);
        auto *d = qobject_cast<frmDepend *>(Allocation::QvcOpenBxDependenciesReturnForm(a.model));
        QVERIFY(d);
        const auto closing = qScopeGuard([d] { d->close(); });
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d));
        FlexGrid &g = *d->flxDepend;
        for (int m : {1, 2, 0, mode}) d->mnuViewLabelMode(qint16(m));
        if (narrowed) {
            // Dragged as narrow as the grid lets a column be.
            g.setColWidth(3, 300);
            emit g.AfterUserResize(-1, 3);
        }
        QCoreApplication::processEvents();
        QFont bold = g.font();
        bold.setBold(true);
        const QFontMetrics fm(bold, g.viewport());
        for (int c = 1; c < g.Cols(); ++c) {
            // The heading's lines as drawn in its room (the cell less its margins).
            const QRect room = g.CellRect(0, c).adjusted(2, 2, -2, -2);
            QString text = g.TextMatrix(0, c);
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap | Qt::AlignHCenter, text);
            QVERIFY2(need.height() <= room.height() && need.width() <= room.width(),
                     qPrintable(QStringLiteral("heading %1 needs %2 x %3 px, has %4 x %5")
                                    .arg(c).arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height())));
        }
        // The names beside the rows, whole on the editor's screen (800 px wide offscreen).
        for (int r = 1; r < g.Rows(); ++r)
            QVERIFY2(!g.CellTextCut(r, 0), qPrintable(QStringLiteral("row %1: %2 cut in %3 px, window %4 px")
                                                          .arg(r).arg(g.TextMatrix(r, 0)).arg(Twips::toPixelsX(g.ColWidth(0))).arg(d->width())));
    }

    // A click writes the mode's code into the clicked cell only; headers and
    // the diagonal take nothing.
    void clickModes_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("mirror");
        QTest::newRow("D") << "DependOn" << 3 << 2 << "D" << "";
        QTest::newRow("M, mirror untouched") << "MutuallyDependent" << 2 << 4 << "M" << "M";
        QTest::newRow("X") << "MutuallyExclusive" << 1 << 2 << "X" << "";
        QTest::newRow("Clear") << "Clear" << 1 << 3 << "" << "";
        QTest::newRow("diagonal") << "MutuallyExclusive" << 2 << 2 << "" << "";
        QTest::newRow("row header") << "MutuallyExclusive" << 2 << 0 << "East" << "";
        QTest::newRow("column header") << "MutuallyExclusive" << 0 << 3 << "South" << "";
    }
    void clickModes() {
        QFETCH(QString, tool);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, cell);
        QFETCH(QString, mirror);
        Editor f(threeCodes);
        f.switches(false, false);
        f.show();
        f.d->vbtlbDepend_ToolClick(tool);
        f.e().mDependencyChanged = false;
        // The cell becomes the current one first, as a user's earlier click leaves it.
        f.g().Select(row, col);
        f.click(row, col);
        QCOMPARE(f.g().TextMatrix(row, col), cell);
        QVERIFY(!f.g().IsEditing());
        if (row != col && row > 0 && col > 0) QCOMPARE(f.g().TextMatrix(col, row), mirror);
        QCOMPARE(f.e().mDependencyChanged, row > 0 && col > 0 && row != col);
    }

    void popupOffersTheCellsCodes() {
        Editor f(threeCodes);
        f.switches(false, false);
        f.model.mShowNoneAidOrIndex = 1;
        f.d->ArraysToDisplay();
        f.show();
        f.click(1, 3, Qt::RightButton);
        QTRY_VERIFY(f.d->mnuDepend->isVisible());
        const QList<QAction *> items = f.d->mnuDepend->actions();
        QCOMPARE(items[0]->text(), QStringLiteral("D   (A1) North Depends on (A3) South"));
        QCOMPARE(items[1]->text(), QStringLiteral("M   (A1) North and (A3) South are Mutually Dependent"));
        QCOMPARE(items[2]->text(), QStringLiteral("X   (A1) North and (A3) South are Mutually Exclusive"));
        QCOMPARE(items[3]->text(), QStringLiteral("Clear"));
        f.d->mnuDepend->hide();
        // "Clear" empties the cell the popup was opened for, wherever the cursor is now.
        f.g().Select(2, 4);
        items[3]->trigger();
        QCOMPARE(f.g().TextMatrix(1, 3), QString());
        QCOMPARE(f.g().TextMatrix(2, 4), QStringLiteral("X"));
        items[1]->trigger();
        QCOMPARE(f.g().TextMatrix(1, 3), QStringLiteral("M"));

        // No popup over the diagonal or a header.
        for (auto [r, c] : {std::pair{2, 2}, std::pair{0, 2}, std::pair{3, 0}}) {
            f.d->mPopupRow = -1;
            f.click(r, c, Qt::RightButton);
            QCOMPARE(f.d->mPopupRow, -1);
            QVERIFY(!f.d->mnuDepend->isVisible());
        }
    }

    // Typed codes are taken in either case and reach the engine upper-cased;
    // any other text, and any typing on the diagonal, is refused.
    void typedCodes_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("cell");
        QTest::newRow("d") << 1 << 2 << "d" << true << "D";
        QTest::newRow("x with blanks") << 1 << 2 << " x " << true << "X";
        QTest::newRow("M") << 1 << 2 << "M" << true << "M";
        QTest::newRow("empty clears") << 1 << 3 << "" << true << "";
        QTest::newRow("a word") << 1 << 2 << "DX" << false << "";
        QTest::newRow("other letter") << 1 << 3 << "q" << false << "D";
        QTest::newRow("diagonal") << 3 << 3 << "X" << false << "";
    }
    void typedCodes() {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(QString, cell);
        Editor f(threeCodes);
        f.switches(false, false);
        QvTest::Prompts p;
        if (!taken && row != col) p->expectMessage(Prompt::vbOK, QStringLiteral("Enter D, M or X, or leave the cell empty."));
        QCOMPARE(OpenAllocation::edit(f.g(), row, col, typed), taken);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.g().TextMatrix(row, col), cell);
        f.d->close();
        f.d = nullptr;
        QCOMPARE(f.engine(row, col), cell);
    }

    void theOneClickModeAndChanges() {
        Editor f;
        f.switches(false, false);
        f.d->setOneClick(QStringLiteral("D"));
        QVERIFY(!f.e().mDependencyChanged);
        for (const char *mode : {"M", "X", "C"}) {
            f.e().mDependencyChanged = false;
            f.d->setOneClick(QString::fromLatin1(mode));
            QVERIFY(f.e().mDependencyChanged);
        }
        QCOMPARE(f.solves, 0);
        // With both switches off the engine's matrix waits for the close.
        f.g().setTextMatrix(1, 3, QStringLiteral("D"));
        QCOMPARE(f.engine(1, 3), QString());
        f.d->close();
        f.d = nullptr;
        QCOMPARE(f.engine(1, 3), QStringLiteral("D"));
        QVERIFY(!f.w->mFrmDepend);
        QCOMPARE(Registry::fcnGetSetting("Fonts", "BXDependenciesFontSize", "").toDouble(), 10.0);
    }

    // One edit is one pass of the change handling: one solve, plus the base
    // case's when it includes dependencies; AutoSolve shows the new model's
    // results, the feasibility switch alone leaves them.
    void anEditSolvesOnce_data() {
        QTest::addColumn<bool>("feasibilityOnly");
        QTest::addColumn<bool>("baseCase");
        QTest::addColumn<int>("solves");
        QTest::newRow("AutoSolve") << false << false << 1;
        QTest::newRow("AutoSolve, base case with dependencies") << false << true << 2;
        QTest::newRow("feasibility switch alone") << true << false << 1;
    }
    void anEditSolvesOnce() {
        QFETCH(bool, feasibilityOnly);
        QFETCH(bool, baseCase);
        QFETCH(int, solves);
        Editor f;
        f.switches(!feasibilityOnly, true);
        f.w->ckBCIdependencies->setChecked(baseCase);
        f.w->mnuFileSolve_Click();
        QCOMPARE(f.funded(), QStringList({"A1", "A2"}));
        f.solves = 0;
        f.show();
        f.d->setOneClick(QStringLiteral("D"));
        f.g().Select(1, 3);
        f.click(1, 3);   // North depends on South
        QCOMPARE(f.solves, solves);
        QCOMPARE(f.engine(1, 3), QStringLiteral("D"));
        if (feasibilityOnly) {
            QCOMPARE(f.funded(), QStringList({"A1", "A2"}));
        } else {
            QCOMPARE(f.funded(), QStringList({"A1", "A3", "A4"}));
        }
    }

    // The grid goes back to the engine before the headers are redrawn: a cell
    // emptied before the change stays empty.
    void labelModeKeepsEdits() {
        Editor f(threeCodes);
        f.switches(false, false);
        f.g().setTextMatrix(1, 3, QString());
        f.g().setTextMatrix(3, 4, QStringLiteral("X"));
        f.d->mnuViewLabelMode(2);
        QCOMPARE(f.model.mShowNoneAidOrIndex, qint16(2));
        QCOMPARE(f.g().TextMatrix(3, 0), QStringLiteral("3\r\nSouth"));
        QCOMPARE(f.g().TextMatrix(1, 3), QString());
        QCOMPARE(f.engine(1, 3), QString());
        QCOMPARE(f.engine(3, 4), QStringLiteral("X"));
        f.e().mDependencyChanged = false;
        f.g().setTextMatrix(4, 1, QStringLiteral("D"));
        QVERIFY(f.e().mDependencyChanged);
    }

    void clearAll() {
        Editor f(threeCodes);
        f.switches(true, true);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, QStringLiteral("Are you sure you want to remove all dependencies?"));
            f.d->mnuClearAll_Click();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.g().TextMatrix(2, 4), QStringLiteral("X"));
        QCOMPARE(f.solves, 0);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbYes, QStringLiteral("remove all dependencies"));
        f.d->mnuClearAll_Click();
        QV_VERIFY_PROMPTS(p);
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j) QCOMPARE(f.g().TextMatrix(i, j), QString());
        QCOMPARE(f.solves, 1);
        QCOMPARE(f.e().numDependencies(), 4);
        QCOMPARE(f.engine(2, 4), QString());
    }

    void resizingOneCellSizesTheMatrix() {
        Editor f;
        const int header = f.g().ColWidth(0);
        f.g().setColWidth(3, 1777);
        emit f.g().AfterUserResize(-1, 3);
        for (int c = 1; c <= 4; ++c) QCOMPARE(f.g().ColWidth(c), 1777);
        QCOMPARE(f.g().ColWidth(0), header);
        f.g().setRowHeight(2, 901);
        emit f.g().AfterUserResize(2, -1);
        for (int r = 1; r <= 4; ++r) QCOMPARE(f.g().RowHeight(r), 901);
    }

    // The Go To command holds the editor modally with the buttons disabled
    // and lets it go when it closes.
    void goToOpensModally() {
        OpenAllocation f;
        f.switches(false, false);
        QPointer<QWidget> seen;
        QvTest::Prompts p;
        p->expectDialog(QStringLiteral("frmDepend"), true, [&](QDialog &dialog) {
            auto &d = static_cast<frmDepend &>(dialog);
            seen = &d;
            QCOMPARE(f.w->mFrmDepend.data(), static_cast<QWidget *>(&d));
            QVERIFY(!f.w->btnDepend->isEnabled() && !f.w->cmdRisks->isEnabled());
            d.flxDepend->setTextMatrix(2, 1, QStringLiteral("X"));
        });
        f.w->vbTlbBX_ToolClick(QStringLiteral("Depend"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!seen);
        QVERIFY(!f.w->mFrmDepend);
        QCOMPARE(f.e().Dependencies.at(2, 1), QStringLiteral("X"));
        QVERIFY(f.e().mDependencyChanged);
    }

    void automationEntries() {
        for (auto entry : {&Allocation::QvcOpenBxDependenciesReturnForm, &Allocation::QvcBxDependenciesLoad})
            QVERIFY(QvTest::refusedWithoutAllocation(entry));
        OpenAllocation f;
        QWidget *first = Allocation::QvcBxDependenciesLoad(f.model);
        QVERIFY(first && first->isVisible());
        QCOMPARE(Allocation::QvcBxDependenciesLoad(f.model), first);
        QCOMPARE(f.w->mFrmDepend.data(), first);
        first->close();
        QTRY_VERIFY(!f.w->mFrmDepend);
        // The other entry makes a new editor each time, loaded but hidden
        // while the main window is.
        QWidget *a = Allocation::QvcOpenBxDependenciesReturnForm(f.model);
        QVERIFY(a && !a->isVisible());
        QCOMPARE(f.w->mFrmDepend.data(), a);
        a->close();
    }
};

QV_TEST_MAIN(tst_dependencies)
} // namespace tests_dependencies
#include "tst_dependencies.moc"
