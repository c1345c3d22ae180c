// The reports dialog on a real main window (offscreen) over a model file made
// from the schema, where it reaches the window: Preview and Print with a
// section (the report prints the window's tabs), the synthesis mode beside
// the toolbar's, the footer settings a main window reads back, and the
// command that opens the dialog and shows it again after a given-up preview.
#include "ModelFixture.h"
#include "PgTest.h"
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/hosts/SettingsReadingHostOver.h"
#include "WindowFixture.h"

#include "common/ProcessState.h"
#include "common/Registry.h"
#include "engine/EngineSupport.h"
#include "model/SQLServer.h"
#include "synthesis/SynthesisDetails.h"
#include "common/StartupSettings.h"
#include "output/print/frmPrint.h"
#include "output/report/QuestionnaireChoice.h"
#include "output/report/frmReports.h"
#include "platform/db/Connection.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/twips.h"
#include "model/ModelStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QFile>
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace tests_reportsdialogwindow {

namespace {

using S = frmReports::Section;

// What a model holds beyond its goal.
enum Content : int {
    GoalOnly = 0,
    Full = 1,        // objectives, alternatives, documents, notes, formulas, participants, pros and cons
    NoNotes = 2,     // Full without any note
    OthersNotes = 3, // Full whose only note is participant 2's
};

struct Dialog : TreeFixture {
    QvTest::ModelFile file;
    QPointer<frmReports> d;

    explicit Dialog(Content c = Full, bool facilitator = true) {
        m.model().mAdoCn = file.connection();
        m.model().mDbSource = 1;
        m.model().mFacilitator = facilitator;
        m.model().mPID = facilitator ? 0 : 3;
        node(QString(), "N1", "Goal", 1, true);
        if (c != GoalOnly) {
            node("N1", "N2", "Cost", 0.5, true);
            node("N1", "N3", "Quality", 0.5, true);
            node("N3", "N4", "Looks", 0.5, true);
            node("N3", "N5", "Feel", 0.5, true);
            alt("A1", "Alpha");
            alt("A2", "Beta");
            formula("N2", "4");
            formula("N4", "5");
            formula("N5", "1");
            file.exec("INSERT INTO Documents (NID, INFODOC) VALUES (?, ?)", {"N1", "goal text"});
            file.execRows("INSERT INTO People (PID, PersonName, Participating) VALUES (?, ?, ?)",
                          {{2, "Ann", -1}, {3, "Bob", -1}});
            if (c == Full) file.exec("INSERT INTO Judgments (PID, WRT, N1, N2, J, Note) VALUES (?, ?, ?, ?, ?, ?)",
                                     {3, "N1", "N2", "N3", 2.0, "why"});
            if (c == OthersNotes) file.exec("INSERT INTO AltsData (PID, AID, WRT, DATA, Note) VALUES (?, ?, ?, ?, ?)",
                                            {2, "A1", "N2", "5", "Ann's note"});
            proCon(1, 2);
        }
        select("N1");
        gProcess().gPrintAborted = false;
    }
    ~Dialog() {
        Printing::setPrintDialog({});
        if (d) d->Form_Unload();
        delete d.data();
        if (m.mfrmPrint) delete m.mfrmPrint.data();
    }
    void proCon(int id, int forAlt) {
        cPC p;
        p.PCid = id;
        p.PC4A = qint16(forAlt);
        p.desc = QStringLiteral("item");
        p.PCtype = QStringLiteral("PRO");
        m.model().store().mcProCons.Add(p, QString::number(id));
    }
    frmReports &open() {
        d = new frmReports(m.model(), printWindowHost(m), &m);
        return *d;
    }
    bool box(int i) const { return d->chkReport[i]->isChecked(); }
    static QStringList texts(const QListWidget *l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
        return t;
    }
    static QList<bool> selection(const QListWidget *l) {
        QList<bool> s;
        for (int i = 0; i < l->count(); ++i) s << l->item(i)->isSelected();
        return s;
    }
    static QStringList keys(const QList<TreeNode> &nodes) {
        QStringList k;
        for (const TreeNode &n : nodes) k << n.Key();
        return k;
    }
};

const QString kNothing = QStringLiteral("Please select what to include into report");

} // namespace

class tst_ReportsDialogWindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        modPrintReprts::gQuestionnaireContent = 0;
        modPrintReprts::gQuestionnaireIncludeAlts = false;
    }

    // Preview hands the synthesis choices over and reaches the report, whose
    // only section finds nothing to synthesize: the document goes, the dialog
    // comes back loaded, the main window's tree selection and cover as they were.
    void previewReachesTheReport() {
        Dialog f;
        frmReports &d = f.open();
        f.select("N3");
        d.chkReport[S::Synthesis]->setChecked(true);
        d.optReportSynDetails->setChecked(true);
        d.chkReportShowTotals->setChecked(true);
        d.chkReportByAlts->setChecked(true);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Not enough judgements were made"));
        d.cmdPreview->click();
        QV_VERIFY_PROMPTS(p);
        QVERIFY(d.isLoaded());
        QVERIFY(d.mShowAgain);
        QVERIFY(!f.m.mPreviewingOn);
        QVERIFY(SynthesisDetails::gSynShowTotals && SynthesisDetails::gSynByAlts && !SynthesisDetails::gSynOutline);
        QCOMPARE(PrintPublic::gSynPrintWhat, 1);
        QCOMPARE(f.m.mtv->SelectedItem().Key(), QStringLiteral("N3"));
        QVERIFY(!Engine::calcState().gPrintingModelReport);
        QVERIFY(!gProcess().gPrintAborted);
    }

    // Print asks for the printer and unloads the dialog, also when the user cancels the printer dialog.
    void printUnloads() {
        Dialog f;
        frmReports &d = f.open();
        d.chkReport[S::Hierarchy]->setChecked(true);
        bool asked = false;
        Printing::setPrintDialog([&](QPrinter &, int, QWidget *) { asked = true; return false; });
        d.cmdPrintReport->click();
        QVERIFY(asked);
        QVERIFY(!d.isLoaded());
        QCOMPARE(::Reports::loadedFor(f.m.model()), nullptr);
        QVERIFY(!f.m.mPrintToPrinter && !gProcess().gPrintingOn);
    }

    // After a report printed on Letter, File > Print asks for the printer
    // once, and prints the view on the paper then chosen.
    void printAfterAReportAsksOnce_data() {
        QTest::addColumn<bool>("reportFirst");
        QTest::newRow("after a report") << true;
        QTest::newRow("alone") << false;
    }
    void printAfterAReportAsksOnce() {
        QFETCH(bool, reportFirst);
        Dialog f;
        QDir().mkpath(QvTest::tempPath(QStringLiteral("reportthenprint")));
        const QString report = QvTest::tempPath(QStringLiteral("reportthenprint")) + QStringLiteral("/report.pdf");
        const QString view = QvTest::tempPath(QStringLiteral("reportthenprint")) + QStringLiteral("/view.pdf");
        QFile::remove(report);
        QFile::remove(view);
        int asked = 0;
        QString target = report;
        Printing::setPrintDialog([&](QPrinter &printer, int, QWidget *) {
            ++asked;
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setPageSize(QPageSize(QPageSize::Letter));
            printer.setOutputFileName(target);
            return true;
        });
        if (reportFirst) {
            frmReports &d = f.open();
            d.chkReport[S::Hierarchy]->setChecked(true);
            d.cmdPrintReport->click();
            QCOMPARE(asked, 1);
            QVERIFY(QFile::exists(report));
            QVERIFY(!d.isLoaded());
        }
        target = view;
        const int before = asked;
        f.m.tlbMain_ToolClick(QStringLiteral("ID_FilePrint"));
        QCOMPARE(asked, before + 1);
        QVERIFY(QFile::exists(view));
        QVERIFY(!Printing::printDialogOpen());
        QVERIFY(f.m.isEnabled());
        for (const QString &pdf : reportFirst ? QStringList{report, view} : QStringList{view}) {
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {pdf});
            QVERIFY(info.waitForFinished(30000));
            QVERIFY2(QString::fromUtf8(info.readAllStandardOutput()).simplified().contains(QStringLiteral("Page size: 612 x 792 pts")),
                     qPrintable(pdf));
        }
    }

    // The mode starts from the model's, whatever the toolbar shows, and
    // choosing another one here leaves the main window's mode alone, also
    // after a cancel.
    void synthesisMode() {
        Dialog f;
        f.m.tlbMain->Tools(QStringLiteral("ID_ViewModeIdeal")).setState(1);
        f.m.model().mSynIdeal = 0;
        frmReports &d = f.open();
        d.chkReport[S::Synthesis]->setChecked(true);
        QVERIFY(d.optReportSynMode[1]->isChecked());
        QVERIFY(!d.reportIdeal());
        QCOMPARE(f.m.model().mSynIdeal, qint16(0));
        QVERIFY(d.optReportSynSummary->isChecked());
        QVERIFY(!d.chkReportShowTotals->isEnabled() && !d.chkReportOutline->isEnabled() && !d.chkReportByAlts->isEnabled());
        QCOMPARE(PrintPublic::gSynPrintWhat, 0);
        d.optReportSynDetails->setChecked(true);
        QVERIFY(d.chkReportShowTotals->isEnabled() && d.chkReportByAlts->isEnabled() && !d.chkReportOutline->isEnabled());
        d.chkReportShowTotals->setChecked(true);
        QVERIFY(d.chkReportOutline->isEnabled());
        d.optReportSynMode[2]->setChecked(true);
        QVERIFY(d.reportIdeal());
        QCOMPARE(f.m.model().mSynIdeal, qint16(0));
        d.cmdPrintCancel->click();
        QVERIFY(!d.isLoaded());
        QCOMPARE(f.m.model().mSynIdeal, qint16(0));
    }

    // Unload (Cancel, Esc, the close box) writes the footer choices; a stored
    // choice of 0 comes back as 1; the next main window starts from them.
    void settingsWrittenAtUnload_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("cancel") << 0;
        QTest::newRow("escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void settingsWrittenAtUnload() {
        QFETCH(int, how);
        const QString opt = QStringLiteral("Option");
        Registry::subSaveSetting(opt, QStringLiteral("PrintDateTime"), QStringLiteral("1"));
        Registry::subSaveSetting(opt, QStringLiteral("PrintUserNameCompany"), QStringLiteral("0"));
        Registry::subSaveSetting(QStringLiteral("Version"), QStringLiteral("UserName"), QStringLiteral("Ann"));
        Dialog f;
        SettingsReadingOver::subReadStartupSettings(f.m, true);
        QCOMPARE(StartupSettings::values().gPrintUserNameCompany, qint16(0));
        frmReports &d = f.open();
        QVERIFY(d.chkDateTime->isChecked() && d.chkPageNumbers->isChecked());
        d.chkDateTime->setChecked(false);
        QVERIFY(!StartupSettings::values().gPrintDateTime);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        if (how == 0) d.cmdPrintCancel->click();
        else if (how == 1) QTest::keyClick(d.Tab2, Qt::Key_Escape);
        else d.close();
        QVERIFY(!d.isLoaded());
        QCOMPARE(Registry::fcnGetSetting(opt, QStringLiteral("PrintDateTime"), QString()), QStringLiteral("0"));
        QCOMPARE(Registry::fcnGetSetting(opt, QStringLiteral("PrintPageNumbers"), QString()), QStringLiteral("-1"));
        QCOMPARE(Registry::fcnGetSetting(opt, QStringLiteral("PrintUserNameCompany"), QString()), QStringLiteral("1"));
        QCOMPARE(Registry::fcnGetSetting(opt, QStringLiteral("UserName"), QString()), QStringLiteral("Ann"));
        Dialog g;
        SettingsReadingOver::subReadStartupSettings(g.m, true);
        QVERIFY(!g.open().chkDateTime->isChecked());
    }

    // The command saves, opens one dialog for the window and waits for it;
    // Esc ends it. The main window's key reaches it.
    void commandOpensTheDialog() {
        Dialog f;
        frmMain::gCommandHook = [](const QString &name, int) { lastCommand() = name; };
        f.m.tlbMain_ToolClick(QStringLiteral("ID_FilePrintOptions"));
        frmMain::gCommandHook = nullptr;
        QCOMPARE(lastCommand(), QStringLiteral("mnuPrintReports"));
        bool wasLoaded = false;
        QTimer::singleShot(0, &f.m, [&] {
            frmReports *d = ::Reports::loadedFor(f.m.model());
            wasLoaded = d && d->isVisible();
            if (d) QTest::keyClick(d, Qt::Key_Escape);
        });
        ::Reports::mnuPrintReports(f.m.model(), printWindowHost(f.m), &f.m);
        QVERIFY(wasLoaded);
        QCOMPARE(::Reports::loadedFor(f.m.model()), nullptr);
    }

    // A preview the print window gives up brings the dialog back, with the
    // user's choices, until it is closed.
    void givenUpPreviewShowsTheDialogAgain() {
        Dialog f;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Not enough judgements were made"));
        bool back = false, kept = false;
        QTimer::singleShot(0, &f.m, [&] {
            frmReports *d = ::Reports::loadedFor(f.m.model());
            QVERIFY(d);
            d->chkReport[S::Synthesis]->setChecked(true);
            d->cmdPreview->click();
            // The preview is over; the dialog's next showing closes it.
            QTimer::singleShot(0, &f.m, [&] {
                frmReports *again = ::Reports::loadedFor(f.m.model());
                back = again && again->isVisible();
                kept = again && again->chkReport[S::Synthesis]->isChecked();
                if (again) QTest::keyClick(again, Qt::Key_Escape);
            });
        });
        ::Reports::mnuPrintReports(f.m.model(), printWindowHost(f.m), &f.m);
        QV_VERIFY_PROMPTS(p);
        QVERIFY(back && kept);
        QCOMPARE(::Reports::loadedFor(f.m.model()), nullptr);
    }

private:
    static QString &lastCommand() {
        static QString name;
        return name;
    }
};

QV_TEST_MAIN(tst_ReportsDialogWindow)
} // namespace tests_reportsdialogwindow

#include "tst_reportsdialogwindow.moc"
