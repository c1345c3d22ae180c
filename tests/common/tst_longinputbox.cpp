/*
 * Checks the input box mostly through the function that runs it: a helper queues an action for the
 * expected dialog, the action types, clicks or inspects while the box is open, and the function
 * returns the answer as a string. The default text "AutoMatch" turns the text field into a list of
 * the current model's alternatives, so the list tests must fill a model and make it current first.
 * A cancelled box answers with character 27, which keeps it apart from an empty answer. Only the
 * width is checked on a box prepared directly.
 */
#include "QvTest.h"
#include "ModelFixture.h"
#include "NullHostsHierarchy.h"
#include "common/LongInputBox.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"
#include "platform/twips.h"
#include "shell/WindowHandle.h"
#include "model/ModelStore.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <functional>

namespace tests_longinputbox {

namespace {

// The cast is not checked at run time; it holds because ask expects the dialog by the name
// frmLongInputBox.
frmLongInputBox &box(QDialog &d) { return static_cast<frmLongInputBox &>(d); }

// Runs the box once and returns its answer. The accept argument decides how the box ends only if
// act has not already closed it by a button or a key.
QString ask(QvTest::Prompts &p, const QString &def, qint16 maxLength, bool password, std::function<void(frmLongInputBox &)> act,
            bool accept = true) {
    p->expectDialog(QStringLiteral("frmLongInputBox"), accept, [act](QDialog &d) {
        // Shown before act runs, because field widths and the cursor's rectangle mean something
        // only once the window is laid out.
        d.show();
        if (act) act(box(d));
    });
    return Globals::fcnLongInputBox(QStringLiteral("Name of the alternative:"), QStringLiteral("New alternative"), def,
                                    maxLength, password);
}

} // namespace

class tst_LongInputBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answers_data() {
        QTest::addColumn<QString>("def");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("typed");     // typed over the selected default
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("result");
        QTest::newRow("default kept") << "Car" << 40 << "" << true << "Car";
        QTest::newRow("typed replaces") << "Car" << 40 << "Bus" << true << "Bus";
        QTest::newRow("empty answer") << "" << 40 << "" << true << "";
        // "Bus" is typed before the cancel and must not come through.
        QTest::newRow("cancel gives 27") << "Car" << 40 << "Bus" << false << QString(QChar(27));
        // The field stops taking characters at the limit, so "fgh" is lost and "abcde" remains.
        QTest::newRow("length limit") << "" << 5 << "abcdefgh" << true << "abcde";
        // A limit of 0 means none, not an empty field: all 60 characters come back.
        QTest::newRow("no limit") << "" << 0 << QString(60, 'x') << true << QString(60, 'x');
        // The mark "|H" is taken off the default, and the cursor stands after "Goal" with nothing
        // selected. The typed "s" is therefore added; with the default selected it would replace
        // it and give "s".
        QTest::newRow("cursor after a default with |H") << "Goal|H" << 40 << "s" << true << "Goals";
    }
    void answers() {
        QFETCH(QString, def);
        QFETCH(int, maxLength);
        QFETCH(QString, typed);
        QFETCH(bool, accept);
        QFETCH(QString, result);
        QvTest::Prompts p;
        // A comparison that fails in here leaves only the lambda, not the test method; Qt Test
        // still records the failure.
        QString r = ask(p, def, qint16(maxLength), false, [&](frmLongInputBox &b) {
            QCOMPARE(b.windowTitle(), QString("New alternative"));
            QCOMPARE(b.Label1->text(), QString("Name of the alternative:"));
            if (!typed.isEmpty()) QTest::keyClicks(b.Text1, typed);
        }, accept);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(r, result);
    }

