// The participant combo of a main window on the sample model: the model's
// people in PID order with the one shown selected; choosing another says the
// switch is not available and goes back; closing the model empties the combo
// and the alternatives list beside the tree.
#include "ModelFixture.h"
#include "QvTest.h"
#include "mainwindow/frmMain.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QFileInfo>
#include <QLabel>
#include <memory>

namespace {

struct SampleWindow {
    std::unique_ptr<frmMain> owner = std::make_unique<frmMain>();
    frmMain &m = *owner;
    ToolCombo combo() const { return m.tlbMain->Tools(QStringLiteral("ID_cmbPerson")).ComboBox(); }

    // Opens a fresh copy of the sample model, logging in under name (empty: the facilitator).
    void open(QvTest::Prompts &p, const QString &name) {
        const QString path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("combo")) + QStringLiteral("/Sample.ahp"));
        const QFileInfo fi(path);
        m.mDbSource = 1;
        m.mLocation = fi.absolutePath() + QLatin1Char('/');
        m.mModelName = fi.fileName();
        p->expectInput(name, QStringLiteral("Enter name"));
        // An empty name says whom the model opens for.
        if (name.isEmpty()) p->expectMessage(Prompt::vbOK, QStringLiteral("No name was entered"));
        m.subFileLoad();
    }
    ~SampleWindow() {
        if (m.mAdoCn) m.mAdoCn->Close();
    }
};

} // namespace

class tst_PersonCombo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The facilitator sees every row; a participant sees the facilitator's row
    // only once the facilitator has worked in it (it has no date in the sample).
    void listsThePeopleAndTheOneShown_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("people");
        const QStringList all = {"Facilitator", "Combined", "Dana Reyes", "Sam Okafor"};
        QTest::newRow("facilitator by name") << "Facilitator" << "Facilitator" << all;
        QTest::newRow("facilitator, no name: the combined participant") << "" << "Combined" << all;
        QTest::newRow("participant") << "Sam Okafor" << "Sam Okafor" << QStringList({"Combined", "Dana Reyes", "Sam Okafor"});
    }
    void listsThePeopleAndTheOneShown() {
        QFETCH(QString, login);
        QFETCH(QString, shown);
        QFETCH(QStringList, people);
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, login);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(!w.m.mAppFilename.isEmpty());
        QCOMPARE(w.combo().Items(), people);
        QCOMPARE(w.combo().Text(), shown);
        QVERIFY(w.m.tlbMain->Tools(QStringLiteral("ID_cmbPerson")).Visible());
        QCOMPARE(w.m.tlbMain->Tools(QStringLiteral("ID_cmbPerson")).ToolTipText(), QStringLiteral("List of Participants"));
        QCOMPARE(w.m.mIsCombinedChecked, shown == QLatin1String("Combined"));
        QVERIFY(!w.m.mIE);
    }

    void choosingAnotherGoesBack() {
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QStringLiteral("Facilitator"));
        w.m.tlbMain_ComboDropDown(QStringLiteral("ID_cmbPerson"));
        w.combo().setText(QStringLiteral("Dana Reyes"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Switching to another participant is not available"));
        w.m.tlbMain_ComboCloseUp(QStringLiteral("ID_cmbPerson"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(w.combo().Text(), QStringLiteral("Facilitator"));
        QCOMPARE(w.m.mPID, 0.0f);
        QCOMPARE(w.combo().ListCount(), 4);
    }

    void closingEmptiesTheModelsLists() {
        QvTest::Prompts p;
        SampleWindow w;
        w.open(p, QString());
        QVERIFY(w.m.flxAlts->Rows() > 0);
        QVERIFY(!w.m.flxAlts->TextMatrix(0, 0).isEmpty());
        w.m.tlbMain_ToolClick(QStringLiteral("ID_FileClose"));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(w.m.mAppFilename.isEmpty());
        QCOMPARE(w.m.flxAlts->Rows(), 0);
        QCOMPARE(w.combo().ListCount(), 0);
        QVERIFY(w.m.lblSynMode->text().isEmpty());
        QVERIFY(w.m.lblTreeviewLeftHeader->text().isEmpty());
    }
};

QV_TEST_MAIN(tst_PersonCombo)
#include "tst_personcombo.moc"
