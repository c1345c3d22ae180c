// The hierarchy chart window over a model with its tree: the chart taken from the
// model (nodes, parents, texts, pictures, alternative leaves kept apart from
// node numbers), new and shared windows, the font settings, the option
// groups, toggles and prompts, printing to PDF, copying, and the chart's
// own edits leaving the model alone. The main window's commands that open
// it are tst_hierarchywindow.
#include "ProgressClock.h"
#include "NullHostsHierarchy.h"

#include "common/Registry.h"
#include "hierarchy/chart/frmOrgView.h"
#include "platform/orgchart/OrgChart.h"
#include "platform/progress/ProgressWindow.h"
#include "model/ModelStore.h"

#include <QScreen>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QRegularExpression>

namespace tests_orgview {

namespace {

using Prompt::Kind;

// Closes (and so deletes) a chart window at the end of a test.
struct View {
    // The pointer turns null by itself once the window is deleted, so a test may close its window
    // early. newAndSharedWindows relies on this when it waits for the shared window to go.
    QPointer<frmOrgView> w;
    explicit View(frmOrgView *v) : w(v) {}
    ~View() {
        // A window already closed by the test may still await deletion, so visibility is tested as
        // well as the pointer, and it is not closed a second time.
        if (w && w->isVisible()) w->close();
    }
    frmOrgView *operator->() const { return w.data(); }
    // The reference is valid while the window lives; after a close the pointer may be null, and
    // this dereference does not check it.
    OrgChart &chart() const { return *w->TB; }
};

// Goal N1 (assessed) with N2 "Cost" (assessed, covering) and N23 "Quality"
// (not assessed) over N5 "Speed" (no state record); alternatives X, Y, Z.
void smallModel(HierarchyModel &f) {
    // The empty parent key makes N1 the root. Parents are added before their children, and
    // alternatives come last. The order of the calls is the order the tests later expect among
    // siblings and leaves.
    f.node(QString(), "N1", "Goal", 1, true);
    f.node("N1", "N2", "Cost", 0.5, true);
    // Joining 2, the number of Cost, with 3, the place of its third alternative, gives 23. A leaf
    // number built that way would collide with this node, which chartOfTheModel checks for.
    f.node("N1", "N23", "Quality", 0.5, false);
    f.node("N23", "N5", "Speed", -1);
    f.alt("A1", "X");
    f.alt("A2", "Y");
    f.alt("A3", "Z");
}

// Keeps the order and any repeats of the numbers, so comparing the result with a list of titles
// checks the order of the nodes as well as their texts.
QStringList texts(OrgChart &c, const QList<qint32> &numbers) {
    QStringList out;
    for (qint32 n : numbers) out << c.NodeTitle(n);
    return out;
}

// Serves the colour and the font dialog alike, since just the button differs from a default reply.
Prompt::Reply cancelled() {
    Prompt::Reply r;
    r.button = Prompt::vbCancel;
    return r;
}

// The page size in the first MediaBox of a PDF file.
QSizeF pdfPage(const QString &path) {
    // An unreadable file and a file without a matching box both give a default QSizeF, which is
    // not valid. The caller tells failure from a page by isValid().
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QRegularExpression box(QStringLiteral("/MediaBox \\[\\s*0 0 ([0-9.]+) ([0-9.]+)"));
    // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot upset the
    // text search. For example "/MediaBox [0 0 842 595" gives a width of 842 and a height of 595.
    const auto m = box.match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}


// A chart window as it shows: whether the command's progress window is up
// then, with which title, and the chart's font.
struct ChartWatch : QObject {
    // Filled in at the first show of a chart window and left alone afterwards. shownInWait follows
    // from waitTitle: it is true when a title was found.
    bool shown = false, shownInWait = false;
    double fontAtShow = 0;
    QString waitTitle;
    // Takes the title of the first visible progress dialog among the top-level windows. An empty
    // result stands for no dialog, so a dialog without a title would count as not up.
    static QString upTitle() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible()) return d->windowTitle();
        return QString();
    }
    // Installed on the application object, this sees the events of its widgets before they do. It
    // just records and returns false, so that the events go on to their receivers.
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Show && !shown) {
            // Other widgets, the progress window among them, get show events too, and the cast
            // passes over them without setting shown.
            if (auto *v = qobject_cast<frmOrgView *>(o)) {
                shown = true;
                waitTitle = upTitle();
                shownInWait = !waitTitle.isEmpty();
                fontAtShow = v->TB->chartFont().pointSizeF();
            }
        }
        return false;
    }
};

} // namespace

