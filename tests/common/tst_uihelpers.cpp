/*
 * Checks the small helpers that windows share: the mouse pointer guard, colours, caption bar,
 * balloon tip, window placement, text boxes, the process check and grid helpers. Several of them
 * work on state that outlives one call, such as Qt's stack of override cursors, the placement
 * window and the last cascaded window. Tests that touch such state clear it again or rely on
 * objects going out of scope, so the nesting of the blocks is part of what is tested.
 */
#include "QvTest.h"
#include "common/Globals.h"
#include "common/ToolTip.h"
#include "common/clsColors.h"
#include "common/clsMousePointer.h"
#include "platform/grid/FlexGrid.h"
#include "platform/twips.h"

#include <QLineEdit>
#include <QTextEdit>

namespace tests_uihelpers {

namespace {
// The application's pointer as the user sees it: -1 for none set.
int appPointer() {
    // Qt returns null when no override cursor is set, and no cursor shape has the value -1.
    const QCursor *c = QGuiApplication::overrideCursor();
    return c ? int(c->shape()) : -1;
}
} // namespace

class tst_UiHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function. It loops because override cursors stack, and
    // one left over would change what appPointer() reports in the next test.
    void cleanup() {
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }

    void pointerGuard() {
        {
            clsMousePointer mp;
            // With no arguments the guard shows the wait cursor and takes it back when it is
            // destroyed.
            mp.SetCursor();
            QCOMPARE(appPointer(), int(Qt::WaitCursor));
            {
                clsMousePointer inner;
                // The first argument decides what happens at the end of the scope: false puts back
                // the pointer found, true leaves the new one.
                inner.SetCursor(false, nullptr, clsMousePointer::vbIbeam);
                QCOMPARE(appPointer(), int(Qt::IBeamCursor));
            }
            QCOMPARE(appPointer(), int(Qt::WaitCursor));   // restores what it found
            {
                clsMousePointer kept;
                kept.SetCursor(true, nullptr, clsMousePointer::vbCrosshair);
            }
            QCOMPARE(appPointer(), int(Qt::CrossCursor));  // kept
        }
        // The crosshair kept by the inner guard goes too, because the outer guard returns to the
        // state it found, which was no pointer.
        QCOMPARE(appPointer(), -1);   // the outer guard found none
        {
            clsMousePointer mp;
            // A value that cannot be read as a number falls back to the wait cursor.
            mp.SetCursor(false, nullptr, QVariant("not a number"));
            QCOMPARE(appPointer(), int(Qt::WaitCursor));
        }
        {
            clsMousePointer kept;
            kept.SetCursor(true);
        }
        QCOMPARE(appPointer(), int(Qt::WaitCursor));
        // The pointer kept above has no outer guard to remove it, and the next blocks need to
        // start with none.
        cleanup();
        // The default pointer kept where the program shows none of its own
        // leaves none: every widget keeps its own (the text fields' I-beam).
        {
            clsMousePointer arrow;
            arrow.SetCursor(true, nullptr, clsMousePointer::vbDefault);
        }
        QCOMPARE(appPointer(), -1);
        {
            clsMousePointer mp;
            mp.SetCursor(false, nullptr, clsMousePointer::vbDefault);
            // Asking for the default pointer when none is set adds no override cursor, so there is
            // nothing to undo afterwards.
            QCOMPARE(appPointer(), -1);
        }
        QCOMPARE(appPointer(), -1);
        {
            clsMousePointer mp;
            mp.SetCursor();
            {
                clsMousePointer arrow;   // over the hourglass it shows the arrow
                arrow.SetCursor(false, nullptr, clsMousePointer::vbDefault);
                QCOMPARE(appPointer(), int(Qt::ArrowCursor));
            }
            QCOMPARE(appPointer(), int(Qt::WaitCursor));
        }
        QCOMPARE(appPointer(), -1);
    }
    void pointerGuardOnWidget() {
        QWidget w;
        w.setCursor(Qt::PointingHandCursor);
        QWidget plain(&w);
        {
            // Destroyed in reverse order, b before a, so the child's cursor is given back before
            // its parent's.
            clsMousePointer a, b;
            a.SetCursor(false, &w);
            b.SetCursor(false, &plain);
            QCOMPARE(w.cursor().shape(), Qt::WaitCursor);
            // With a widget given, the cursor is set on that widget and the application's pointer
            // is left alone.
            QCOMPARE(appPointer(), -1);
        }
        QCOMPARE(w.cursor().shape(), Qt::PointingHandCursor);
        // The child had no cursor of its own. Setting an arrow on it instead of unsetting would
        // leave this attribute on and stop it from following its parent's cursor.
        QVERIFY(!plain.testAttribute(Qt::WA_SetCursor));
        auto *gone = new QWidget;
        {
            clsMousePointer mp;
            mp.SetCursor(false, gone);
            delete gone;   // the guard outlives its widget quietly
        }
    }

