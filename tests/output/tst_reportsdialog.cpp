// The reports dialog on a model alone (no window) over a model file made
// from the schema: every section's check against models that lack what it
// needs, Select Defaults and Clear All, Preview and Print with nothing chosen,
// the questionnaire's scopes and stored selection, the alternatives with pros
// or cons, the format page as the print window reads it and the placement.
// What needs the main window (a preview or print that reaches the report, the
// toolbar's mode, the settings a window reads, the command) is in
// tst_reportsdialogwindow.cpp.
#include "ModelFixture.h"
#include "ModelTree.h"
#include "NullHostsOutput.h"
#include "PgTest.h"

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

namespace tests_reportsdialog {

namespace {

using S = frmReports::Section;

// What a model holds beyond its goal.
enum Content : int {
    GoalOnly = 0,
    Full = 1,        // objectives, alternatives, documents, notes, formulas, participants, pros and cons
    NoNotes = 2,     // Full without any note
    OthersNotes = 3, // Full whose only note is participant 2's
};

struct Dialog : ModelTree {
    QvTest::ModelFile file;
    QPointer<frmReports> d;

    explicit Dialog(Content c = Full, bool facilitator = true) {
        context->mAdoCn = file.connection();
        context->mDbSource = 1;
        context->mFacilitator = facilitator;
        context->mPID = facilitator ? 0 : 3;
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
    }
    void proCon(int id, int forAlt) {
        cPC p;
        p.PCid = id;
        p.PC4A = qint16(forAlt);
        p.desc = QStringLiteral("item");
        p.PCtype = QStringLiteral("PRO");
        context->store().mcProCons.Add(p, QString::number(id));
    }
    frmReports &open() {
        d = QvTest::reportsDialog(*context);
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

class tst_ReportsDialog : public QObject {
    Q_OBJECT
private slots:
    void init() {
        modPrintReprts::gQuestionnaireContent = 0;
        modPrintReprts::gQuestionnaireIncludeAlts = false;
    }

    // Ticking a section whose model lacks what it prints says why and unticks
    // the box; the same section in a model that has it stays ticked silently.
    void sectionChecks_data() {
        QTest::addColumn<int>("content");
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("message");   // empty: the box stays ticked without a word
        const struct { const char *name; int section; const char *message; } goalOnly[] = {
            {"goal info", S::GoalInfo, "No information document"},
            {"hierarchy", S::Hierarchy, "No objectives under Goal"},
            {"affinity", S::AffinityDiagram, "No objectives under Goal"},
            {"alternatives", S::Alternatives, "No alternatives"},
            {"data grid", S::DataGrid, "No data"},
            {"priority graphs", S::PriorityGraphs, "Cannot calculate"},
            {"documents", S::InfoDocuments, "No documents"},
            {"notes", S::Notes, "No documents"},
            {"ratings", S::RatingScales, "No rating scales"},
            {"participants", S::Participants, "No Active Participants"},
            {"pros/cons view", S::ProsConsView, "No Pros/Cons"},
            {"all pros/cons", S::AllProsCons, "No Pros/Cons"},
            {"utility curve", S::UtilityCurve, "No utility curve"},
            {"step scales", S::StepScales, "No step function scales"},
            {"questionnaire", S::Questionnaire, "There are no alternatives or elements below current node to compare"},
        };
        for (const auto &r : goalOnly) {
            QTest::addRow("goal only: %s", r.name) << int(GoalOnly) << true << r.section << QString::fromLatin1(r.message);
            QTest::addRow("full: %s", r.name) << int(Full) << true << r.section << QString();
        }
        QTest::newRow("full: synthesis") << int(Full) << true << int(S::Synthesis) << QString();
        QTest::newRow("no notes") << int(NoNotes) << true << int(S::Notes) << QStringLiteral("No documents");
        QTest::newRow("participant: participants")
            << int(Full) << false << int(S::Participants) << QStringLiteral("This option is available for facilitator only");
        QTest::newRow("participant: own note") << int(Full) << false << int(S::Notes) << QString();
        QTest::newRow("participant: another's note only")
            << int(OthersNotes) << false << int(S::Notes) << QStringLiteral("No documents");
        QTest::newRow("facilitator: another's note") << int(OthersNotes) << true << int(S::Notes) << QString();
    }
    void sectionChecks() {
        QFETCH(int, content);
        QFETCH(bool, facilitator);
        QFETCH(int, section);
        QFETCH(QString, message);
        Dialog f(Content(content), facilitator);
        frmReports &d = f.open();
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        d.chkReport[section]->setChecked(true);
        QCOMPARE(f.box(section), message.isEmpty());
        QCOMPARE(d.mAnySectionChecked, message.isEmpty());
        QV_VERIFY_PROMPTS(p);
    }

    // On a server model the notes check asks each table for the participant's
    // own rows, the number bound as a value.
    void notesOnServer() {
        QV_PG_SERVER(pg);
        const QString name = QStringLiteral("ReportsNotes");
        const QString why = QvTest::createServerDatabase(pg, name);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        std::shared_ptr<db::Connection> cn = QvTest::openServerDatabase(pg, name);
        for (const char *table : {"NodeInfo", "AltsPrty", "AltsData", "Judgments"})
            cn->Execute(QStringLiteral("CREATE TABLE %1 (pid integer, note text)").arg(QLatin1String(table)));
        cn->Execute(QStringLiteral("INSERT INTO AltsPrty (pid, note) VALUES (?, ?)"), {2, QStringLiteral("Ann's")});
        for (int pid : {3, 2}) {
            Dialog f(Full, false);
            f.context->mAdoCn = cn;
            f.context->mDbSource = 3;
            f.context->mPID = float(pid);
            frmReports &d = f.open();
            QvTest::Prompts p;
            if (pid == 3) p->expectMessage(Prompt::vbOK, QStringLiteral("No documents"));
            d.chkReport[S::Notes]->setChecked(true);
            QCOMPARE(f.box(S::Notes), pid == 2);
            QV_VERIFY_PROMPTS(p);
        }
    }

    // Sub-options appear with their section and go with it.
    void subOptionsFollowTheirBox() {
        Dialog f;
        frmReports &d = f.open();
        QVERIFY(d.fraShowInTreeview->isHidden() && d.fraShowInDataGrid->isHidden() && d.lstRatScales->isHidden());
        d.chkReport[S::Hierarchy]->setChecked(true);
        d.chkReport[S::DataGrid]->setChecked(true);
        d.chkReport[S::RatingScales]->setChecked(true);
        QVERIFY(!d.fraShowInTreeview->isHidden() && !d.fraShowInDataGrid->isHidden() && !d.lstRatScales->isHidden());
        // Off the data grid tab only "All" columns can be chosen.
        QVERIFY(!d.optPrintTable[0]->isEnabled() && d.optPrintTable[2]->isChecked());
        d.chkReport[S::Hierarchy]->setChecked(false);
        d.chkReport[S::DataGrid]->setChecked(false);
        d.chkReport[S::RatingScales]->setChecked(false);
        QVERIFY(d.fraShowInTreeview->isHidden() && d.fraShowInDataGrid->isHidden() && d.lstRatScales->isHidden());
    }

    // Select Defaults ticks every default section that passes, selects every
    // list entry and stays silent except for the two messages that always show.
    void selectDefaults_data() {
        QTest::addColumn<int>("content");
        QTest::addColumn<bool>("facilitator");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QString>("message");
        QTest::newRow("full") << int(Full) << true
                              << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 18} << QString();
        QTest::newRow("goal only") << int(GoalOnly) << true << QList<int>{5}
                                   << QStringLiteral("There are no alternatives or elements below current node");
        QTest::newRow("participant") << int(Full) << false << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 13, 14, 18}
                                     << QStringLiteral("This option is available for facilitator only");
    }
    void selectDefaults() {
        QFETCH(int, content);
        QFETCH(bool, facilitator);
        QFETCH(QList<int>, ticked);
        QFETCH(QString, message);
        Dialog f(Content(content), facilitator);
        frmReports &d = f.open();
        QvTest::Prompts p;
        if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
        d.cmdSelectAll->click();
        QV_VERIFY_PROMPTS(p);
        QList<int> now;
        for (int i = 0; i < frmReports::SectionCount; ++i)
            if (f.box(i) && i != S::AltPriorities) now << i;
        QCOMPARE(now, ticked);
        QVERIFY(d.mShowWarnings && !d.mSelectAllListItems);
        if (content == Full) {
            QCOMPARE(Dialog::selection(d.lstPriorities), QList<bool>(d.lstPriorities->count(), true));
            QVERIFY(d.lstPriorities->count() >= 2);
        }
    }