    void cancelButtonAndEscape() {
        QvTest::Prompts p;
        // In these three calls the accept argument is the opposite of the expected outcome, so the
        // result can only come from the button or the key that act uses.
        QCOMPARE(ask(p, "x", 10, false, [](frmLongInputBox &b) { b.Cancel->click(); }, true), QString(QChar(27)));
        QCOMPARE(ask(p, "x", 10, false, [](frmLongInputBox &b) { QTest::keyClick(b.Text1, Qt::Key_Escape); }, true),
                 QString(QChar(27)));
        QCOMPARE(ask(p, "x", 10, false, [](frmLongInputBox &b) { QTest::keyClick(b.Text1, Qt::Key_Return); }, false),
                 QString("x"));
        QV_VERIFY_PROMPTS(p);
    }

    void passwordMaskedClearReturned() {
        QvTest::Prompts p;
        QString r = ask(p, "", 25, true, [](frmLongInputBox &b) {
            QCOMPARE(b.Text1->echoMode(), QLineEdit::Password);
            QTest::keyClicks(b.Text1, "secret");
            // Holds as long as the field shows no more than six characters, the length of what was
            // typed.
            QCOMPARE(b.Text1->displayText(), b.Text1->displayText().left(6));
            QVERIFY(!b.Text1->displayText().contains("secret"));
        });
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(r, QString("secret"));
    }

    void width_data() {
        QTest::addColumn<int>("maxLength");
        QTest::newRow("0") << 0;
        QTest::newRow("10") << 10;
        QTest::newRow("80") << 80;
        // Near the top of qint16, 32767, the type in which prepare takes the length. So many
        // letters are wider than a screen, so here the screen sets the width.
        QTest::newRow("a long run") << 30000;
    }
    // The box is 5000 twips wide while the run of "A" measures below 3870,
    // the run's width above that, and never wider than the screen's free
    // area with the window's frame.
    void width() {
        QFETCH(int, maxLength);
        frmLongInputBox b;
        double run = QFontMetricsF(b.font()).horizontalAdvance(QString(maxLength, 'A')) * Twips::perPixelX();
        double screen = Twips::fromPixelsX(QGuiApplication::primaryScreen()->availableGeometry().width() - 16);
        b.prepare("p", "t", "", qint16(maxLength), false);
        double expected = std::round(qMin(run, screen));
        // A length of 0 measures 0 and gives 5000. A run of 4200 would stay 4200, so a measured
        // box can be narrower than the default one.
        if (expected < 3870) expected = 5000;
        QCOMPARE(b.widthTwips(), expected);
        // The text field is 300 twips narrower than the box.
        QCOMPARE(b.Text1->width(), Twips::toPixelsX(b.widthTwips() - 300));
    }

    void listCompletes() {
        const std::unique_ptr<ModelContext> model = QvTest::newModel();
        ModelContext &m = *model;
        const QvTest::CurrentModel current(m);
        for (const char *name : {"Apple", "banana", "Berry"}) {
            AltGlobal a;
            // The count is read before the item is added, which gives the keys A1, A2 and A3
            // without a repeat.
            a.AID = QString("A%1").arg(m.mcAltsGlobal.Count() + 1);
            a.AltName = QString::fromLatin1(name);
            m.store().mcAltsGlobal.Add(a, a.AID);
        }
        QvTest::Prompts p;
        QString r = ask(p, "AutoMatch", 40, false, [](frmLongInputBox &b) {
            QVERIFY(b.listMode());
            QVERIFY(b.Text1->isHidden());
            QCOMPARE(b.cmbFindAlternative->count(), 3);
            QLineEdit *e = b.cmbFindAlternative->lineEdit();
            QCOMPARE(e->text(), QString("Apple"));
            // The first name is offered fully selected, so the first key replaces it.
            QCOMPARE(e->selectedText(), QString("Apple"));
            QTest::keyClick(e, Qt::Key_B);
            QCOMPARE(e->text(), QString("banana"));
            // Upper and lower case do not matter for the match. The typed "b" stays unselected and
            // the completed rest is selected, so the next key overwrites "anana", makes "be" and
            // leads to "Berry".
            QCOMPARE(e->selectedText(), QString("anana"));
            QTest::keyClick(e, Qt::Key_E);
            QCOMPARE(e->text(), QString("Berry"));
            QCOMPARE(e->selectedText(), QString("rry"));
        });
        QCOMPARE(r, QString("Berry"));
        // No alternatives: what is typed is the answer.
        m.store().mcAltsGlobal.Clear();
        r = ask(p, "AutoMatch", 40, false, [](frmLongInputBox &b) {
            QCOMPARE(b.cmbFindAlternative->count(), 0);
            QTest::keyClicks(b.cmbFindAlternative->lineEdit(), "Kiwi");
        });
        QCOMPARE(r, QString("Kiwi"));
        QV_VERIFY_PROMPTS(p);
    }

