/*
 * Drives the modal question box through its static entry point, with a script waiting to act on
 * the box once it is shown. Each question goes through ask, which registers the script, opens the
 * box and returns the number of the answer: 1 and up for the captioned buttons, 0 for cancel. The
 * tests then compare that number, the box's layout, or the model and process values that its extra
 * controls change. The last test covers the notice, which stays open after the call returns and
 * therefore needs no script.
 */
#include "QvTest.h"
#include "ModelFixture.h"
#include "NullHostsHierarchy.h"
#include "common/MBform.h"
#include "common/ProcessState.h"
#include "model/ModelContext.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace tests_mbform {

namespace {

// The cast is unchecked: it holds because ask registers its script under the name MBform.
MBform &box(QDialog &d) { return static_cast<MBform &>(d); }

// Asks with the buttons given (index 0 unused); act runs on the shown box.
int ask(QvTest::Prompts &p, const QStringList &captions, int defaultButton, std::function<void(MBform &)> act,
        bool accept = false, const QString &caption = QStringLiteral("Combine"), bool dontShow = false,
        const QString &prompt = QStringLiteral("Combine participant judgments and/or data:")) {
    // Registered before the box is opened, because the answer is read as soon as MBformsub returns
    // and the script must have run by then.
    p->expectDialog(QStringLiteral("MBform"), accept, [act](QDialog &d) {
        d.show();
        if (act) act(box(d));
    });
    // No row expects -1, so a result that is never written cannot pass for an answer.
    QVariant result = -1;
    // The button count leaves out the unused index 0: kThree has four entries and gives 3.
    MBform::MBformsub(caption, prompt, captions.size() - 1, captions, defaultButton, result, dontShow);
    return result.toInt();
}

// The letter after & is the accelerator, so j, d and b answer 1, 2 and 3.
const QStringList kThree = {QString(), "&Judgments (in hierarchy) only", "&Data only", "&Both"};

} // namespace