    // By hand only the first entry of a list is taken.
    void handTickSelectsFirstEntry() {
        Dialog f;
        frmReports &d = f.open();
        QCOMPARE(Dialog::texts(d.lstPriorities), (QStringList{"Goal", "Cost", "Quality", "Looks", "Feel"}));
        QCOMPARE(Dialog::texts(d.lstRatScales), QStringList{"Cost"});
        QCOMPARE(Dialog::texts(d.lstStepScales), QStringList{"Looks"});
        QCOMPARE(Dialog::texts(d.lstUC), QStringList{"Feel"});
        d.chkReport[S::PriorityGraphs]->setChecked(true);
        QCOMPARE(Dialog::selection(d.lstPriorities), (QList<bool>{true, false, false, false, false}));
        QCOMPARE(d.lstPriorities->item(4)->data(Qt::UserRole).toInt(), 5);
        QCOMPARE(d.gKeyLetter, QStringLiteral("N"));
    }

    // Clear All leaves the affinity diagram and all pros/cons ticked, which
    // still count as a chosen section.
    void clearAllKeepsStructuringBoxes() {
        Dialog f;
        frmReports &d = f.open();
        for (int i : {0, 1, 3, 11, 12, 18}) d.chkReport[i]->setChecked(true);
        d.cmdClearAll->click();
        for (int i = 0; i < frmReports::SectionCount; ++i)
            QCOMPARE(f.box(i), i == S::AffinityDiagram || i == S::AllProsCons);
        QVERIFY(d.mAnySectionChecked);
    }