    // A default or an alternative's name longer than the field is shown from
    // its beginning, whole text selected, whether typed in a field or offered
    // in the list, and also when picked from the list.
    void longTextShowsItsBeginning_data() {
        QTest::addColumn<QString>("def");
        QTest::addColumn<bool>("pick");
        QTest::addColumn<int>("maxLength");
        QTest::newRow("text field") << "Physicians' acceptance of the new scheduling workflow in clinics" << false << 0;
        // The name has more than 30 characters, yet it is expected whole: the length limit does
        // not shorten names offered by the list.
        QTest::newRow("list") << "AutoMatch" << false << 30;
        QTest::newRow("picked from the list") << "AutoMatch" << true << 30;
    }
    void longTextShowsItsBeginning() {
        QFETCH(QString, def);
        QFETCH(bool, pick);
        QFETCH(int, maxLength);
        const QString name = QStringLiteral("Physicians' acceptance of the new scheduling workflow in clinics");
        const std::unique_ptr<ModelContext> model = QvTest::newModel();
        ModelContext &m = *model;
        const QvTest::CurrentModel current(m);
        // The long name gets index 1, the one the picking row chooses; the list starts on "Short",
        // so picking really changes the text.
        for (const QString &n : {QStringLiteral("Short"), name}) {
            AltGlobal a;
            a.AID = QString("A%1").arg(m.mcAltsGlobal.Count() + 1);
            a.AltName = n;
            m.store().mcAltsGlobal.Add(a, a.AID);
        }
        if (def == QLatin1String("AutoMatch") && !pick) {
            // The long name first, so that it is the one offered.
            m.store().mcAltsGlobal.Clear();
            AltGlobal a;
            a.AID = QStringLiteral("A1");
            a.AltName = name;
            m.store().mcAltsGlobal.Add(a, a.AID);
        }
        QvTest::Prompts p;
        ask(p, def, qint16(maxLength), false, [&](frmLongInputBox &b) {
            QLineEdit *e = b.listMode() ? b.cmbFindAlternative->lineEdit() : b.Text1;
            if (pick) {
                b.cmbFindAlternative->setCurrentIndex(1);
                // setCurrentIndex does not send activated, which Qt keeps for a choice made by the
                // user, so the signal is sent by hand.
                emit b.cmbFindAlternative->activated(1);
            }
            QCOMPARE(e->text(), name);
            // With a name that fits, the checks on the visible beginning would pass without
            // proving anything.
            QVERIFY(QFontMetrics(e->font()).horizontalAdvance(name) > e->width());   // the name is longer than the field
            QCOMPARE(e->selectedText(), name);
            // All text selected with the cursor at 0 means that the selection runs from the end to
            // the beginning. Selected the other way, the cursor would stand at the end and scroll
            // the beginning out of view.
            QCOMPARE(e->cursorPosition(), 0);
            const QRect cursor = e->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            // The position alone does not tell what is visible; a cursor drawn within the first 10
            // pixels shows that the field is scrolled to its beginning.
            QVERIFY2(cursor.left() < 10, qPrintable(QString::number(cursor.left())));
        });
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_LongInputBox)

} // namespace tests_longinputbox
#include "tst_longinputbox.moc"
