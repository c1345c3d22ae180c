// The progress mechanism of long commands: a real save on an opened sample
// model puts up the wait pointer and a window saying what it does while it
// runs, and a command inside another speaks through the one window.
#include "ModelFixture.h"
#include "QvTest.h"
#include "model/ModelContext.h"
#include "platform/progress/ProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QTimer>

namespace tests_progresswindow {

namespace {

// What the screen shows at a moment inside a command.
struct Seen {
    bool waitPointer = false;
    int windows = 0;       // progress windows shown
    QString text;
};

Seen look() {
    Seen s;
    const QCursor *c = QGuiApplication::overrideCursor();
    s.waitPointer = c && c->shape() == Qt::WaitCursor;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible() && d->objectName() == QLatin1String(ProgressWindow::WindowName)) {
            ++s.windows;
            s.text = d->labelText();
        }
    return s;
}

} // namespace

class tst_progresswindow : public QObject {
    Q_OBJECT

private slots:
    // The save's first step lets the window system's events through: a timer
    // due then sees what the user sees during the save.
    void saveShowsThePointerAndTheWindow() {
        QvTest::OpenModel o(QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("progress")) + QStringLiteral("/Sample.ahp")));
        QVERIFY(o.opened);
        ModelContext &m = o.m;
        m.mFacilitator = true;
        m.mcNodeDefs.Item(QStringLiteral("N2")).NodeName = QStringLiteral("Renamed");
        m.mNotSaved = true;
        std::optional<Seen> during;
        QTimer::singleShot(0, [&] { during = look(); });
        QvTest::Prompts p;
        m.subFileSave();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!m.mNotSaved);
        QVERIFY(during.has_value());
        QVERIFY(during->waitPointer);
        QCOMPARE(during->windows, 1);
        QCOMPARE(during->text, QStringLiteral("Saving the model..."));
        const Seen after = look();
        QVERIFY(!after.waitPointer);
        QCOMPARE(after.windows, 0);
    }

    // One window per wait: the inner command's text while it runs, the
    // outer's again after it; the pointer and the window go with the outer.
    void innerCommandSpeaksThroughTheOuterWindow() {
        {
            ProgressWindow outer(QStringLiteral("Opening the model..."));
            QCOMPARE(look().windows, 1);
            {
                ProgressWindow inner(QStringLiteral("Upgrading the model..."));
                QCOMPARE(ProgressWindow::current(), &inner);
                const Seen s = look();
                QCOMPARE(s.windows, 1);
                QCOMPARE(s.text, QStringLiteral("Upgrading the model..."));
                inner.say(QStringLiteral("Rebuilding the tables..."));
                QCOMPARE(look().text, QStringLiteral("Rebuilding the tables..."));
            }
            const Seen s = look();
            QCOMPARE(s.text, QStringLiteral("Opening the model..."));
            QVERIFY(s.waitPointer);
        }
        const Seen s = look();
        QCOMPARE(s.windows, 0);
        QVERIFY(!s.waitPointer);
        QCOMPARE(ProgressWindow::current(), nullptr);
    }
};

QV_TEST_MAIN(tst_progresswindow)

} // namespace tests_progresswindow
#include "tst_progresswindow.moc"