    // With no section chosen (the hierarchy's and alternatives' options do not
    // count) Preview and Print refuse and go back to the first page.
    void nothingChosenRefuses_data() {
        QTest::addColumn<bool>("print");
        QTest::newRow("preview") << false;
        QTest::newRow("print") << true;
    }
    void nothingChosenRefuses() {
        QFETCH(bool, print);
        Dialog f;
        frmReports &d = f.open();
        d.chkReport[S::TextBoxes]->setChecked(true);
        d.chkReport[S::TreePriorities]->setChecked(true);
        d.chkReport[S::AltPriorities]->setChecked(true);
        d.Tab2->setCurrentIndex(5);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, kNothing);
        if (print) d.cmdPrintReport->click();
        else d.cmdPreview->click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(d.Tab2->currentIndex(), 0);
        QVERIFY(d.isLoaded());
    }

    // An alternative is listed when some pro or con names the number in its
    // AID, and the entry keeps that AID, whatever its place among the active ones.
    void prosConsListKeepsTheAID() {
        Dialog f;
        f.alt("A7", "Gamma");
        f.proCon(2, 7);
        frmReports &d = f.open();
        QCOMPARE(Dialog::texts(d.lstAlts), (QStringList{"Beta", "Gamma"}));
        QCOMPARE(d.lstAlts->item(0)->data(Qt::UserRole).toString(), QStringLiteral("A2"));
        QCOMPARE(d.lstAlts->item(1)->data(Qt::UserRole).toString(), QStringLiteral("A7"));
        d.chkReport[S::ProsConsView]->setChecked(true);
        QCOMPARE(Dialog::selection(d.lstAlts), (QList<bool>{true, false}));
    }

    // The questionnaire page: first tick in a process ticks Judgments and sets
    // the content, unticking both leaves it 0, the page ends on the current node.
    void questionnaireContent() {
        Dialog f;
        frmReports &d = f.open();
        // The load filled the level scope for level 1: the goal, selected.
        QCOMPARE(Dialog::keys(modPrintReprts::gcQuestionnaireNodes), QStringList{"N1"});
        QCOMPARE(modPrintReprts::gcQuestionnaireSelected, QList<qint16>{1});
        QVERIFY(d.fraQuestionnaire->isHidden() && d.lstQuestionnaire->isHidden());
        QCOMPARE(d.cmbLevel->count(), 3);
        d.chkReport[S::Questionnaire]->setChecked(true);
        QVERIFY(d.chkQuestionnaire[1]->isChecked() && !d.chkQuestionnaire[2]->isChecked());
        QCOMPARE(modPrintReprts::gQuestionnaireContent, qint16(1));
        QVERIFY(d.optIncludeJudgmentsPrioritiesFor[3]->isChecked());
        QVERIFY(!d.chkIncludeAlts->isHidden() && d.lstQuestionnaire->isHidden());
        QCOMPARE(Dialog::keys(modPrintReprts::gcQuestionnaireNodes), QStringList{"N1"});
        d.chkQuestionnaire[2]->setChecked(true);
        QCOMPARE(modPrintReprts::gQuestionnaireContent, qint16(3));
        d.chkQuestionnaire[1]->setChecked(false);
        d.chkQuestionnaire[2]->setChecked(false);
        QCOMPARE(modPrintReprts::gQuestionnaireContent, qint16(0));
        d.chkQuestionnaire[2]->setChecked(true);
        d.chkIncludeAlts->setChecked(true);
        QVERIFY(modPrintReprts::gQuestionnaireIncludeAlts);
        d.cmdPrintCancel->click();
        // The next dialog takes the content from the last one.
        frmReports &next = f.open();
        next.chkReport[S::Questionnaire]->setChecked(true);
        QVERIFY(!next.chkQuestionnaire[1]->isChecked() && next.chkQuestionnaire[2]->isChecked());
        QCOMPARE(modPrintReprts::gQuestionnaireContent, qint16(2));
    }

