// A model of an older layout upgraded as it opens in the main window, then
// closed there: what the window's close asks and what its status line says.
#include "QvTest.h"
#include "WindowFixture.h"
#include "WindowCalls.h"
#include "OldLayouts.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"

#include <QLabel>

namespace tests_upgradewindow {

using namespace tests_upgrade::old_layouts;

class tst_upgradewindow : public QObject {
    Q_OBJECT
private slots:
    void init() { gProcess().gSaveBackupCopies = false; }
    void upgradedOpenSaysWhatIsUnsaved_data();
    void upgradedOpenSaysWhatIsUnsaved();
};

// A model upgraded as it opened, the upgrade written to its file, holds
// nothing unsaved: closing it asks nothing and leaves the file as the open
// left it, and the status line says nothing of the upgrade's last step;
// after an edit the close asks of the changes made, and No leaves the file
// as the open left it.
void tst_upgradewindow::upgradedOpenSaysWhatIsUnsaved_data() {
    QTest::addColumn<bool>("edited");
    QTest::newRow("opened only") << false;
    QTest::newRow("edited after the open") << true;
}

void tst_upgradewindow::upgradedOpenSaysWhatIsUnsaved() {
    QFETCH(bool, edited);
    const QString path = makeOld(QStringLiteral("upgraded-close"), QStringLiteral("2.03"));
    const QvTest::WindowPtr window = QvTest::newWindow();
    frmMain &w = *window;
    ModelContext &m = *modelOf(&w);
    {
        QvTest::Prompts p;
        expectUpgrade(*p);
        p->expectInput(QStringLiteral("0"));
        QvTest::loadInWindow(w, path);
        QV_VERIFY_PROMPTS(p);
    }
    const QByteArray opened = fileHash(path);
    QVERIFY(!m.mEditsNotInWorkingCopy && !m.mUserMadeChanges);
    QVERIFY2(!WindowCalls::vsELStatusBar(w)->text().contains(QStringLiteral("Putting")), qPrintable(WindowCalls::vsELStatusBar(w)->text()));
    if (edited) {
        QvTest::renameGoal(w, QStringLiteral("Renamed"));
        m.mUserMadeChanges = true;
    }
    QvTest::Prompts p;
    if (edited) p->expectMessage(Prompt::vbNo, QStringLiteral("Save changes you made to "));
    WindowCalls::mnuFileClose_Click(w);
    QV_VERIFY_PROMPTS(p);
    QCOMPARE(fileHash(path), opened);
}

QV_TEST_MAIN(tst_upgradewindow)
} // namespace tests_upgradewindow
#include "tst_upgradewindow.moc"
