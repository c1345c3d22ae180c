// The status line speaks of the model shown: what it said of one model is
// gone once that model is closed or another is opened.
#include "ModelFixture.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "shell/WindowHandle.h"

#include "model/ModelContext.h"

#include <QLabel>

namespace tests_modelstatus {

namespace {
// The closing check looks only for the word "Combined", so any remainder of this text counts as
// left over.
const QString kCombined = QStringLiteral("  Combined the judgments of 5 active participants.");

// The path is queued as the dialog's answer before the menu handler runs, because the handler asks
// for the file within the call.
void openFromDialog(frmMain &w, const QString &path) {
    QvTest::Prompts p;
    p->expectFile(Prompt::Kind::OpenFile, path);
    WindowCalls::mnuFileOpen_Click(w, 1);
    QV_VERIFY_PROMPTS(p);
}
} // namespace

// Each row ends the first model's display in its own way and then meets the same last check.
class tst_modelstatus : public QObject {
    Q_OBJECT
private slots:
    void statusGoesWithItsModel_data() {
        QTest::addColumn<QString>("next");
        QTest::newRow("closed") << "close";
        QTest::newRow("another opened") << "open";
    }
    void statusGoesWithItsModel() {
        QFETCH(QString, next);
        const QString dir = QvTest::freshFolder(QStringLiteral("status-") + next);
        const QString first = QvTest::ModelFile::create(dir + QStringLiteral("/First.ahp"));
        const QString second = QvTest::ModelFile::create(dir + QStringLiteral("/Second.ahp"));
        const QvTest::WindowPtr window = QvTest::newWindow();
        frmMain &w = *window;
        openFromDialog(w, first);
        WindowCalls::setStatusBarCaption(w, kCombined);
        // Without this check the last one would also pass if the text had never reached the status
        // line.
        QVERIFY(WindowCalls::vsELStatusBar(w)->text().contains(kCombined));
        if (next == QLatin1String("close")) {
            // Nothing is queued, so the close has to go through without a question.
            QvTest::Prompts none;
            WindowCalls::mnuFileClose_Click(w);
            QV_VERIFY_PROMPTS(none);
        } else {
            openFromDialog(w, second);
            // Shows that the second model is really open, so a failed opening cannot pass for a
            // cleared status.
            QCOMPARE(modelOf(&w)->mAppFilename, second);
        }
        QVERIFY2(!WindowCalls::vsELStatusBar(w)->text().contains(QStringLiteral("Combined")),
                 qPrintable(WindowCalls::vsELStatusBar(w)->text()));
        modelOf(&w)->DeleteBackupFolder();
    }
};

QV_TEST_MAIN(tst_modelstatus)
} // namespace tests_modelstatus
#include "tst_modelstatus.moc"