// Every test builds its own model and declares it before the View, so the window is closed before
// the model it was drawn from is destroyed. A slot whose name ends in _data supplies the rows for
// the test of the same name.
class tst_OrgView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. Tests that store another size
    // or name, or close a window after a font step, therefore do not change the start of the next
    // one.
    void init() {
        Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("HVFontSize"), QStringLiteral("12"));
        Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("HVFontName"), QStringLiteral("Tahoma"));
    }

    // A tree wider and taller than the window opens on its goal, at the
    // top, not on the middle of the tree.
    void opensOnTheGoal() {
        HierarchyModel f;
        f.node(QString(), "N1", "Goal", 1, true);
        // Eight objectives get three children each, with keys N21 to N93 that do not clash with N2
        // to N9. With six alternatives under each of the 24 lowest objectives, the bottom row
        // holds 144 leaves.
        for (int i = 2; i <= 9; ++i) {
            const QString key = QStringLiteral("N%1").arg(i);
            f.node("N1", key, QStringLiteral("Objective number %1 of the goal").arg(i), 0.1, true);
            for (int j = 1; j <= 3; ++j)
                f.node(key, QStringLiteral("N%1%2").arg(i).arg(j), QStringLiteral("Sub-objective %1.%2").arg(i).arg(j), -1);
        }
        for (int a = 1; a <= 6; ++a) f.alt(QStringLiteral("A%1").arg(a), QStringLiteral("Alternative %1").arg(a));
        View v(HierarchyChart::openNewView(f.model, nullptr));
        OrgChart &c = v.chart();
        // The viewport has its real size and scroll position once the window is exposed and the
        // pending events are handled; measuring earlier could read values that still change.
        QVERIFY(QTest::qWaitForWindowExposed(v.w.data()));
        QCoreApplication::processEvents();
        // Makes sure the chart really is wider than the view. Otherwise the goal would be visible
        // wherever the chart was scrolled, and the next check would prove nothing.
        QVERIFY(c.sceneRect().width() > c.viewport()->width());
        // NodeRect is in scene coordinates. Mapping it through the view gives a polygon in
        // viewport pixels, whose bounding rectangle can be compared with the viewport's own.
        const QRect goal = c.mapFromScene(c.NodeRect(1)).boundingRect();
        QVERIFY2(c.viewport()->rect().contains(goal), qPrintable(QStringLiteral("%1,%2").arg(goal.x()).arg(goal.y())));
        QVERIFY(v->screen()->availableGeometry().contains(v->frameGeometry()));
    }

    void chartOfTheModel() {
        HierarchyModel f;
        smallModel(f);
        View v(HierarchyChart::openNewView(f.model, nullptr));
        OrgChart &c = v.chart();
        QCOMPARE(v->windowTitle(), QStringLiteral(" Hierarchy View"));
        QCOMPARE(c.NodeParent(1), 0);
        // A node's number in the chart is the number in its model key, so N2 and N23 appear as 2
        // and 23.
        QCOMPARE(c.Children(1), (QList<qint32>{2, 23}));
        QCOMPARE(c.NodeTitle(23), QStringLiteral("Quality"));
        QCOMPARE(c.Children(23), QList<qint32>{5});
        QCOMPARE(c.NodePicture(1), 1);    // assessed
        QCOMPARE(c.NodePicture(23), 2);   // not assessed
        QCOMPARE(c.NodePicture(5), 2);    // no state record
        // The covering objectives carry the alternatives, in order, each under
        // a number of its own: Cost's third alternative is not node 23.
        const QList<qint32> cost = c.Children(2), speed = c.Children(5);
        QCOMPARE(texts(c, cost), (QStringList{"X", "Y", "Z"}));
        QCOMPARE(texts(c, speed), (QStringList{"X", "Y", "Z"}));
        QSet<qint32> numbers;
        for (qint32 n : c.Nodes()) numbers.insert(n);
        // Four objectives plus three alternatives under each of Cost and Speed make ten. The set
        // drops duplicates, so a number used twice would give less than ten.
        QCOMPARE(numbers.size(), 4 + 6);
        for (qint32 leaf : cost + speed) {
            QVERIFY(!QList<qint32>({1, 2, 5, 23}).contains(leaf));
            QCOMPARE(c.NodePicture(leaf), 1);
        }
        QCOMPARE(c.chartFont().pointSizeF(), 12.0);
        QCOMPARE(c.SiblingDistance(), 1);
        QCOMPARE(c.NodeStyle(), 0);
        QCOMPARE(v->property("HelpContextID").toInt(), 95);
        // The hidden tools are hidden; the check marks are the tool set's.
        QVERIFY(!v->tblTB->Tools(QStringLiteral("ID_Find...")).Visible());
        QVERIFY(!v->tblTB->Tools(QStringLiteral("ID_ShadowVisible")).Visible());
        QCOMPARE(v->tblTB->Tools(QStringLiteral("ID_TopDown")).State(), 1);
        QCOMPARE(v->tblTB->Tools(QStringLiteral("ID_FolderPicture")).State(), 1);
    }

    void goalAloneAndNoAlternatives() {
        {
            HierarchyModel f;
            // With no objectives below it the goal is itself the covering objective, so the
            // alternatives hang directly under it.
            f.node(QString(), "N1", "Goal", 1, true);
            f.alt("A1", "X");
            f.alt("A2", "Y");
            View v(HierarchyChart::openNewView(f.model, nullptr));
            QCOMPARE(texts(v.chart(), v.chart().Children(1)), (QStringList{"X", "Y"}));
        }
        {
            HierarchyModel f;
            smallModel(f);
            // Emptying the active alternatives before the window opens leaves the four objectives
            // alone in the chart, and Cost stays without children.
            f.model.store().mcAltsActive.Clear();
            View v(HierarchyChart::openNewView(f.model, nullptr));
            QCOMPARE(v.chart().NodeCount(), 4);
            QVERIFY(v.chart().Children(2).isEmpty());
        }
    }

    void newAndSharedWindows() {
        HierarchyModel f;
        smallModel(f);
        View first(HierarchyChart::openNewView(f.model, nullptr));
        View shared(HierarchyChart::subShowHierarchyDiagram(f.model, nullptr));
        // N9 comes after the first and the shared window are built and before the second, so its
        // presence tells which charts were taken from the model afterwards.
        f.node("N1", "N9", "Added later", 0, true);
        View second(HierarchyChart::openNewView(f.model, nullptr));
        QVERIFY(first.w != second.w);
        QVERIFY(!first.chart().NodeExists(9));
        QVERIFY(second.chart().NodeExists(9));
        // The shared window comes forward with the chart it has.
        QCOMPARE(HierarchyChart::subShowHierarchyDiagram(f.model, nullptr), shared.w.data());
        QVERIFY(!shared.chart().NodeExists(9));
        shared->close();
        // Waits in the event loop until the window is really deleted. The next shared call then
        // has to build a chart from the model as it is now, with N9 in it.
        QTRY_VERIFY(!shared.w);
        View again(HierarchyChart::subShowHierarchyDiagram(f.model, nullptr));
        QVERIFY(again.chart().NodeExists(9));
    }

    // A chart that takes a while: its window shows only once laid out in
    // its font, the command's progress window (titled by the command) still
    // up, and that window says each stage up to the indexing of the chart's
    // items, which the first paint would otherwise do unseen (the clock
    // makes every wait long enough to show it).
    void longChartShownUnderItsProgress() {
        // A size other than the 12 stored by init(), so the size seen at the show proves that the
        // stored font was already applied by then.
        Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("HVFontSize"), QStringLiteral("15"));
        HierarchyModel f;
        smallModel(f);
        ChartWatch watch;
        QApplication::instance()->installEventFilter(&watch);
        // A failed check returns from the test at once. The guard still takes away the filter and
        // the watcher, both of which refer to local variables of this test.
        const auto unwatch = qScopeGuard([&] {
            QApplication::instance()->removeEventFilter(&watch);
            ProgressWindow::setWatcher({});
        });
        QStringList stages;
        ProgressWindow::setWatcher([&](const ProgressWindow::Seen &s) {
            if (s.shown) stages << s.text;
        });
        // Held by pointer because the window must outlive the block below, which limits the late
        // clock to the opening itself.
        std::unique_ptr<View> v;
        {
            QvTest::LateProgressClock late;
            v = std::make_unique<View>(HierarchyChart::openNewView(f.model, nullptr));
        }
        QVERIFY(QTest::qWaitForWindowExposed(v->w.data()));
        QVERIFY(watch.shown);
        QCOMPARE(watch.fontAtShow, 15.0);
        QVERIFY(watch.shownInWait);
        QCOMPARE(watch.waitTitle, QStringLiteral("Drawing the hierarchy chart"));
        // Stages before the layout are left out of the comparison. From there on exactly two
        // reports may follow, so an extra or repeated text also fails.
        QCOMPARE(stages.mid(stages.indexOf(QStringLiteral("Laying out the chart..."))),
                 QStringList({QStringLiteral("Laying out the chart..."), QStringLiteral("Drawing the chart...")}));
    }

    // The chart's work runs under its progress window, and the chart window
    // comes up only with that work done: the clock passes half a second as
    // the first node goes into the chart, and the window is up at the next
    // node, while the chart window waits unshown to the end of its work.
    void chartWorkShowsItsProgressBeforeTheChart() {
        HierarchyModel f;
        smallModel(f);
        // Looks for the chart window among the top-level windows and tells whether node 1 is in it
        // yet. The first one found counts, so no other chart window may be alive. When there is
        // none, the caller's flag is left as it was, hence the false it is set to beforehand.
        const auto chartOpen = [](bool *visible) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *v = qobject_cast<frmOrgView *>(w)) {
                    if (visible) *visible = v->isVisible();
                    return v->TB->NodeExists(1);
                }
            return false;
        };
        // Time stands at 0 until the goal is in the chart and then jumps to 600 ms. A wait begun
        // before that suddenly looks over half a second old, without the test having to sleep.
        ProgressWindow::setClock([&] { return chartOpen(nullptr) ? qint64(600) : qint64(0); });
        QStringList stages, whileShown;
        ProgressWindow::setWatcher([&](const ProgressWindow::Seen &s) {
            if (!s.shown) return;
            stages << s.text;
            bool visible = false;
            chartOpen(&visible);
            // Collects the stages reported while the chart window was already visible. The list
            // has to stay empty, and its texts are put in the failure message.
            if (visible) whileShown << s.text;
        });
        const auto reset = qScopeGuard([] {
            ProgressWindow::setWatcher({});
            ProgressWindow::setClock({});
        });
        View v(HierarchyChart::openNewView(f.model, nullptr));
        QVERIFY(!stages.isEmpty());
        // Anything reported before the goal went in came at time 0 and was not shown, so the
        // adding of objectives is the first text to appear.
        QCOMPARE(stages.first(), QStringLiteral("Adding the objectives..."));
        QCOMPARE(stages.last(), QStringLiteral("Drawing the chart..."));
        QVERIFY2(whileShown.isEmpty(), qPrintable(whileShown.join(QStringLiteral(" | "))));
        QVERIFY(v->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(v.w.data()));
    }

    // A chart so large that indexing its items takes a second or more puts
    // its window up before that one call, however little time has passed.
    void largeChartShowsItsWaitBeforeItsIndex() {
        HierarchyModel f;
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N2", "Cost", 0.5, true);
        f.node("N1", "N3", "Quality", 0.5, true);
        // Both Cost and Quality cover the alternatives, giving 2 x 25000 leaves plus 3 objectives,
        // 50003 nodes in all. The temporary holding the key's bytes lives until the call ends, so
        // the pointer stays valid during it.
        for (int a = 1; a <= 25000; ++a) f.alt(QStringLiteral("A%1").arg(a).toUtf8().constData(), "Option");
        QvTest::FakeProgressClock clock;   // never due by the clock
        QStringList shown;
        ProgressWindow::setWatcher([&](const ProgressWindow::Seen &s) {
            if (s.shown) shown << s.text;
        });
        const auto reset = qScopeGuard([] { ProgressWindow::setWatcher({}); });
        View v(HierarchyChart::openNewView(f.model, nullptr));
        QVERIFY(v.chart().NodeCount() >= 50000);
        // With the clock standing still, the earlier stages do not bring the window up. The single
        // entry is the one put up because of the chart's size.
        QCOMPARE(shown, QStringList{QStringLiteral("Drawing the chart...")});
    }

    void fontSettings_data() {
        QTest::addColumn<QString>("storedSize");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("name");
        // Size and name fall back separately: a size of 0 becomes 12 while the stored Courier is
        // kept, and in the last row an empty name becomes Tahoma while 10 is kept.
        QTest::newRow("0 is 12") << "0" << "Courier" << 12.0 << "Courier";
        QTest::newRow("not a number is 12") << "big" << "Courier" << 12.0 << "Courier";
        QTest::newRow("empty name") << "10" << "" << 10.0 << "Tahoma";
    }
    void fontSettings() {
        QFETCH(QString, storedSize);
        QFETCH(QString, storedName);
        QFETCH(double, size);
        QFETCH(QString, name);
        // Replaces what init() stored, and has to happen before the window opens, as the chart
        // takes its font at that point.
        Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("HVFontSize"), storedSize);
        Registry::subSaveSetting(QStringLiteral("Fonts"), QStringLiteral("HVFontName"), storedName);
        HierarchyModel f;
        smallModel(f);
        View v(HierarchyChart::openNewView(f.model, nullptr));
        QCOMPARE(v.chart().chartFont().pointSizeF(), size);
        // QFont::family() gives the name that was asked for, not the font the system found, so the
        // rows hold on a machine without Courier.
        QCOMPARE(v.chart().chartFont().family(), name);
    }

    void fontKeptAtClose() {
        HierarchyModel f;
        smallModel(f);
        {
            View a(HierarchyChart::openNewView(f.model, nullptr));
            View b(HierarchyChart::openNewView(f.model, nullptr));
            // One step is two points, so from the stored 12 this window goes to 14 and the other
            // to 10. Each window has its own font until it closes.
            a->tblTB_ToolClick(QStringLiteral("ID_FontUp"));   // 14
            b->tblTB_ToolClick(QStringLiteral("ID_FontDown"));  // 10
            b->close();
            a->close();   // closed last: its size is kept
        }
        QCOMPARE(Registry::fcnGetSetting(QStringLiteral("Fonts"), QStringLiteral("HVFontSize"), QString()),
                 QStringLiteral("14"));
        View again(HierarchyChart::openNewView(f.model, nullptr));
        QCOMPARE(again.chart().chartFont().pointSizeF(), 14.0);
        QCOMPARE(again.chart().chartFont().family(), QStringLiteral("Tahoma"));
    }

    void optionGroupsAndToggles() {
        HierarchyModel f;
        smallModel(f);
        View v(HierarchyChart::openNewView(f.model, nullptr));
        ToolbarControl &t = *v->tblTB;
        // The second round clicks the option that is already chosen. A member of a group must stay
        // at 1 then, unlike the toggles further down, which go back.
        for (int round = 0; round < 2; ++round) {
            v->tblTB_ToolClick(QStringLiteral("ID_LeftRight"));
            QCOMPARE(t.Tools(QStringLiteral("ID_LeftRight")).State(), 1);
            QCOMPARE(t.Tools(QStringLiteral("ID_TopDown")).State(), 0);
            QCOMPARE(t.Tools(QStringLiteral("ID_Outline")).State(), 0);
            QCOMPARE(v.chart().LayoutStyle(), 1);
        }
        v->tblTB_ToolClick(QStringLiteral("ID_FrameOnly_NHS"));
        QCOMPARE(v.chart().NodeHighlightStyle(), 3);
        QCOMPARE(t.Tools(QStringLiteral("ID_Flat_NHS")).State(), 0);
        v->tblTB_ToolClick(QStringLiteral("ID_FineDotLine"));
        QCOMPARE(v.chart().LinkLineStyle(), 5);
        v->tblTB_ToolClick(QStringLiteral("ID_ExpandnodeonDoubleClick"));
        QCOMPARE(v.chart().ExpandMode(), 0);
        QCOMPARE(t.Tools(QStringLiteral("ID_ExpandnodeonPictureClick")).State(), 0);
        // These tools start at 1, so the first click gives 0 and the second gives 1 again. The
        // chart is checked after the loop, when it should be back where it began.
        for (const char *key : {"ID_LinkVisible", "ID_NodeMask", "ID_ShadowVisible"}) {
            const QString k = QString::fromLatin1(key);
            v->tblTB_ToolClick(k);
            QCOMPARE(t.Tools(k).State(), 0);
            v->tblTB_ToolClick(k);
            QCOMPARE(t.Tools(k).State(), 1);
        }
        QCOMPARE(v.chart().LinkVisible(), 1);
        QCOMPARE(v.chart().NodeMask(), 1);
        QVERIFY(v.chart().ShadowVisible());
    }

    void distanceAnswers_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("answer");   // "<cancel>" cancels
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("distance");     // -1: unchanged
        // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Plain rounding up would
        // give 3 in the first row, so the two rows together tell the methods apart.
        QTest::newRow("2.5 to even") << "ID_ChildDistance..." << "2.5" << false << 2;
        QTest::newRow("3.5 to even") << "ID_ChildDistance..." << "3.5" << false << 4;
        // Zero and negative numbers leave the distance alone without a message, whereas text, a
        // cancelled prompt and a number too big for a signed 16-bit integer (40000 is over 32767)
        // bring up the refusal.
        QTest::newRow("0") << "ID_ChildDistance..." << "0" << false << -1;
        QTest::newRow("negative") << "ID_SiblingDistance..." << "-3" << false << -1;
        QTest::newRow("abc") << "ID_ChildDistance..." << "abc" << true << -1;
        QTest::newRow("cancel") << "ID_SiblingDistance..." << "<cancel>" << true << -1;
        QTest::newRow("past 16 bits") << "ID_ChildDistance..." << "40000" << true << -1;
        QTest::newRow("sibling 7") << "ID_SiblingDistance..." << "7" << false << 7;
    }
    void distanceAnswers() {
        QFETCH(QString, key);
        QFETCH(QString, answer);
        QFETCH(bool, refused);
        QFETCH(int, distance);
        HierarchyModel f;
        smallModel(f);
        View v(HierarchyChart::openNewView(f.model, nullptr));
        const bool child = key == QLatin1String("ID_ChildDistance...");
        // Read before the click, since rows with -1 expect this same value afterwards.
        const int before = child ? v.chart().ChildDistance() : v.chart().SiblingDistance();
        QvTest::Prompts p;
        if (answer == QLatin1String("<cancel>")) p->expectInputCancel(child ? "Child Distance" : "Sibling Distance");
        else p->expectInput(answer, child ? "Child Distance" : "Sibling Distance");
        // Queued after the input because the message follows the answer. In the rows that are not
        // refused nothing is queued, so a message there would not be an expected one.
        if (refused) p->expectMessage(Prompt::vbOK, QStringLiteral("Invalid distance"));
        v->tblTB_ToolClick(key);
        QV_VERIFY_PROMPTS(p);
        const int now = child ? v.chart().ChildDistance() : v.chart().SiblingDistance();
        QCOMPARE(now, distance < 0 ? before : distance);
    }

    void linkThickness_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<double>("thickness");   // -1: unchanged
        // Unlike the distances, the thickness keeps its fraction: 20.5 is stored as 20.5 and not
        // rounded.
        QTest::newRow("20.5") << "20.5" << 20.5;
        QTest::newRow("21") << "21" << -1.0;
        QTest::newRow("0") << "0" << -1.0;
        QTest::newRow("text") << "thick" << -1.0;
        QTest::newRow("cancel") << "<cancel>" << -1.0;
    }
    void linkThickness() {
        QFETCH(QString, answer);
        QFETCH(double, thickness);
        HierarchyModel f;
        smallModel(f);
        View v(HierarchyChart::openNewView(f.model, nullptr));
        const double before = v.chart().LinkThickness();
        QvTest::Prompts p;   // no message in any case
        if (answer == QLatin1String("<cancel>")) p->expectInputCancel("Link Thickness (1-20)");
        else p->expectInput(answer, "Link Thickness (1-20)");
        v->tblTB_ToolClick(QStringLiteral("ID_LinkThickness..."));
        QV_VERIFY_PROMPTS(p);
        // A negative expectation marks an answer that must leave the thickness as it was before
        // the prompt.
        QCOMPARE(v.chart().LinkThickness(), thickness < 0 ? before : thickness);
    }

    void fontSteps_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<bool>("up");
        QTest::addColumn<double>("to");
        QTest::newRow("12 up") << 12.0 << true << 14.0;
        // A step adds two points even where that passes 24: 23 becomes 25. From 25, a step up
        // comes back to 24, and at 24 it changes nothing.
        QTest::newRow("23 up") << 23.0 << true << 25.0;
        QTest::newRow("25 up") << 25.0 << true << 24.0;
        QTest::newRow("24 up") << 24.0 << true << 24.0;
        QTest::newRow("12 down") << 12.0 << false << 10.0;
        QTest::newRow("11 down") << 11.0 << false << 9.0;
        // Two points less would be 7, so the step stops at 8, while 11 can still go the full way
        // to 9.
        QTest::newRow("9 down") << 9.0 << false << 8.0;
    }
    void fontSteps() {
        QFETCH(double, from);
        QFETCH(bool, up);
        QFETCH(double, to);
        HierarchyModel f;
        smallModel(f);
        View v(HierarchyChart::openNewView(f.model, nullptr));
        QFont font = v.chart().chartFont();
        font.setPointSizeF(from);
        // Set on the chart itself, so that the step starts from the row's size whatever the
        // settings hold.
        v.chart().setChartFont(font);
        v->tblTB_ToolClick(up ? QStringLiteral("ID_FontUp") : QStringLiteral("ID_FontDown"));
        QCOMPARE(v.chart().chartFont().pointSizeF(), to);
    }

    void colourAndFontDialogs() {
        HierarchyModel f;
        smallModel(f);
        View v(HierarchyChart::openNewView(f.model, nullptr));
        OrgChart &c = v.chart();
        const QColor node = c.NodeColor();
        const QFont font = c.chartFont();
        QvTest::Prompts p;
        // Replies are used in the order they are queued, so the four clicks below must ask for
        // colour, font, colour and font in turn.
        p->expect(Kind::Color, cancelled());
        p->expect(Kind::Font, cancelled());
        Prompt::Reply red;
        red.color = Qt::red;
        p->expect(Kind::Color, red);
        Prompt::Reply bold;
        bold.font = QFont(QStringLiteral("Courier"), 20);
        bold.font.setBold(true);
        p->expect(Kind::Font, bold);
        v->tblTB_ToolClick(QStringLiteral("ID_NodeColor..."));
        v->tblTB_ToolClick(QStringLiteral("ID_NodeFont..."));
        // Checked between the two pairs of clicks, because the second font dialog changes the font
        // and would hide a change made by the cancelled one.
        QCOMPARE(c.NodeColor(), node);
        QCOMPARE(c.chartFont(), font);
        v->tblTB_ToolClick(QStringLiteral("ID_LinkColor..."));
        v->tblTB_ToolClick(QStringLiteral("ID_NodeFont..."));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(c.LinkColor(), QColor(Qt::red));
        QCOMPARE(c.chartFont().family(), QStringLiteral("Courier"));
        QCOMPARE(c.chartFont().pointSizeF(), 20.0);
        QVERIFY(c.chartFont().bold());
    }

    void printing_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("landscape");
        // The top-down layout is expected on a landscape page, the other two on a portrait one.
        QTest::newRow("top-down") << "ID_TopDown" << true;
        QTest::newRow("left-right") << "ID_LeftRight" << false;
        QTest::newRow("outline") << "ID_Outline" << false;
    }
    void printing() {
        QFETCH(QString, layout);
        QFETCH(bool, landscape);
        HierarchyModel f;
        smallModel(f);
        // Enough leaves that the whole chart is wider than a page.
        for (int k = 4; k <= 60; ++k) f.alt(QStringLiteral("A%1").arg(k), QStringLiteral("Alternative %1").arg(k));
        View v(HierarchyChart::openNewView(f.model, nullptr));
        v->tblTB_ToolClick(layout);
        const QString pdf = QvTest::tempPath(QStringLiteral("chart-%1.pdf").arg(layout));
        // A file left by an earlier run would otherwise be measured in place of a chart that was
        // not printed.
        QFile::remove(pdf);
        v->printer().setOutputFormat(QPrinter::PdfFormat);
        v->printer().setOutputFileName(pdf);
        v->tblTB_ToolClick(QStringLiteral("ID_PrintEntire"));
        const QSizeF page = pdfPage(pdf);
        QVERIFY(page.isValid());
        // The page is landscape when it is wider than high: 842 by 595 gives true, 595 by 842
        // false.
        QCOMPARE(page.width() > page.height(), landscape);
        QCOMPARE(v->beeps(), 0);
    }

    void printerFailsAndEmptyPicture() {
        HierarchyModel f;
        smallModel(f);
        View v(HierarchyChart::openNewView(f.model, nullptr));
        v->printer().setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the printer cannot open its output and the command has to
        // report the error.
        v->printer().setOutputFileName(QvTest::tempPath(QStringLiteral("no such folder/chart.pdf")));
        const int nodes = v.chart().NodeCount();
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("Printer error - printer is offline."));
            v->tblTB_ToolClick(QStringLiteral("ID_PrintwhatyouSee"));
            QV_VERIFY_PROMPTS(p);
            // The style holds the buttons and the icon together in one number; the mask picks out
            // the icon's bits.
            QCOMPARE(p->asked().first().style & Prompt::vbCritical, int(Prompt::vbCritical));
        }
        QCOMPARE(v.chart().NodeCount(), nodes);
        const QString pdf = QvTest::tempPath(QStringLiteral("empty.pdf"));
        // Now the path can be written, so the missing file at the end is due to the empty chart
        // and not to the printer.
        v->printer().setOutputFileName(pdf);
        v->tblTB_ToolClick(QStringLiteral("ID_DeleteTree"));
        v->tblTB_ToolClick(QStringLiteral("ID_PrintwhatyouSee"));
        // The count runs from the opening of the window, so 1 also shows that the printer failure
        // above gave its message without a beep.
        QCOMPARE(v->beeps(), 1);
        QVERIFY(!QFile::exists(pdf));
    }

    void copyAndEditsLeaveTheModel() {
        HierarchyModel f;
        smallModel(f);
        View v(HierarchyChart::openNewView(f.model, nullptr));
        OrgChart &c = v.chart();
        // Emptied first, so that the image found afterwards must come from the copy command.
        QGuiApplication::clipboard()->clear();
        v->tblTB_ToolClick(QStringLiteral("ID_CopyEntiretree"));
        QVERIFY(!QGuiApplication::clipboard()->image().isNull());
        QVERIFY(c.SelectNode(1));
        // Both new nodes end up under the goal, so adding one does not move the selection to it.
        // The numbers given out start at 10001.
        v->tblTB_ToolClick(QStringLiteral("ID_AddNode"));
        v->tblTB_ToolClick(QStringLiteral("ID_AddNode"));
        QCOMPARE(c.NodeParent(10001), 1);
        QCOMPARE(c.NodeParent(10002), 1);
        QCOMPARE(c.NodeTitle(10002), QStringLiteral("New Node"));
        QVERIFY(c.SelectNode(23));
        v->tblTB_ToolClick(QStringLiteral("ID_CutBranch"));
        QVERIFY(c.SelectNode(10001));
        v->tblTB_ToolClick(QStringLiteral("ID_PasteBranch"));
        // The pasted branch keeps its old number 23 and changes just its parent.
        QCOMPARE(c.NodeParent(23), 10001);
        QVERIFY(c.SelectNode(2));
        v->tblTB_ToolClick(QStringLiteral("ID_DeleteNode"));
        QVERIFY(!c.NodeExists(2));
        // No beep so far means that none of the edits was refused, and it gives the count of five
        // below a start from zero.
        QCOMPARE(v->beeps(), 0);
        // Nothing reached the model.
        QCOMPARE(f.model.mcNodeDefs.Count(), 4);
        QCOMPARE(f.mtv()->NodeCount(), 4);
        // In the model's tree Quality is still under the goal, although in the chart it now hangs
        // under an added node.
        QCOMPARE(f.mtv()->Nodes(QStringLiteral("N23")).Parent().Key(), QStringLiteral("N1"));
        QVERIFY(!f.model.mEditsNotInWorkingCopy);
        // Commands on no selection are refused with a beep.
        v.chart().scene()->clearSelection();
        for (const char *key : {"ID_DeleteNode", "ID_CutBranch", "ID_Expand", "ID_Collapse", "ID_DeleteSelectedNodes"})
            v->tblTB_ToolClick(QString::fromLatin1(key));
        // One beep for each of the five commands in the list.
        QCOMPARE(v->beeps(), 5);
    }

    void addNodeSkipsNumbersInUse() {
        HierarchyModel f;
        f.node(QString(), "N1", "Goal", 1, true);
        f.node("N1", "N10000", "Last", 1, true);
        f.alt("A1", "X");   // its leaf under N10000 takes the next number, 10001
        View v(HierarchyChart::openNewView(f.model, nullptr));
        QVERIFY(v.chart().NodeExists(10001));
        QVERIFY(v.chart().SelectNode(1));
        v->tblTB_ToolClick(QStringLiteral("ID_AddNode"));
        // The first number for an added node would be 10001, which the leaf holds, so the counter
        // moves on to 10002. Reusing 10001 would clash with the alternative, whose title is
        // checked last.
        QCOMPARE(v->addNodeCounter(), 10002);
        QCOMPARE(v.chart().NodeTitle(10002), QStringLiteral("New Node"));
        QCOMPARE(v.chart().NodeTitle(10001), QStringLiteral("X"));
    }
};

QV_TEST_MAIN(tst_OrgView)
} // namespace tests_orgview
#include "tst_orgview.moc"