    void questionnaireScopes_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<QStringList>("listed");   // the level scope's list; empty: hidden
        QTest::newRow("entire model") << "N4" << 1 << 0 << QStringList{"N1", "N2", "N3", "N4", "N5"} << QStringList();
        QTest::newRow("plex of a leaf") << "N4" << 2 << 0 << QStringList{"N4"} << QStringList();
        QTest::newRow("plex") << "N3" << 2 << 0 << QStringList{"N3", "N4", "N5"} << QStringList();
        QTest::newRow("current node") << "N3" << 3 << 0 << QStringList{"N3"} << QStringList();
        QTest::newRow("level 1") << "N4" << 4 << 1 << QStringList{"N1"} << QStringList{"Goal"};
        QTest::newRow("level 2") << "N4" << 4 << 2 << QStringList{"N2", "N3"} << QStringList{"Cost", "Quality"};
    }
    void questionnaireScopes() {
        QFETCH(QString, selected);
        QFETCH(int, scope);
        QFETCH(int, level);
        QFETCH(QStringList, nodes);
        QFETCH(QStringList, listed);
        Dialog f;
        f.select(selected);
        frmReports &d = f.open();
        d.chkReport[S::Questionnaire]->setChecked(true);
        if (level > 0) d.cmbLevel->setCurrentIndex(level - 1);
        d.optIncludeJudgmentsPrioritiesFor[scope]->setChecked(true);
        if (level > 0) d.subFillQuestionnaireList(4);
        QCOMPARE(Dialog::keys(modPrintReprts::gcQuestionnaireNodes), nodes);
        QCOMPARE(d.lstQuestionnaire->isHidden(), listed.isEmpty());
        QCOMPARE(d.cmbLevel->isEnabled(), scope == 4);
        if (!listed.isEmpty()) {
            QCOMPARE(Dialog::texts(d.lstQuestionnaire), listed);
            QList<qint16> first(listed.size(), 0);
            first[0] = 1;
            QCOMPARE(modPrintReprts::gcQuestionnaireSelected, first);
        }
        const QString caption = d.optIncludeJudgmentsPrioritiesFor[scope]->text().remove(QLatin1Char('&'));
        QCOMPARE(d.lblQuest->text(), QStringLiteral("Include ") + caption);
    }

