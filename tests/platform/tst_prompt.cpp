#include "QvTest.h"
#include "platform/prompt.h"

#include <QScreen>
#include <QAbstractButton>
#include <QMessageBox>
#include <QCloseEvent>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTreeView>
#include <QTimer>
#include <algorithm>

namespace tests_prompt {

namespace {

// A dialog whose OK check asks before it lets the dialog close.
class AsksAtOk : public QDialog {
public:
    using QDialog::QDialog;
    int answer = -1;
    void accept() override {
        answer = Prompt::MsgBox(QStringLiteral("Enter path to external database"), Prompt::vbOKOnly, QString(), this);
    }
};

// A window whose close asks first (a close the user answers No to stays).
class AsksAtClose : public QWidget {
public:
    int asked = 0;
protected:
    void closeEvent(QCloseEvent *e) override {
        ++asked;
        if (Prompt::MsgBox(QStringLiteral("Save changes?"), Prompt::vbYesNo, QString(), this) != Prompt::vbYes) e->ignore();
    }
};

} // namespace

class tst_Prompt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scriptedAnswersInOrder() {
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbNo, "Save changes").expectInput("42").expectFile(Prompt::Kind::OpenFile, "/tmp/x.ahp");
        QCOMPARE(Prompt::MsgBox("Save changes to the model?", Prompt::vbYesNoCancel), int(Prompt::vbNo));
        bool cancelled = true;
        QCOMPARE(Prompt::InputBox("How many?", QString(), QString(), &cancelled), QString("42"));
        QVERIFY(!cancelled);
        QCOMPARE(Prompt::GetOpenFileName("Open", QString(), "*.ahp"), QString("/tmp/x.ahp"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(p->asked().first().title, QString("Quorvane"));
    }
    void cancelledInputIsEmpty() {
        QvTest::Prompts p;
        p->expectInputCancel();
        bool cancelled = false;
        QCOMPARE(Prompt::InputBox("Name?", QString(), "default", &cancelled), QString());
        QVERIFY(cancelled);
    }
    void wrongKindIsReported() {
        // Install a responder without the test failure hook to observe the report.
        auto r = std::make_shared<Prompt::ScriptedResponder>();
        r->expectInput("x");
        Prompt::setFailureHook(nullptr);
        Prompt::setResponder(r);
        int answer = Prompt::MsgBox("Unexpected");
        Prompt::setResponder(std::make_shared<Prompt::ScriptedResponder>());
        QvTest::prepareApplication();
        QCOMPARE(answer, int(Prompt::vbCancel));
        QCOMPARE(r->failures().size(), 1);
        QVERIFY(r->failures().first().contains("expected a input box"));
    }
    void customDialogFilledByScript() {
        QvTest::Prompts p;
        QDialog dlg;
        dlg.setObjectName("before");
        p->expectDialog("Login", true, [](QDialog &d) { d.setObjectName("filled"); });
        QCOMPARE(Prompt::ExecDialog(dlg, "Login"), int(QDialog::Accepted));
        QCOMPARE(dlg.objectName(), QString("filled"));
        QV_VERIFY_PROMPTS(p);
    }
    // The real input box (no script) is wide enough for its whole title and
    // shows every line of its prompt. QV_SHOT_DIR keeps a picture of it.
    void inputBoxShowsItsWholeTitle() {
        const QString title = QStringLiteral("Open model for Facilitator or Participant");
        const QString text = QStringLiteral("Enter name ....\n\nThe facilitator enters his or her name or 0.");
        Prompt::setResponder(nullptr);
        int width = 0, needed = 0;
        QString label;
        QTimer::singleShot(100, [&] {
            auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!d) return;
            width = d->width();
            needed = QFontMetrics(d->font()).horizontalAdvance(title);
            if (auto *l = d->findChild<QLabel *>()) label = l->text();
            if (!qEnvironmentVariableIsEmpty("QV_SHOT_DIR"))
                d->grab().save(qEnvironmentVariable("QV_SHOT_DIR") + QStringLiteral("/inputbox.png"));
            d->reject();
        });
        bool cancelled = false;
        Prompt::InputBox(text, title, QString(), &cancelled);
        QvTest::prepareApplication();   // the scripted responder again
        QVERIFY(cancelled);
        QVERIFY2(width > needed + 60, qPrintable(QStringLiteral("%1 <= %2").arg(width).arg(needed)));
        QCOMPARE(label, text);
    }