    void colours() {
        const clsColors &c = clsColors::instance();
        // Colours are held as packed numbers; toColor() unpacks them and fromColor() packs them,
        // and the lines below try both directions.
        QCOMPARE(c.qvDarkBlue, 0x660000u);
        QCOMPARE(clsColors::toColor(c.qvLightBlue), QColor(102, 153, 204));
        QCOMPARE(clsColors::toColor(c.qvDarkYellow), QColor(255, 204, 0));
        QCOMPARE(clsColors::fromColor(QColor(220, 220, 255)), c.qvSkyBlue2);
    }

    void captionBar() {
        QWidget w;
        QVERIFY(ToggleCaptionCode::fcnShowCaptionBar(false, &w));
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowTitleHint));
        // The result tells whether the window now has the wanted state, so asking again for the
        // same state still gives true.
        QVERIFY(ToggleCaptionCode::fcnShowCaptionBar(false, &w));   // already without
        QVERIFY(ToggleCaptionCode::fcnShowCaptionBar(true, &w));
        QVERIFY(w.windowFlags().testFlag(Qt::WindowTitleHint));
        QVERIFY(w.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));   // its buttons come back
        QWidget child(&w);
        // A child widget has no title bar to change, so it is refused, as is a null pointer.
        QVERIFY(!ToggleCaptionCode::fcnShowCaptionBar(false, &child));
        QVERIFY(!ToggleCaptionCode::fcnShowCaptionBar(false, static_cast<QWidget *>(nullptr)));
    }

    void balloonTip() {
        // For a 60 x 13 text at (100, 50) the balloon starts 2 pixels to the left and 20 below,
        // and is 16 wider and 24 higher than the text: 98, 70, 76 x 37.
        QCOMPARE(ToolTip::fcnBalloonGeometry(QPoint(100, 50), QSize(60, 13)), QRect(98, 70, 76, 37));
        QWidget owner;
        QWidget control(&owner);
        QWidget *tip = nullptr;
        ToolTip::subCreateToolTip(&control, "Alt A: 120", &owner, tip);
        QVERIFY(tip);
        // A QPointer turns null when its object is deleted, so it can still watch the balloon
        // after tip has been cleared.
        QPointer<QWidget> watch = tip;
        ToolTip::subRemoveToolTip(tip);
        QVERIFY(!tip);
        // No event loop runs here, so a deferred delete has to be carried out by hand before the
        // check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(watch.isNull());
        QImage img(80, 40, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        ToolTip::subDrawBalloon(p, img.rect(), "x");   // draws without a widget
    }

    void cascadeSensitivityWindows() {
        const int step = Twips::toPixelsX(300);
        QWidget a, b, c;
        a.resize(400, 300);
        Globals::subCascadeSensitivityForm(&a);
        const QPoint first = a.pos();
        Globals::subCascadeSensitivityForm(&b);
        // The second window takes over the size of the first as well as its place, moved by 300
        // twips each way.
        QCOMPARE(b.size(), a.size());
        QCOMPARE(b.pos(), first + QPoint(step, Twips::toPixelsY(300)));
        {
            // Cascaded and then destroyed at the end of the block, so it must not serve as the
            // base for the next window.
            QWidget closed;
            Globals::subCascadeSensitivityForm(&closed);
        }
        Globals::subCascadeSensitivityForm(&c);   // the one before is b again
        QCOMPARE(c.pos(), b.pos() + QPoint(step, Twips::toPixelsY(300)));
    }

    // Every window opens inside the screen that holds the main window: one
    // reaching past the bottom right is moved in, one larger than the screen
    // is made smaller, one inside is left where it is.
    void windowsOpenInsideTheScreen_data() {
        QTest::addColumn<QRect>("asked");
        QTest::addColumn<bool>("moved");
        // The rows are built from the real screen, so they hold at any resolution. The first one
        // starts 200 pixels from the right edge and is 400 wide, so about half of it lies outside.
        const QRect s = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("past the bottom right") << QRect(s.right() - 200, s.bottom() - 100, 400, 300) << true;
        QTest::newRow("larger than the screen") << QRect(s.left() + 20, s.top() + 20, s.width() + 300, s.height() + 200) << true;
        QTest::newRow("inside") << QRect(s.left() + 40, s.top() + 40, 300, 200) << false;
    }
    void windowsOpenInsideTheScreen() {
        QFETCH(QRect, asked);
        QFETCH(bool, moved);
        QWidget main;
        main.setGeometry(10, 10, 300, 200);
        main.show();
        // Has to be set before w is shown, as the placement happens on opening.
        Globals::subSetPlacementWindow(&main);
        QWidget w;
        w.setGeometry(asked);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect screen = main.screen()->availableGeometry();
        // The frame with its title bar and borders must fit, not only the client area.
        QVERIFY2(screen.contains(w.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())));
        if (!moved) QCOMPARE(w.geometry(), asked);
        // main is a local window, so the pointer to it is cleared before it goes.
        Globals::subSetPlacementWindow(nullptr);
    }

    void digitsOnlyBox() {
        QvTest::Prompts p;
        QLineEdit box;
        // Grows the text as typing would; neither step may bring up a message.
        for (const char *t : {"1", "12"}) {
            box.setText(t);
            Globals::subDigitsOnlyTextBox(&box);
        }
        // The expected message is registered before the call that raises it.
        p->expectMessage(Prompt::vbOK, "Invalid character 'a'");
        box.setText("12a");
        Globals::subDigitsOnlyTextBox(&box);
        QCOMPARE(box.text(), QString("12"));
        // The cursor stands behind the remaining digits, so typing can go on there.
        QCOMPARE(box.cursorPosition(), 2);
        box.setText("-");
        Globals::subDigitsOnlyTextBox(&box);
        // A minus is accepted as the first character, since a negative number has to start with
        // it; after a digit, as in "5-" below, it is refused.
        QCOMPARE(box.text(), QString("-"));
        p->expectMessage(Prompt::vbOK, "Invalid character '-'");
        box.setText("5-");
        Globals::subDigitsOnlyTextBox(&box);
        QCOMPARE(box.text(), QString("5"));
        QV_VERIFY_PROMPTS(p);
        // Masks the style first, because it may carry other bits besides the exclamation icon.
        QCOMPARE(p->asked()[0].style & Prompt::vbExclamation, int(Prompt::vbExclamation));
    }

    void selectAll() {
        QLineEdit e("abc");
        Globals::subSelectAllText(&e);
        QCOMPARE(e.selectedText(), QString("abc"));
        QTextEdit t("lines");
        Globals::subSelectAllText(&t);
        QCOMPARE(t.textCursor().selectedText(), QString("lines"));
    }

    void processRunningTwice() {
        const QStringList running{"bash", "quorvane", "IDE", "init"};
        // The matches are added up over the names given: Quorvane and ide run once each, which
        // makes two. Case is ignored.
        QVERIFY(Globals::fcnProcessRunningTwice({"Quorvane", "ide"}, running));   // one of each name
        QVERIFY(!Globals::fcnProcessRunningTwice({"quorvane"}, running));
        QVERIFY(Globals::fcnProcessRunningTwice({"bash"}, running + QStringList{"BASH"}));
        // Reads the real process list, which holds at least this test.
        QVERIFY(!Globals::fcnRunningProcessNames().isEmpty());
    }

    void shrinkGridColumn() {
        FlexGrid g;
        g.setRows(4);
        g.setCols(3);
        g.setColWidth(2, 1500);
        int rows = 0;
        for (int r = 0; r < g.Rows(); ++r) rows += g.RowHeight(r);
        Globals::subShrinkGridColumn(g, rows, 2, false);
        QCOMPARE(g.ColWidth(2), 1500);   // fits exactly
        // The scroll bar counts as 300 twips, so 299 to spare is one too few and the column gives
        // up 300, from 1500 to 1200.
        Globals::subShrinkGridColumn(g, rows + 299, 2, true);
        QCOMPARE(g.ColWidth(2), 1200);   // the scroll bar makes it one twip too tall
        // One twip short without a scroll bar has the same effect, starting from the 1200 left by
        // the call before.
        Globals::subShrinkGridColumn(g, rows - 1, 2, false);
        QCOMPARE(g.ColWidth(2), 900);
    }

    void selectedAlternatives() {
        FlexGrid g;
        g.setRows(6);
        g.setCols(4);
        const int posAID = 0, posAlts = 3;
        const char *aids[] = {"", "", "A1", "A2", "A3", "A4"};
        // Rows 0 and 1 are headings, so the alternatives start at row 2.
        for (int r = 2; r < 6; ++r) g.setTextMatrix(r, posAID, aids[r]);
        g.setCell(flexcpChecked, 2, posAlts, int(flexUnchecked));
        g.setCell(flexcpChecked, 3, posAlts, int(flexChecked));
        g.setCell(flexcpChecked, 5, posAlts, int(flexTSGrayed));
        // Four alternatives: rows 2 to 6, and row 6 is past the grid's end.
        auto sel = PrintPublic::fcnCollectSelectedAlts(g, 4, posAlts, posAID);
        // A2 is checked and A4 is greyed, and both count as selected. A1 is unchecked and A3 was
        // never given a check state, so neither does.
        QCOMPARE(sel.Count(), 2);
        // Items count from 1 in grid order, and the alternative's ID also serves as the key.
        QCOMPARE(sel.Item(1), QString("A2"));
        QVERIFY(sel.Exists("A4"));
        g.setCell(flexcpChecked, 3, posAlts, int(flexUnchecked));
        g.setCell(flexcpChecked, 5, posAlts, int(flexNoCheckbox));
        // A cell without a check box counts as not selected, and with nothing selected the
        // collection is empty.
        QCOMPARE(PrintPublic::fcnCollectSelectedAlts(g, 4, posAlts, posAID).Count(), 0);
    }
};

QV_TEST_MAIN(tst_UiHelpers)

} // namespace tests_uihelpers
#include "tst_uihelpers.moc"