    // A level without nodes lists a placeholder and stores no nodes; the
    // selection is stored on every change, by keyboard too.
    void levelSelectionStored() {
        Dialog f;
        frmReports &d = f.open();
        d.chkReport[S::Questionnaire]->setChecked(true);
        d.optIncludeJudgmentsPrioritiesFor[4]->setChecked(true);
        d.cmbLevel->addItem(QStringLiteral("4"));
        d.cmbLevel->setCurrentIndex(3);
        QCOMPARE(Dialog::texts(d.lstQuestionnaire), QStringList{"no elements to display"});
        QVERIFY(modPrintReprts::gcQuestionnaireNodes.isEmpty());
        QVERIFY(modPrintReprts::gcQuestionnaireSelected.isEmpty());
        d.cmbLevel->setCurrentIndex(1);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.Tab2->setCurrentWidget(d.lstQuestionnaire->parentWidget());
        d.lstQuestionnaire->setFocus();
        d.lstQuestionnaire->setCurrentRow(0);
        QTest::keyClick(d.lstQuestionnaire, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(modPrintReprts::gcQuestionnaireSelected, (QList<qint16>{1, 1}));
        QTest::keyClick(d.lstQuestionnaire, Qt::Key_Up);
        QCOMPARE(modPrintReprts::gcQuestionnaireSelected, (QList<qint16>{1, 0}));
    }

    // The format page's values after every load, whatever was typed before,
    // and what the print window is handed for texts that are no numbers.
    void formatPage() {
        Dialog f;
        auto &pv = StartupSettings::values();
        pv.gUserName = QStringLiteral("Ann");
        pv.gUserCompany = QString();
        frmReports &d = f.open();
        QCOMPARE(d.cmbTitleFontSize->count(), 10);
        QCOMPARE(d.cmbTitleFontSize->currentText(), QStringLiteral("12"));
        QCOMPARE(d.cmbTitleFontStyle->currentText(), QStringLiteral("Bold"));
        QCOMPARE(d.cmbTitleAlignment->currentText(), QStringLiteral("Center"));
        QCOMPARE(d.cmbTVIndent->count(), 6);
        QCOMPARE(d.cmbTVIndent->currentText(), QStringLiteral("400"));
        QVERIFY(d.txtUserName->isReadOnly() && d.txtUserCompany->isReadOnly());
        QCOMPARE(d.txtUserName->text(), QStringLiteral("Ann"));
        QCOMPARE(d.txtUserCompany->text(), QString());
        for (int i = 1; i <= 4; ++i) QVERIFY(d.optUserNameCompany[i]->isHidden());
        d.cmbTitleFontSize->setCurrentText(QStringLiteral("big"));
        d.cmbTVIndent->setCurrentText(QStringLiteral("wide"));
        d.cmbTitleFontStyle->setCurrentText(QStringLiteral("Italic"));
        // A print window of the model reads the loaded dialog's choices.
        frmPrint pw;
        pw.printModel(*f.context, nullptr);
        const auto fmt = pw.reportsDialog();
        QVERIFY(fmt.has_value());
        QCOMPARE(fmt->titleFontSize, QStringLiteral("12"));
        QCOMPARE(fmt->treeIndent, QStringLiteral("400"));
        QCOMPARE(fmt->titleFontStyle, QStringLiteral("Italic"));
        QCOMPARE(fmt->printTable, 2);
        d.cmbTVIndent->setCurrentText(QStringLiteral("600"));
        QCOMPARE(pw.reportsDialog()->treeIndent, QStringLiteral("600"));
        d.cmdPrintCancel->click();
        QVERIFY(!pw.reportsDialog().has_value());
        frmReports &next = f.open();
        QCOMPARE(next.cmbTitleFontStyle->currentText(), QStringLiteral("Bold"));
        QCOMPARE(next.cmbTitleFontSize->currentText(), QStringLiteral("12"));
    }

    // The stored placement is taken when it is on the screen; none stored, a
    // damaged value or a place off the screen gives the designed place.
    void placement_data() {
        QTest::addColumn<QStringList>("stored");   // left, top, width, height; empty: none stored
        QTest::addColumn<QRect>("twips");
        const QRect designed(2880, 0, 5820, 7050);
        QTest::newRow("none stored") << QStringList() << designed;
        QTest::newRow("stored") << QStringList{"1500", "300", "7000", "7500"} << QRect(1500, 300, 7000, 7500);
        QTest::newRow("not a number") << QStringList{"left", "300", "7000", "7500"} << designed;
        QTest::newRow("off screen") << QStringList{"900000", "300", "7000", "7500"} << designed;
    }
    void placement() {
        QFETCH(QStringList, stored);
        QFETCH(QRect, twips);
        const QString section = QStringLiteral("ReportsWindow");
        const char *keys[] = {"WindowLeft", "WindowTop", "WindowWidth", "WindowHeight"};
        // The rows run in order in a fresh store: the first finds nothing stored.
        for (int i = 0; i < stored.size(); ++i) Registry::subSaveSetting(section, QString::fromLatin1(keys[i]), stored[i]);
        Dialog f;
        frmReports &d = f.open();
        const QRect g = d.geometry();
        QCOMPARE(g.x(), Twips::toPixelsX(twips.x()));
        QCOMPARE(g.y(), Twips::toPixelsY(twips.y()));
        QVERIFY(g.width() >= Twips::toPixelsX(twips.width()));
        QVERIFY(g.height() >= Twips::toPixelsY(twips.height()));
    }
};

QV_TEST_MAIN(tst_ReportsDialog)
} // namespace tests_reportsdialog

#include "tst_reportsdialog.moc"