class tst_MBform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answers_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<QString>("keys");      // typed at the first button; "<esc>", "<enter>"
        QTest::addColumn<QString>("click");     // object name of a button clicked instead
        QTest::addColumn<bool>("accept");       // how the script closes a box nobody answered
        QTest::addColumn<int>("result");
        QTest::newRow("click second") << kThree << 1 << "" << "cmd2" << false << 2;
        // Here and for escape accept is true on purpose: if the click or key did not close the
        // box, the script would accept it and the default 1 would come back instead of 0.
        QTest::newRow("cancel button") << kThree << 1 << "" << "cmd0" << true << 0;
        QTest::newRow("escape") << kThree << 1 << "<esc>" << "" << true << 0;
        QTest::newRow("closed otherwise") << kThree << 1 << "" << "" << false << 0;
        QTest::newRow("accelerator d") << kThree << 1 << "d" << "" << false << 2;
        QTest::newRow("accelerator upper B") << kThree << 1 << "B" << "" << false << 3;
        // The y fits both "&Yes" and "&Yield"; the scan must settle on button 1, not 2.
        QTest::newRow("same letter: lower button") << QStringList{QString(), "&Yes", "&Yield", "&No"} << 1 << "y" << "" << false << 1;
        // The key leaves the box open, so the script closes it with accept false and the result is
        // 0.
        QTest::newRow("no match does nothing") << kThree << 1 << "q" << "" << false << 0;
        QTest::newRow("caption without &") << QStringList{QString(), "Print all", "&Children"} << 1 << "p" << "" << false << 0;
        QTest::newRow("enter on the focused button") << kThree << 1 << "<enter>" << "" << false << 1;
        QTest::newRow("enter with default 2") << QStringList{QString(), "&Yes", "&No"} << 2 << "<enterdefault>" << "" << false << 2;
        QTest::newRow("accepted: the default") << QStringList{QString(), "&Yes", "&No"} << 2 << "" << "" << true << 2;
    }
    void answers() {
        QFETCH(QStringList, captions);
        QFETCH(int, defaultButton);
        QFETCH(QString, keys);
        QFETCH(QString, click);
        QFETCH(bool, accept);
        QFETCH(int, result);
        QvTest::Prompts p;
        // Capturing by reference is sound because the script runs before ask returns. A failed
        // QCOMPARE inside leaves the lambda, not the test function.
        int r = ask(p, captions, defaultButton, [&](MBform &b) {
            QCOMPARE(int(b.cmd.size()), int(captions.size()));
            QCOMPARE(b.cmd[1]->text(), captions[1]);
            QCOMPARE(b.cmd[0]->text(), QString("<Cancel>"));
            if (!click.isEmpty()) b.findChild<QPushButton *>(click)->click();
            else if (keys == "<esc>") QTest::keyClick(b.cmd[1], Qt::Key_Escape);
            else if (keys == "<enter>") QTest::keyClick(b.cmd[1], Qt::Key_Return);
            else if (keys == "<enterdefault>") {
                // Return goes to the box itself here, so the default button must already hold the
                // focus.
                QCOMPARE(b.focusWidget(), b.cmd[size_t(defaultButton)]);
                QTest::keyClick(&b, Qt::Key_Return);
            } else if (!keys.isEmpty()) QTest::keyClicks(b.cmd[1], keys);
        }, accept);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(r, result);
    }

    // A caption at least as wide as the box widens it to the caption; otherwise
    // the box is just wide enough for the buttons plus 3 units.
    void width() {
        // Both boxes have the same prompt and button, so any difference in width comes from the
        // caption. The sizes are taken inside the script, while the box is shown.
        QvTest::Prompts p;
        double narrow = 0, rowEnd = 0;
        ask(p, {QString(), "&A"}, 1, [&](MBform &b) {
            narrow = b.widthTwips();
            rowEnd = b.cmd[0]->geometry().right();
            b.cmd[1]->click();
        }, false, "Short", false, "Go?");
        QVERIFY(narrow < 7485);
        QVERIFY(narrow > 0);
        QString wide(120, QLatin1Char('W'));
        double w = 0, rowRight = 0;
        ask(p, {QString(), "&A"}, 1, [&](MBform &b) {
            w = b.widthTwips();
            rowRight = b.cmd[0]->geometry().right();
            b.cmd[1]->click();
        }, false, wide, false, "Go?");
        QV_VERIFY_PROMPTS(p);
        QVERIFY(w > 7485);
        QCOMPARE(rowRight, rowEnd);   // the buttons stand where they did
    }

    void dontShowAgainSwitchesOfferOff() {
        const std::unique_ptr<ModelContext> m = QvTest::newModel();
        // ask is given no model, so the check box can reach the flag only through the current
        // model; this object has to live until the last box is closed.
        const QvTest::CurrentModel current(*m);
        m->mPromptToShowSensitivity = true;
        QvTest::Prompts p;
        int r = ask(p, {QString(), "&Yes", "&No"}, 1, [](MBform &b) {
            QVERIFY(b.chkDontShow->isVisible());
            QVERIFY(b.cmd[0]->isHidden());
            QCOMPARE(b.cmd[1]->y(), b.cmd[2]->y());
            QVERIFY(b.cmd[1]->y() > b.lbl->y());   // the pair stands below the prompt
            b.chkDontShow->click();
            // The answer is No, yet the check box still counts: its effect does not depend on
            // which button closes the box.
            b.cmd[2]->click();
        }, false, "Show Sensitivity graph?", true, "Would you like to see the sensitivity graphs for this cluster now?");
        QCOMPARE(r, 2);
        QVERIFY(!m->mPromptToShowSensitivity);
        // Clearing the box again switches it back on.
        ask(p, {QString(), "&Yes", "&No"}, 1, [](MBform &b) {
            b.chkDontShow->click();
            b.chkDontShow->click();
            b.cmd[1]->click();
        }, false, "Show Sensitivity graph?", true, "Would you like to see the sensitivity graphs?");
        QVERIFY(m->mPromptToShowSensitivity);
        // Without the request the box stays hidden.
        ask(p, {QString(), "&Yes", "&No"}, 1, [](MBform &b) {
            QVERIFY(b.chkDontShow->isHidden());
            b.cmd[1]->click();
        }, false, "Show Sensitivity graph?", false, "Would you like to see the sensitivity graphs?");
        QV_VERIFY_PROMPTS(p);
    }

    void updateIntervalAtOnce() {
        gProcess().gUpdatesInterval = 16;
        QvTest::Prompts p;
        int r = ask(p, {QString(), "&Yes", "&No"}, 1, [](MBform &b) {
            QVERIFY(b.txtPrompt->isVisible());
            QCOMPARE(b.txtPrompt->text(), QString("16"));
            QVERIFY(b.lblNotifyOfUpdates->isVisible());
            QVERIFY(!b.font().bold());
            // The new interval must be kept although the answer is No (2).
            b.txtPrompt->setText("0");
            b.cmd[2]->click();
        }, false, "Quorvane", false, "A new version is available. Download it now?");
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(r, 2);
        QCOMPARE(gProcess().gUpdatesInterval, qint16(0));
    }

    void noticeIsModeless() {
        QVariant left = 1500;
        // With 0 buttons the call returns while the box is still open, and left keeps its 1500.
        MBform::MBformsub("Note", "Saving...", 0, {QString(), "&OK"}, 3000, left, false);
        MBform *n = MBform::fcnNotice();
        QVERIFY(n);
        QVERIFY(n->isVisible());
        QVERIFY(!n->isModal());
        // In a notice index 0 carries the caption given at index 1, where a question shows
        // "<Cancel>".
        QCOMPARE(n->cmd[0]->text(), QString("&OK"));
        QCOMPARE(left.toInt(), 1500);
        n->cmd[0]->click();
        QVERIFY(!n->isVisible());
    }
};

QV_TEST_MAIN(tst_MBform)

} // namespace tests_mbform
#include "tst_mbform.moc"