    // A real message box (no script) over a list longer than the screen:
    // its buttons stay on the screen, the first names show with how many
    // more there are, and Show Details holds every line.
    void longListKeepsTheButtonsOnTheScreen_data() {
        QTest::addColumn<int>("names");
        QTest::newRow("200 names") << 200;
        QTest::newRow("5 names") << 5;
    }
    void longListKeepsTheButtonsOnTheScreen() {
        QFETCH(int, names);
        QString text = QStringLiteral("Paste the following as children of current node?");
        for (int i = 1; i <= names; ++i) text += QStringLiteral("\rChild %1").arg(i);
        Prompt::setResponder(nullptr);
        QRect frame, buttons, screen;
        QString shown, details;
        QTimer::singleShot(100, [&] {
            auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!b) return;
            screen = b->screen()->availableGeometry();
            frame = b->frameGeometry();
            for (QAbstractButton *k : b->buttons())
                if (b->buttonRole(k) != QMessageBox::ActionRole)
                    buttons |= QRect(k->mapToGlobal(QPoint(0, 0)), k->size());
            shown = b->text();
            details = b->detailedText();
            if (!qEnvironmentVariableIsEmpty("QV_SHOT_DIR"))
                b->grab().save(qEnvironmentVariable("QV_SHOT_DIR") + QStringLiteral("/longlist-%1.png").arg(names));
            if (QAbstractButton *no = b->button(QMessageBox::No)) no->click();
        });
        const int answer = Prompt::MsgBox(text, Prompt::vbYesNo, QStringLiteral("Paste from Clipboard"));
        QvTest::prepareApplication();
        QCOMPARE(answer, int(Prompt::vbNo));
        QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1,%2 %3 x %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        QVERIFY(!buttons.isEmpty() && screen.contains(buttons));
        QVERIFY(shown.contains(QStringLiteral("Child 1")));
        if (names == 5) {
            QCOMPARE(shown, text);
            QVERIFY(details.isEmpty());
        } else {
            QVERIFY2(shown.contains(QStringLiteral("more")), qPrintable(shown.right(80)));
            QVERIFY(!shown.contains(QStringLiteral("Child 200")));
            QCOMPARE(details, QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        }
    }

    // The real file dialog (no script) shows its size and date columns
    // whole: a 39.5 MiB file reads "39.5 MiB", not an elided size.
    void fileDialogColumnsShowWhole() {
        const QString folder = QvTest::tempPath(QStringLiteral("filedialog"));
        QDir().mkpath(folder);
        QFile big(folder + QStringLiteral("/A model with a rather long name for its folder.ahp"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(qint64(39.5 * 1024 * 1024)));
        big.close();
        Prompt::setResponder(nullptr);
        QStringList cut;
        bool seen = false;
        QTimer::singleShot(100, [&] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!d) return;
            for (QTreeView *list : d->findChildren<QTreeView *>()) {
                if (!list->isVisible() || !list->model()) continue;
                const QModelIndex root = list->rootIndex();
                if (!QTest::qWaitFor([&] { return list->model()->rowCount(root) > 0; }, 5000)) continue;
                for (int row = 0; row < list->model()->rowCount(root); ++row)
                    for (int col = 1; col < list->model()->columnCount(root); ++col) {
                        if (list->isColumnHidden(col)) continue;
                        const QModelIndex i = list->model()->index(row, col, root);
                        const QString text = i.data().toString();
                        if (text.isEmpty()) continue;
                        seen = true;
                        const int need = list->fontMetrics().horizontalAdvance(text);
                        if (list->columnWidth(col) < need) cut << text;
                    }
            }
            d->reject();
        });
        const QString chosen = Prompt::GetOpenFileName(QStringLiteral("Open"), folder + QLatin1Char('/'), QStringLiteral("All Files (*)"));
        QvTest::prepareApplication();   // the scripted responder again
        QVERIFY(chosen.isEmpty());
        QVERIFY(seen);
        QCOMPARE(cut, QStringList());
    }

    // A window closed (its title bar's close box, or by the program) while
    // its own question is open stays: the question's check goes on with the
    // window it asked for. The windows that own it stay too; a dialog of our
    // own still closes itself.
    void windowStaysWhileItsQuestionIsOpen_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("a dialog asking from its OK check") << 0;
        QTest::newRow("a window asking from its close") << 1;
        QTest::newRow("the owner of a dialog that asks") << 2;
        QTest::newRow("the owner of a dialog of our own") << 3;
    }
    void windowStaysWhileItsQuestionIsOpen() {
        QFETCH(int, kind);
        QvTest::Prompts p;
        QWidget owner;
        owner.show();
        QList<QWidget *> closing;   // what the user closes while the question is up
        bool stayed = false;
        const int hook = Prompt::addPromptShowingHook([&] {
            for (QWidget *w : closing) w->close();
            stayed = std::all_of(closing.begin(), closing.end(), [](QWidget *w) { return w->isVisible(); });
        });
        if (kind == 0 || kind == 2) {
            AsksAtOk d(&owner);
            d.show();
            closing = {kind == 0 ? static_cast<QWidget *>(&d) : &owner};
            p->expectMessage(Prompt::vbOK, QStringLiteral("Enter path"));
            d.accept();
            QCOMPARE(d.answer, int(Prompt::vbOK));
            QVERIFY(d.isVisible());
        } else if (kind == 1) {
            AsksAtClose w;
            w.show();
            closing = {&w};
            p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes?"));
            QVERIFY(!w.close());
            QCOMPARE(w.asked, 1);   // the close under the question was refused, not asked again
            QVERIFY(w.isVisible());
        } else {
            QDialog d(&owner);
            closing = {&owner};
            p->expectDialog(QStringLiteral("Own"), false, [&](QDialog &shown) {
                shown.show();
                for (QWidget *w : closing) w->close();
                stayed = owner.isVisible();
                QVERIFY(shown.close());   // the dialog itself may close
            });
            Prompt::ExecDialog(d, QStringLiteral("Own"));
        }
        Prompt::removePromptShowingHook(hook);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(stayed);
        QVERIFY(owner.isVisible());
        // Once answered, the windows close as before.
        QVERIFY(owner.close());
    }
};

QV_TEST_MAIN(tst_Prompt)

} // namespace tests_prompt
#include "tst_prompt.moc"
