// The group ratings window on a real main window offscreen: opening on the
// data grid's cell, typed and keypad entries (through the fake receiver)
// turned into values and combined, votes of unassigned keypads and other
// waves ignored, a receiver that is absent or unplugged, moves with
// wrap-around, the technographer's command pages, the commands that clear
// and restore a cell, and what is saved when the cell changes.
#include "ModelFixture.h"
#include "WindowCalls.h"
#include "WindowFixture.h"
#include "ModelDump.h"
#include "shell/WindowHandle.h"
#include "shell/WindowParts.h"
#include "model/EngineScratch.h"
#include "PageCheck.h"
#include "output/print/frmPrint.h"
#include "QvTest.h"
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"
#include "documents/DocumentCommands.h"
#include "common/Conversions.h"
#include "common/ProcessState.h"
#include "common/UpDown.h"
#include "group/KeypadOptions.h"
#include "group/KeypadVotes.h"
#include "group/frmFacilitator.h"
#include "group/frmRatIndiv.h"
#include "documents/frmRTF.h"
#include "platform/richtext/RichTextEdit.h"
#include "common/Registry.h"
#include "platform/printing/PageDocument.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/twips.h"
#include "common/StartupSettings.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/keypads/FakeKeypads.h"
#include "platform/keypads/KeypadLink.h"
#include "platform/keypads/KeypadReceiver.h"
#include "platform/keypads/KeypadSimulator.h"
#include "model/ModelStore.h"
#include "datagrid/DataGridCommands.h"
#include "group/GroupCommands.h"

#include <QComboBox>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QThread>
#include <functional>

namespace tests_ratindiv {

namespace {

// Goal N1 over Price (N2: increasing 0..10), Quality (N3: ratings, Excellent
// .6 and Good .2) and Share (N4: direct); alternatives A1 Tower and A2 Park;
// Ann (keypad 3) and Bo (keypad 5) in wave 1, Cy (keypad 7) in wave 2.
struct Ratings : TreeFixture {
    QvTest::ModelFile f;
    Keypads::FakeKeypads fake;

    Ratings() {
        gProcess().gShowFullPath = false;
        gProcess().gDeferCalculations = false;
        StartupSettings::values() = StartupSettings::ProcessValues();
        ratIndivGlobals() = RatIndivGlobals();
        KeypadCode::facilitatorCommands().clear();
        m.model().mAdoCn = f.connection();
        m.model().mDbSource = 1;
        m.model().mPeopleActive = QStringLiteral("Select * from People order by PID");
        m.model().mFacilitator = true;
        m.model().mSynIdeal = -1;
        m.model().mPID = 1;
        outline(R"(
            N1 1 Goal
              N2 0.5 Price
              N3 0.3 Quality
              N4 0.2 Share)");
        formula("N2", "1", "0", "10");
        formula("N3", "4");
        formula("N4", "3");
        intensity("I1", "Excellent", 0.6);
        intensity("I2", "Good", 0.2);
        alt("A1", "Tower");
        alt("A2", "Park");
        f.execRows(QStringLiteral("INSERT INTO People (PID, PersonName, Combined, Participating, Wave, Keypad) VALUES (?, ?, ?, -1, ?, ?)"),
                   {{1, "Combined", -1, "", ""}, {2, "Ann", 0, "1", "3"}, {3, "Bo", 0, "1", "5"}, {4, "Cy", 0, "2", "7"}});
        f.exec(QStringLiteral("UPDATE People SET Combined = -1 WHERE PID = 0"));   // the facilitator does not vote
        m.dataGridCommands().subSetDataGridWithData();
        m.Tab1->setCurrTab(8);
        select("N2");
    }
    void formula(const char *wrt, const char *type, const char *low = "", const char *high = "") {
        llCritFormula x;
        x.WRT = QString::fromLatin1(wrt);
        x.FType = QString::fromLatin1(type);
        x.Low = QString::fromLatin1(low);
        x.High = QString::fromLatin1(high);
        m.model().store().mcLLcritFormulas.Add(x, x.WRT);
    }
    void intensity(const char *iid, const char *name, double lp) {
        Intensity in;
        in.IID = QString::fromLatin1(iid);
        in.IntensityName = QString::fromLatin1(name);
        m.model().store().mcIntensities.Add(in, in.IID);
        llCritIntensity i;
        i.WRT = QStringLiteral("N3");
        i.IID = in.IID;
        i.Lpriority = lp;
        m.model().store().mcLLcritIntensities.Add(i, i.WRT + i.IID);
    }
    int column(const char *nid) { return m.flxData->ColIndex(QString::fromLatin1(nid)); }
    // Opens the window on alternative row (2 the first) under objective nid.
    frmRatIndiv &open(const char *nid, int row = 2) {
        m.flxData->setRow(row);
        m.flxData->setCol(column(nid));
        m.mGroup->mnuDataAssessIndividual_click();
        frmRatIndiv *w = m.mFrmRatIndiv;
        if (w) w->Reply1->setLinkFactory(fake.factory());
        return *w;
    }
    // A typed entry in participant row r, as the facilitator types it.
    void type(frmRatIndiv &w, int r, const QString &text) {
        w.ssVotes->setRow(r);
        w.ssVotes->setCol(2);
        w.ssVotes->EditCell();
        w.ssVotes->setEditText(text);
        w.ssVotes->FinishEditing(true);
    }
    void keys(int keypad, const QString &keys) {
        for (const QChar c : keys) fake.press(keypad, QString(c));
    }
    QVariant db(const QString &sql, const QVariantList &params = {}) { return f.scalar(sql, params); }
    void votesOn(frmRatIndiv &w) { w.subKeypadsOnOff(); }
};

bool near(double a, double b) { return qAbs(a - b) < 1e-6; }

// Participant pid's priorities of the sample's five alternatives under
// Access for clients (N6) in the file against his values' shares: a voter's
// values those of the intensities his stored ratings name, the combined
// participant's those he holds. Empty when they agree.
QString ratingsPrioritiesDisagree(db::Connection &cn, int pid) {
    const QStringList alternatives{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4"),
                                   QStringLiteral("A5")};
    std::vector<double> values;
    for (const QString &aid : alternatives) {
        if (pid == 1) {
            values.push_back(cn.Scalar(QStringLiteral("SELECT AltValue FROM AltsValues WHERE PID = 1 AND AID = ? AND WRT = 'N6'"), {aid})
                                 .toDouble());
            continue;
        }
        const QVariant datum = cn.Scalar(QStringLiteral("SELECT DATA FROM AltsData WHERE PID = ? AND AID = ? AND WRT = 'N6'"), {pid, aid});
        const QVariant intensity = cn.Scalar(QStringLiteral("SELECT Lpriority FROM llCritIntensities WHERE WRT = 'N6' AND IID = ?"), {datum});
        values.push_back(intensity.isNull() ? 0.0 : intensity.toDouble());
    }
    double sum = 0;
    for (double v : values) sum += v;
    QStringList saved, byHand;
    bool same = true;
    for (int k = 0; k < int(alternatives.size()); ++k) {
        const double lp =
            cn.Scalar(QStringLiteral("SELECT Lpriority FROM AltsPrty WHERE PID = ? AND AID = ? AND WRT = 'N6'"), {pid, alternatives[k]})
                .toDouble();
        saved << QString::number(lp, 'f', 4);
        byHand << QString::number(values[std::size_t(k)] / sum, 'f', 4);
        same = same && std::abs(lp - values[std::size_t(k)] / sum) < 1e-6;
    }
    if (same) return QString();
    return QStringLiteral("PID %1: saved %2, from the ratings %3").arg(pid).arg(saved.join(QLatin1Char('/')), byHand.join(QLatin1Char('/')));
}

// Ends the process (exit code 3) once more queued calls than a settled window
// makes have been delivered: a refusal that posts itself again never settles.
class QueuedCallBound : public QObject {
public:
    explicit QueuedCallBound(int bound) : mLeft(bound) { qApp->installEventFilter(this); }
    ~QueuedCallBound() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::MetaCall && --mLeft < 0) {
            std::fputs("the refused entry kept posting calls\n", stderr);
            std::_Exit(3);
        }
        return false;
    }
private:
    int mLeft;
};

// The sample model opened by the facilitator on the data grid, with the
// ratings window opened (as the combined participant) on Riverside park
// under Access for clients. With a participant shown, the facilitator shows
// him first and the window opens as a host opens it, for him.
struct SampleRatings {
    QvTest::WindowPtr owner = QvTest::newWindow();
    frmMain &window = *owner;
    ModelContext &model = *modelOf(&window);
    QString path;
    Keypads::FakeKeypads fake;

    void open(QvTest::Prompts &p, const QString &name, const QString &shown = QString()) {
        gProcess().gDeferCalculations = false;
        StartupSettings::values() = StartupSettings::ProcessValues();
        ratIndivGlobals() = RatIndivGlobals();
        path = QvTest::buildSampleModel(QvTest::tempPath(QStringLiteral("ratsample-") + name) + QStringLiteral("/Sample.ahp"));
        p->expectInput(QStringLiteral("Facilitator"), QStringLiteral("Enter name"));
        QvTest::loadInWindow(window, path);
        if (!shown.isEmpty()) {
            WindowCalls::tlbMain_ComboDropDown(window, QStringLiteral("ID_cmbPerson"));
            WindowParts::tlbMain(window)->Tools(QStringLiteral("ID_cmbPerson")).ComboBox().setText(shown);
            WindowCalls::tlbMain_ComboCloseUp(window, QStringLiteral("ID_cmbPerson"));
        }
        WindowParts::Tab1(window)->setCurrTab(8);
        QCoreApplication::processEvents();
        clickData("A2", "N6");
        p->expectMessage(Prompt::vbNo, QStringLiteral("Weight judgments by participant priorities?"));
        if (shown.isEmpty()) WindowParts::tlbMain_ToolClick(window, QStringLiteral("ID_SwitchToCombinedAndDataIndividual"));
        else window.mGroup->mnuDataAssessIndividual_click();
        if (frmRatIndiv *w = WindowParts::mFrmRatIndiv(window)) w->Reply1->setLinkFactory(fake.factory());
    }
    ~SampleRatings() {
        if (frmRatIndiv *w = WindowParts::mFrmRatIndiv(window); w && w->loaded()) {
            model.mEnding = true;
            delete w;
        }
        if (model.mAdoCn) model.mAdoCn->Close();
    }
    frmRatIndiv *win() { return WindowParts::mFrmRatIndiv(window); }
    FlexGrid *grid() { return WindowParts::flxData(window); }
    int rowOf(const char *aid) {
        for (int r = 1; r < grid()->Rows(); ++r)
            if (grid()->TextMatrix(r, 0) == QLatin1String(aid)) return r;
        return -1;
    }
    int colOf(const char *wrt) {
        for (int k = 1; k < int(model.mDataGridColNIDs.size()); ++k)
            if (model.mDataGridColNIDs[std::size_t(k)] == QLatin1String(wrt)) return model.mposUDCol + k;
        return -1;
    }
    // A cell of the data grid made current, as a click makes it.
    void clickData(const char *aid, const char *wrt) {
        grid()->setRow(rowOf(aid));
        grid()->setCol(colOf(wrt));
    }
    void keys(int keypad, const QString &keys) {
        for (const QChar c : keys) fake.press(keypad, QString(c));
    }
    QVariant db1(const char *aid) {
        return model.mAdoCn->Scalar(QStringLiteral("SELECT AltValue FROM AltsValues WHERE PID = 1 AND AID = ? AND WRT = 'N6'"),
                                    {QString::fromLatin1(aid)});
    }
};

} // namespace

class tst_RatIndiv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnTheDataGridCell() {
        QvTest::Prompts p;
        Ratings t;
        frmRatIndiv &w = t.open("N2");
        QVERIFY(t.m.mfrmRatIndivLoaded);
        QCOMPARE(t.m.mtv, w.TVratIndiv);
        QCOMPARE(w.ssVotes->Rows(), 4);
        QCOMPARE(w.ssVotes->TextMatrix(2, 1), QStringLiteral("Bo"));
        QCOMPARE(w.ssVotes->TextMatrix(0, 2), QStringLiteral("INCREASING"));
        QCOMPARE(w.Mh3dLabel1->text(), QStringLiteral("Tower"));
        QCOMPARE(t.m.model().mWRT, QStringLiteral("N2"));
        QCOMPARE(t.m.model().mAID, QStringLiteral("A1"));
        QCOMPARE(w.lblNumRat->text(), QStringLiteral("0 of 3"));
        QCOMPARE(w.Intensity[1]->text(), QStringLiteral("Increasing Utility Function"));
        QCOMPARE(w.Intensity[2]->text(), QStringLiteral("Linear"));
        QCOMPARE(w.statusPanel(3), QStringLiteral("Col 1"));
        // Closing hands the main window its tree back and saves the cell.
        t.type(w, 1, QStringLiteral("5"));
        w.mnuFileClose_Click();
        QVERIFY(!t.m.mfrmRatIndivLoaded);
        QVERIFY(t.m.mtv && t.m.mtv != w.TVratIndiv);
        QCOMPARE(t.db(QStringLiteral("SELECT Data FROM AltsData WHERE PID = 2 AND AID = 'A1' AND WRT = 'N2'")).toString(),
                 QStringLiteral("5"));
        QV_VERIFY_PROMPTS(p);
    }

    // The window follows its objective's data stored elsewhere (a
    // propagation, a host): the cell is read again once, when the command is
    // done; its own entries are not read again, and entries not stored yet
    // are kept.
    void followsTheCellsDataStoredElsewhere() {
        QvTest::Prompts p;
        Ratings t;
        frmRatIndiv &w = t.open("N2");
        QVERIFY(t.m.model().IndivData.size() > 2 && t.m.model().IndivData[2].isEmpty());
        w.ssVotes->setRow(3);
        {
            const ModelChanges::Command command(t.m.model().changes());
            GroupWrites::storeAltDatum(t.m.model(), 3, QStringLiteral("A1"), QStringLiteral("N2"), QStringLiteral("7"));
            GroupWrites::storeAltValue(t.m.model(), 3, QStringLiteral("A1"), QStringLiteral("N2"), 0.7);
            QCoreApplication::processEvents();
            QCOMPARE(w.mFollowedDraws, 0);
        }
        QCOMPARE(w.mFollowedDraws, 1);
        QCOMPARE(t.m.model().IndivData[2], QStringLiteral("7"));   // Bo's entry
        QVERIFY(near(t.m.model().IndivValues[2], 0.7));
        QCOMPARE(w.ssVotes->TextMatrix(2, 2), QStringLiteral("7"));
        QCOMPARE(w.ssVotes->Row(), 3);   // the facilitator stays on his row
        // Another objective's data: not this cell's.
        GroupWrites::storeAltDatum(t.m.model(), 3, QStringLiteral("A1"), QStringLiteral("N4"), QStringLiteral("0.5"));
        QCoreApplication::processEvents();
        QCOMPARE(w.mFollowedDraws, 1);
        // Its own entry is not read again; one not stored yet outlives a change elsewhere.
        t.type(w, 1, QStringLiteral("5"));
        QCoreApplication::processEvents();
        QCOMPARE(w.mFollowedDraws, 1);
        GroupWrites::storeAltDatum(t.m.model(), 4, QStringLiteral("A1"), QStringLiteral("N2"), QStringLiteral("2"));
        QCoreApplication::processEvents();
        QCOMPARE(w.mFollowedDraws, 1);
        QCOMPARE(t.m.model().IndivData[1], QStringLiteral("5"));
        QV_VERIFY_PROMPTS(p);
    }

    // The note of the cell the window moves to reaches the main window's note
    // tools and its flag, set even where the tools already showed it.
    void noteOfTheCellOnTheMainWindow() {
        QvTest::Prompts p;
        Ratings t;
        for (const char *aid : {"A1", "A2"}) {
            AltData d;
            d.AID = QString::fromLatin1(aid);
            d.WRT = QStringLiteral("N3");
            d.Note = QStringLiteral("Ask the architect");
            t.m.model().store().mcAltsData.Add(d, d.AID + d.WRT);
        }
        frmRatIndiv &w = t.open("N2");
        Tool yes = t.m.tlbMain->Tools(QStringLiteral("ID_PicNoteYes"));
        Tool no = t.m.tlbMain->Tools(QStringLiteral("ID_PicNoteNo"));
        w.mnuMoveDir_Click(3);   // right: A1 under Quality
        QCOMPARE(t.m.model().mWRT, QStringLiteral("N3"));
        QVERIFY(t.m.mNoteYes && yes.Visible() && !no.Visible());
        t.m.mNoteYes = false;
        w.mnuMoveDir_Click(1);   // down: A2 under Quality, a note too
        QCOMPARE(t.m.model().mAID, QStringLiteral("A2"));
        QVERIFY(t.m.mNoteYes && yes.Visible());
        w.mnuMoveDir_Click(2);   // left: A2 under Price, none
        QCOMPARE(t.m.model().mWRT, QStringLiteral("N2"));
        QVERIFY(!t.m.mNoteYes && !yes.Visible() && no.Visible());
        w.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // After load every picture button has a picture: the table's, or the
    // main window's for the buttons the table leaves out.
    void picturesAfterLoad() {
        QvTest::Prompts p;
        Ratings t;
        frmRatIndiv &w = t.open("N2");
        for (const QString &key : w.tlbRI->Toolbars(QStringLiteral("Pictures")).Keys())
            if (key != QLatin1String("separator")) QVERIFY2(!w.tlbRI->Tools(key).Picture().isNull(), qPrintable(key));
        QVERIFY(!w.tlbRI->Tools(QStringLiteral("ID_AssessmentWeightingon/off")).Picture().isNull());
        w.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // A facilitator showing a participant is switched to the combined one
    // first; no window switch stays in progress once the window is open.
    void opensAsCombinedFromAParticipant() {
        QvTest::Prompts p;
        Ratings t;
        t.m.model().mPID = 2;
        t.m.flxData->setRow(2);
        t.m.flxData->setCol(t.column("N2"));
        t.m.mGroup->mnuSwitchToCombinedAndDataIndividual_Click();
        QCOMPARE(t.m.model().mPID, 1.0f);
        QVERIFY(t.m.mFrmRatIndiv && t.m.mFrmRatIndiv->loaded());
        QVERIFY(!t.m.mWindowSwitchInProgress);
        t.m.mFrmRatIndiv->mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // The toolbar's "R*" from the model view: the window opens over the data
    // grid with one row per active participant, each named, and an entry
    // moves on to the next participant as the Next mode says.
    void toolbarOpensWithARowPerParticipant() {
        QvTest::Prompts p;
        Ratings t;
        t.m.flxData->setRow(2);
        t.m.flxData->setCol(t.column("N2"));
        t.m.Tab1->setCurrTab(0);
        t.m.tlbMain_ToolClick(QStringLiteral("ID_picRatingsIndividuals"));
        QVERIFY(t.m.mFrmRatIndiv && t.m.mFrmRatIndiv->loaded());
        frmRatIndiv &w = *t.m.mFrmRatIndiv;
        QCOMPARE(t.m.Tab1->CurrTab(), 8);
        QCOMPARE(engineScratch(t.m.model()).mNumToCombine, 3);
        QCOMPARE(w.ssVotes->Rows(), 4);
        QCOMPARE(w.ssVotes->TextMatrix(1, 1), QStringLiteral("Ann"));
        QCOMPARE(w.ssVotes->TextMatrix(2, 1), QStringLiteral("Bo"));
        QCOMPARE(w.ssVotes->TextMatrix(3, 1), QStringLiteral("Cy"));
        QCOMPARE(w.lblNext->text(), QStringLiteral("PERSON"));
        t.type(w, 1, QStringLiteral("5"));
        QTRY_COMPARE(w.ssVotes->Row(), 2);
        w.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    void refusalsOfTheOpener() {
        QvTest::Prompts p;
        Ratings t;
        t.m.flxData->setRow(2);
        t.m.model().store().mcLLcritFormulas.Remove(QStringLiteral("N4"));
        t.m.flxData->setCol(t.column("N4"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("No formula defined for this covering objective."));
        t.m.mGroup->mnuDataAssessIndividual_click();
        QVERIFY(!t.m.mFrmRatIndiv);
        QVERIFY(!t.m.mWindowSwitchInProgress);
        // Nobody to combine: the window closes itself at once.
        t.f.exec(QStringLiteral("UPDATE People SET Combined = -1"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("No active participants"));
        frmRatIndiv &w = t.open("N2");
        QVERIFY(!w.loaded());
        QVERIFY(!t.m.mfrmRatIndivLoaded);
        QCOMPARE(t.m.model().mAbort, 0);
        QV_VERIFY_PROMPTS(p);
    }

    // Typed entries: values by the formula, the mean in the data grid, the
    // advance to the next participant, and the rows written on the move.
    void typedEntriesCombineAndSave() {
        QvTest::Prompts p;
        Ratings t;
        frmRatIndiv &w = t.open("N2");
        t.type(w, 1, QStringLiteral("5"));
        QTRY_COMPARE(w.ssVotes->Row(), 2);
        t.type(w, 2, QStringLiteral("2*5"));
        QVERIFY(near(t.m.model().IndivValues[1], 0.5) && near(t.m.model().IndivValues[2], 1.0));
        QCOMPARE(w.lblNumRat->text(), QStringLiteral("2 of 3"));
        QCOMPARE(t.m.flxData->TextMatrix(2, t.column("N2")), QStringLiteral(".75"));
        QVERIFY(near(t.m.model().mcAltsValues.Item(QStringLiteral("A1N2")).Value, 0.75));
        QVERIFY(t.m.model().mNotSavedIndiv);
        w.mnuMoveDir_Click(3);   // right: the cell is saved first
        QCOMPARE(t.m.model().mWRT, QStringLiteral("N3"));
        QCOMPARE(t.db(QStringLiteral("SELECT COUNT(*) FROM AltsData WHERE AID = 'A1' AND WRT = 'N2'")).toInt(), 2);
        QVERIFY(near(t.db(QStringLiteral("SELECT AltValue FROM AltsValues WHERE PID = 1 AND AID = 'A1' AND WRT = 'N2'")).toDouble(), 0.75));
        QCOMPARE(w.ssVotes->TextMatrix(0, 2), QStringLiteral("RATINGS"));
        QCOMPARE(w.lblNumRat->text(), QStringLiteral("0 of 3"));
        // Back: the entries come back from the model.
        w.mnuMoveDir_Click(2);
        QCOMPARE(w.ssVotes->TextMatrix(1, 2), QStringLiteral("5"));
        QCOMPARE(w.lblNumRat->text(), QStringLiteral("2 of 3"));
        w.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // Entries the model refuses keep the window on their cell, still unsaved;
    // once mended, the same move saves them and goes on.
    void refusedSaveStaysOnTheCell() {
        QvTest::Prompts p;
        Ratings t;
        frmRatIndiv &w = t.open("N2");
        t.type(w, 1, QStringLiteral("5"));
        t.m.model().IndivData[3] = QStringLiteral("1234567890123456");   // longer than the model keeps
        w.mbIndivChanged[3] = true;
        p->expectMessage(Prompt::vbOK, QStringLiteral("could not be saved"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("could not be saved"));
        w.mnuMoveDir_Click(3);   // right
        w.mnuMoveDir_Click(1);   // down, past the last alternative
        QCOMPARE(t.m.model().mWRT, QStringLiteral("N2"));
        QCOMPARE(t.m.model().mAID, QStringLiteral("A1"));
        QCOMPARE(w.HScroll1->value(), 1);
        QCOMPARE(t.m.mGroup->QvcModelCurrentDataIndivAlternative(), 1);
        QCOMPARE(w.ssVotes->TextMatrix(1, 2), QStringLiteral("5"));
        QVERIFY(t.m.model().mNotSavedIndiv);
        QCOMPARE(t.db(QStringLiteral("SELECT COUNT(*) FROM AltsData WHERE AID = 'A1' AND WRT = 'N2'")).toInt(), 0);
        // Closing asks before it drops them.
        p->expectMessage(Prompt::vbOK, QStringLiteral("could not be saved"));
        p->expectMessage(Prompt::vbNo, QStringLiteral("Close the window anyway?"));
        w.mnuFileClose_Click();
        QVERIFY(t.m.mfrmRatIndivLoaded && w.loaded());
        QCOMPARE(w.ssVotes->TextMatrix(1, 2), QStringLiteral("5"));
        t.m.model().IndivData[3].clear();
        w.mnuMoveDir_Click(3);
        QCOMPARE(t.m.model().mWRT, QStringLiteral("N3"));
        QCOMPARE(t.db(QStringLiteral("SELECT Data FROM AltsData WHERE PID = 2 AND AID = 'A1' AND WRT = 'N2'")).toString(),
                 QStringLiteral("5"));
        w.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    void moveWrapAround_data() {
        QTest::addColumn<QString>("start");   // objective
        QTest::addColumn<int>("row");         // data grid row of the alternative
        QTest::addColumn<int>("move");        // 0 up 1 down 2 left 3 right
        QTest::addColumn<QString>("wrt");
        QTest::addColumn<QString>("aid");
        QTest::newRow("right on the last column") << "N4" << 2 << 3 << "N2" << "A1";
        QTest::newRow("left on the first column") << "N2" << 3 << 2 << "N4" << "A2";
        QTest::newRow("down on the last alternative") << "N2" << 3 << 1 << "N3" << "A1";
        QTest::newRow("down on the last of the last column") << "N4" << 3 << 1 << "N2" << "A1";
        QTest::newRow("up on the first alternative") << "N3" << 2 << 0 << "N3" << "A2";
        QTest::newRow("down") << "N3" << 2 << 1 << "N3" << "A2";
    }
    void moveWrapAround() {
        QFETCH(QString, start);
        QFETCH(int, row);
        QFETCH(int, move);
        QFETCH(QString, wrt);
        QFETCH(QString, aid);
        QvTest::Prompts p;
        Ratings t;
        frmRatIndiv &w = t.open(start.toLatin1().constData(), row);
        w.mnuMoveDir_Click(move);
        QCOMPARE(t.m.model().mWRT, wrt);
        QCOMPARE(t.m.model().mAID, aid);
        QCOMPARE(w.HScroll1->value(), t.column(wrt.toLatin1().constData()) - t.m.model().mposUDCol);
        QCOMPARE(t.m.mGroup->QvcModelCurrentDataIndivAlternative(), aid == QLatin1String("A1") ? 1 : 2);
        w.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // Keypad votes through the fake receiver: each keypad reaches its owner
    // of the current wave; an unassigned keypad and another wave change nothing.
    void keypadVotesByFormula_data() {
        QTest::addColumn<QString>("nid");
        QTest::addColumn<QString>("annKeys");
        QTest::addColumn<QString>("annEntry");
        QTest::addColumn<double>("annValue");
        QTest::newRow("increasing 5*") << "N2" << "5*" << "5" << 0.5;
        QTest::newRow("increasing negative *3*") << "N2" << "*3*" << "-3" << 0.0;
        QTest::newRow("ratings key 1 is the highest intensity") << "N3" << "1" << "I1" << 0.6;
        QTest::newRow("ratings fraction *75*") << "N3" << "*75*" << "0.75" << 0.75;
        QTest::newRow("ratings six digits") << "N3" << "*123456" << "0.123456" << 0.123456;
        QTest::newRow("ratings key 0") << "N3" << "0" << "0" << 0.0;
        QTest::newRow("ratings key 5 selects nothing") << "N3" << "5" << "" << 0.0;
        QTest::newRow("direct 25*") << "N4" << "25*" << ".25" << 0.25;
        QTest::newRow("direct 1 at once") << "N4" << "1" << "1" << 1.0;
        QTest::newRow("increasing, as long as the model keeps") << "N2" << "1234567890123456789" << "123456789012345" << 1.0;
    }
    void keypadVotesByFormula() {
        QFETCH(QString, nid);
        QFETCH(QString, annKeys);
        QFETCH(QString, annEntry);
        QFETCH(double, annValue);
        QvTest::Prompts p;
        Ratings t;
        frmRatIndiv &w = t.open(nid.toLatin1().constData());
        t.votesOn(w);
        QVERIFY(t.m.model().mRespondToKeyPads);
        QCOMPARE(w.statusPanel(4), QStringLiteral("Keypads <On>"));
        QCOMPARE(w.statusPanel(6), QStringLiteral("Wave  1"));
        // A vote nobody's entry takes changes nothing: the model stays saved.
        t.m.model().changes().setUnsavedByHand(false);
        t.keys(9, QStringLiteral("2*"));    // nobody's keypad
        t.keys(7, QStringLiteral("2*"));    // Cy votes in wave 2
        QVERIFY(!t.m.model().mEditsNotInWorkingCopy);
        t.keys(3, annKeys);
        QCOMPARE(t.m.model().IndivData[1], annEntry);
        QVERIFY2(qAbs(t.m.model().IndivValues[1] - annValue) < 1e-6, qPrintable(QString::number(t.m.model().IndivValues[1])));
        QVERIFY(t.m.model().IndivData[2].isEmpty() && t.m.model().IndivData[3].isEmpty());
        QCOMPARE(w.ssVotes->Row(), 1);    // a keypad vote does not move the facilitator on
        w.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // The same route through a real serial port: a pseudo-terminal pair with
    // the keypad simulator on a thread of its own.
    void keypadVotesThroughASerialPort() {
        QvTest::Prompts p;
        Ratings t;
        QThread thread;
        auto *sim = new Keypads::KeypadSimulator;
        sim->moveToThread(&thread);
        thread.start();
        auto call = [&](const std::function<void()> &f) { QMetaObject::invokeMethod(sim, f, Qt::BlockingQueuedConnection); };
        QString slave, error;
        bool opened = false;
        call([&] { opened = sim->openPseudoTerminal(slave, error); });
        QVERIFY2(opened, qPrintable(error));
        frmRatIndiv &w = t.open("N2");
        w.Reply1->setLinkFactory([slave](qint16, QString &) -> Keypads::KeypadLink * { return new Keypads::SerialLink(slave); });
        t.votesOn(w);
        QVERIFY(t.m.model().mRespondToKeyPads);
        for (const char *key : {"7", "*"}) call([&] { sim->press(5, QString::fromLatin1(key)); });
        QTRY_COMPARE(t.m.model().IndivData[2], QStringLiteral("7"));
        QVERIFY(near(t.m.model().IndivValues[2], 0.7));
        w.mnuFileClose_Click();
        call([&] {
            sim->closePort();
            delete sim;
        });
        thread.quit();
        thread.wait();
        QV_VERIFY_PROMPTS(p);
    }

    void votesOfSeveralKeypadsAndWaves() {
        QvTest::Prompts p;
        Ratings t;
        frmRatIndiv &w = t.open("N2");
        t.votesOn(w);
        t.keys(5, QStringLiteral("8"));
        t.keys(3, QStringLiteral("4*"));   // interleaved: each keypad keeps its own entry
        t.keys(5, QStringLiteral("*"));
        QCOMPARE(t.m.model().IndivData[1], QStringLiteral("4"));
        QCOMPARE(t.m.model().IndivData[2], QStringLiteral("8"));
        QCOMPARE(w.lblNumRat->text(), QStringLiteral("2 of 3"));
        w.mnuWaveNextPrevious_Click(1);
        QCOMPARE(t.m.model().mWaveNumber, qint16(2));
        QCOMPARE(w.statusPanel(6), QStringLiteral("Wave  2"));
        w.mnuWaveNextPrevious_Click(1);   // no wave 3
        QCOMPARE(t.m.model().mWaveNumber, qint16(2));
        t.keys(7, QStringLiteral("6*"));
        t.keys(3, QStringLiteral("9*"));   // Ann is not in wave 2
        QCOMPARE(t.m.model().IndivData[3], QStringLiteral("6"));
        QCOMPARE(t.m.model().IndivData[1], QStringLiteral("4"));
        // Two participants of a wave holding one keypad: nobody gets its votes.
        t.m.model().ActivePwaveKP[1][2] = 3;
        t.m.model().mWaveNumber = 1;
        t.keys(3, QStringLiteral("1*"));
        QCOMPARE(t.m.model().IndivData[1], QStringLiteral("4"));
        QCOMPARE(t.m.model().IndivData[2], QStringLiteral("8"));
        w.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // No receiver, or one that goes away: a plain message, and typed entries go on.
    void receiverAbsentOrUnplugged() {
        QvTest::Prompts p;
        Ratings t;
        frmRatIndiv &w = t.open("N2");
        t.fake.availablePorts.clear();
        p->expectMessage(Prompt::vbOK, QStringLiteral("Receiver not found"));
        t.votesOn(w);
        QVERIFY(!t.m.model().mRespondToKeyPads);
        QCOMPARE(w.statusPanel(4), QString());
        t.type(w, 1, QStringLiteral("5"));
        QCOMPARE(t.m.model().IndivData[1], QStringLiteral("5"));
        // Busy.
        t.fake.availablePorts = {1, 2, 3, 4};
        t.fake.busyPorts = {1};
        p->expectMessage(Prompt::vbOK, QStringLiteral("Receiver not found"));
        t.votesOn(w);
        QVERIFY(!t.m.model().mRespondToKeyPads);
        // Found, then unplugged mid-session.
        t.fake.busyPorts.clear();
        t.votesOn(w);
        QVERIFY(t.m.model().mRespondToKeyPads);
        p->expectMessage(Prompt::vbOK, QStringLiteral("no longer connected"));
        t.fake.unplug();
        QVERIFY(!t.m.model().mRespondToKeyPads);
        t.type(w, 2, QStringLiteral("10"));
        QCOMPARE(t.m.model().IndivData[2], QStringLiteral("10"));
        w.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // With "KP Off when move" the next cell stops taking votes; the receiver stays on.
    void keypadsOffWhenMoving() {
        QvTest::Prompts p;
        Ratings t;
        frmRatIndiv &w = t.open("N2");
        t.votesOn(w);
        w.tlbRI->Tools(QStringLiteral("ID_Option_KPOffwhenmove")).setState(1);
        w.tlbRI_ToolClick(QStringLiteral("ID_Option_KPOffwhenmove"));
        QVERIFY(StartupSettings::values().gKeypadsOffWhenMove);
        w.mnuMoveDir_Click(3);
        QVERIFY(!t.m.model().mRespondToKeyPads);
        QCOMPARE(w.statusPanel(4), QStringLiteral("Receiver <On>"));
        t.keys(3, QStringLiteral("1"));
        QVERIFY(t.m.model().IndivData[1].isEmpty());
        w.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    void placement_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("width");   // twips; Left 0
        QTest::addColumn<bool>("kept");
        QTest::newRow("fits") << "0" << 9000 << true;
        QTest::newRow("wider than the screen") << "0" << 1600 * 15 + 15 << false;
        QTest::newRow("maximised") << "2" << 9000 << false;
    }
    void placement() {
        QFETCH(QString, state);
        QFETCH(int, width);
        QFETCH(bool, kept);
        QvTest::Prompts p;
        Ratings t;
        const QString section = QStringLiteral("AssessIndivWindow");
        Registry::subSaveSetting(section, QStringLiteral("WindowState"), state);
        Registry::subSaveSetting(section, QStringLiteral("WindowLeft"), QStringLiteral("0"));
        Registry::subSaveSetting(section, QStringLiteral("WindowTop"), QStringLiteral("0"));
        Registry::subSaveSetting(section, QStringLiteral("WindowWidth"), QString::number(width));
        Registry::subSaveSetting(section, QStringLiteral("WindowHeight"), QStringLiteral("6000"));
        frmRatIndiv &w = t.open("N2");
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        if (state == QLatin1String("2")) QVERIFY(w.windowState() & Qt::WindowMaximized);
        else if (kept) QCOMPARE(w.width(), Twips::toPixelsX(width));
        else QCOMPARE(w.width(), int(screen.width() * 0.75));
        w.mnuFileClose_Click();
        QCOMPARE(Registry::fcnGetSetting(section, QStringLiteral("WindowState"), QString()), state == QLatin1String("2") ? state : QStringLiteral("0"));
        QV_VERIFY_PROMPTS(p);
    }

    // The intensity boxes share the strip's width, also after the window is resized.
    void intensityBoxesFollowTheWidth() {
        QvTest::Prompts p;
        Ratings t;
        frmRatIndiv &w = t.open("N3");
        w.show();
        for (int width : {700, 1300}) {
            w.resize(width, 700);
            QTRY_COMPARE(w.Intensity[1]->width(), w.vsElIntensityHolder->width() / 2 - Twips::toPixelsX(20));
            QVERIFY(w.vsElIntensityHolder->width() > width / 2);
            QCOMPARE(w.Intensity[2]->width(), w.Intensity[1]->width());
        }
        w.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    void deleteAndRestoreAllEntries() {
        QvTest::Prompts p;
        Ratings t;
        t.f.execRows(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, Data) VALUES (?, 'A1', 'N2', ?)"), {{2, "4"}, {3, "6"}});
        t.f.execRows(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (?, 'A1', 'N2', ?)"), {{2, 0.4}, {3, 0.6}});
        frmRatIndiv &w = t.open("N2");
        QCOMPARE(w.lblNumRat->text(), QStringLiteral("2 of 3"));
        w.lblNext->setText(QStringLiteral("COL"));
        p->expectMessage(Prompt::vbYes, QStringLiteral("Delete all individual judgments for: "));
        w.subDeleteAllIndivEntries();
        QCOMPARE(t.m.model().mWRT, QStringLiteral("N2"));   // stays on the cell whatever the advance
        QVERIFY(t.m.model().IndivData[1].isEmpty() && t.m.model().IndivData[2].isEmpty());
        QCOMPARE(w.lblNumRat->text(), QStringLiteral("0 of 3"));
        QCOMPARE(t.m.flxData->TextMatrix(2, t.column("N2")), QString());
        p->expectMessage(Prompt::vbYes, QStringLiteral("Restore all individual judgments for: "));
        w.subRestoreAllIndivEntries();
        QCOMPARE(t.m.model().IndivData[2], QStringLiteral("6"));
        // Deleted and saved: the participants' rows go.
        p->expectMessage(Prompt::vbYes, QStringLiteral("Delete all"));
        w.subDeleteAllIndivEntries();
        w.mnuFileRefresh();
        QCOMPARE(t.db(QStringLiteral("SELECT COUNT(*) FROM AltsData WHERE AID = 'A1' AND WRT = 'N2'")).toInt(), 0);
        QCOMPARE(t.db(QStringLiteral("SELECT COUNT(*) FROM AltsValues WHERE PID > 1 AND AID = 'A1' AND WRT = 'N2'")).toInt(), 0);
        w.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // Deleting the entries one by one with Delete counts them down to none,
    // whether the entries are weighted by the participants' priorities or not.
    void deletedEntriesCountDownToNone_data() {
        QTest::addColumn<bool>("weighted");
        QTest::newRow("plain") << false;
        QTest::newRow("weighted by participant") << true;
    }
    void deletedEntriesCountDownToNone() {
        QFETCH(bool, weighted);
        QvTest::Prompts p;
        Ratings t;
        t.f.execRows(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, Data) VALUES (?, 'A1', 'N2', ?)"), {{2, "4"}, {3, "6"}});
        t.f.execRows(QStringLiteral("INSERT INTO AltsValues (PID, AID, WRT, AltValue) VALUES (?, 'A1', 'N2', ?)"), {{2, 0.4}, {3, 0.6}});
        frmRatIndiv &w = t.open("N2");
        // As the weighting tool leaves it, every participant weighing a third.
        t.m.model().mbAlreadyPromptedToUseWeightings = true;
        t.m.model().mbWeightByPlayer = weighted;
        w.mActive.weights.assign(4, 0.0f);
        for (int i = 1; i <= 3; ++i) w.mActive.weights[size_t(i)] = 1.0f / 3;
        w.CombineValues(*std::make_unique<double>(), *std::make_unique<double>());
        QCOMPARE(w.lblNumRat->text(), QStringLiteral("2 of 3"));
        const QStringList counts{QStringLiteral("1 of 3"), QStringLiteral("0 of 3")};
        for (int r : {1, 2}) {
            w.ssVotes->setRow(r);
            w.ssVotes->setCol(2);
            int key = Qt::Key_Delete;
            w.ssVotes_KeyDown(key, 0);
            QVERIFY(t.m.model().IndivData[size_t(r)].isEmpty());
            QCOMPARE(w.lblNumRat->text(), counts.at(r - 1));
        }
        w.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    void hideAndShowEntries() {
        QvTest::Prompts p;
        Ratings t;
        frmRatIndiv &w = t.open("N3");
        w.ssVotes->setRow(1);
        w.subSetIndivEntry(QStringLiteral("0.6"));   // as the intensity strip and the keypads record it
        QCOMPARE(t.m.model().IndivData[1], QStringLiteral("0.6"));
        w.tlbRI_ToolClick(QStringLiteral("ID_View_HideRatings"));
        QVERIFY(!ratIndivGlobals().gbShowIndivRatings);
        QCOMPARE(w.tlbRI->Tools(QStringLiteral("ID_View_HideRatings")).Name(), QStringLiteral("&Show Ratings"));
        QCOMPARE(w.ssVotes->TextMatrix(1, 2), QString());
        QCOMPARE(w.ssVotes->Cell(FlexCellProperty::flexcpBackColor, 1, 2).value<QColor>(), QColor(128, 128, 128));
        QCOMPARE(w.ssVotes->Cell(FlexCellProperty::flexcpBackColor, 2, 2).value<QColor>(), QColor(Qt::white));
        QCOMPARE(t.m.model().IndivData[1], QStringLiteral("0.6"));   // saved and read back
        w.tlbRI_ToolClick(QStringLiteral("ID_View_HideRatings"));
        QCOMPARE(w.ssVotes->TextMatrix(1, 2), QStringLiteral("0.6"));
        // A typed rating above 1 is refused while entries are shown.
        w.ssVotes->setRow(2);
        w.subSetIndivEntry(QStringLiteral("1.5"));
        QVERIFY(t.m.model().IndivData[2].isEmpty());
        w.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // The technographer's keypad: "*" and a number choose the page, a key runs its command.
    void technographerPages() {
        QvTest::Prompts p;
        Ratings t;
        StartupSettings::values().gKeypadTechnographer = 20;
        frmRatIndiv &w = t.open("N3");
        t.votesOn(w);
        QCOMPARE(w.statusPanel(7), QStringLiteral("Page  1"));
        t.keys(20, QStringLiteral("3"));   // page 1 key 3: "Right"
        QCOMPARE(t.m.model().mWRT, QStringLiteral("N4"));
        t.keys(20, QStringLiteral("*"));
        QCOMPARE(w.statusPanel(7), QStringLiteral("*"));
        t.keys(20, QStringLiteral("*2"));
        QCOMPARE(StartupSettings::values().gRatFacilitatorPage, qint16(2));
        QCOMPARE(w.statusPanel(7), QStringLiteral("Page 2"));
        p->expectMessage(Prompt::vbOK, QStringLiteral("Can't process "));
        t.keys(20, QStringLiteral("5"));   // "Window Individual" is no command
        t.keys(20, QStringLiteral("*0"));  // no page 0: the page stays
        QCOMPARE(StartupSettings::values().gRatFacilitatorPage, qint16(2));
        t.keys(20, QStringLiteral("7"));   // page 2 key 7: "Next Wave"
        QCOMPARE(t.m.model().mWaveNumber, qint16(2));
        t.keys(20, QStringLiteral("4"));   // page 2 key 4: "Close"
        QVERIFY(!t.m.mfrmRatIndivLoaded);
        QV_VERIFY_PROMPTS(p);
    }

    void facilitatorPagesStoredForm() {
        KeypadCode::FacilitatorTable table = KeypadCode::emptyFacilitatorTable();
        KeypadCode::subSetDefaultCommands(table, KeypadCode::kwRatings);
        table[4][0] = QStringLiteral("Mine|cut");
        table[4][10] = QStringLiteral("Close");
        const QString text = KeypadCode::fcnFacilitatorCommandsText(table);
        QVERIFY(text.startsWith(QStringLiteral(" 1| 0|General\\ 1| 1|Keypad Toggle On/Off\\")));
        QVERIFY(text.contains(QStringLiteral(" 4| 10|Close\\")));
        KeypadCode::FacilitatorTable back = KeypadCode::emptyFacilitatorTable();
        KeypadCode::subParseFacilitatorCommands(text, back);
        QCOMPARE(back[2][0], QStringLiteral("General2"));
        QCOMPARE(back[2][5], QStringLiteral("Window Individual"));
        QCOMPARE(back[4][0], QStringLiteral("Mine"));   // cut at the separator
        QCOMPARE(back[4][10], QStringLiteral("Close"));
        KeypadCode::subSetDefaultCommands(table, KeypadCode::kwPairwise);
        QCOMPARE(table[1][10], QStringLiteral("Show/Hide Facilitator Menus"));
        QCOMPARE(table[3][4], QStringLiteral("PollBoxOptions_Yes/NoOnly"));
        QVERIFY(table[4][0].isEmpty());
    }

    // The main window's commands open the window through the command table.
    void commandsOfTheMainWindow() {
        QvTest::Prompts p;
        Ratings t;
        t.tool("ID_DataAssessIndividual");
        t.m.flxData->setRow(2);
        t.m.flxData->setCol(t.column("N4"));
        t.m.tlbMain_ToolClick(QStringLiteral("ID_DataAssessIndividual"));
        QVERIFY(t.m.mFrmRatIndiv && t.m.mFrmRatIndiv->loaded());
        QCOMPARE(KeypadCode::globals().gKeypadWindowKind, qint16(KeypadCode::kwRatings));
        QCOMPARE(t.m.model().mWRT, QStringLiteral("N4"));
        QCOMPARE(t.m.model().mWaveNumber, qint16(1));
        t.m.mGroup->QvcMoveInDataIndiv(QStringLiteral("DOWN"));
        QCOMPARE(t.m.mGroup->QvcModelCurrentDataIndivAlternative(), 2);
        t.m.mGroup->QvcMoveInDataIndiv(QStringLiteral("top"));   // only the upper-case word
        QCOMPARE(t.m.mGroup->QvcModelCurrentDataIndivAlternative(), 2);
        t.m.mGroup->QvcMoveInDataIndiv(QStringLiteral("TOP"));
        QCOMPARE(t.m.mGroup->QvcModelCurrentDataIndivAlternative(), 1);
        t.m.mGroup->QvcAssessmentDataIndividualsCalculate();
        QVERIFY(!t.m.mfrmRatIndivLoaded);
        QCOMPARE(t.m.mGroup->QvcModelCurrentDataIndivAlternative(), 0);
        QV_VERIFY_PROMPTS(p);
    }

    // The facilitator's pages on the window: a key given a command and saved,
    // cancelled edits kept in memory only, and technographer keys refused meanwhile.
    void facilitatorWindow() {
        QvTest::Prompts p;
        Ratings t;
        frmRatIndiv &w = t.open("N2");
        {
            frmFacilitator f(t.m);
            QVERIFY(t.m.mfrmFacilitatorLoaded);
            QCOMPARE(f.txtTitle->text(), QStringLiteral("General"));
            QCOMPARE(f.lblText[2]->text(), QStringLiteral("Left"));
            QVERIFY(f.cCommands->findText(QStringLiteral(" ")) >= 0);
            f.lblText_Click(4);
            f.cCommands->setCurrentIndex(f.cCommands->findText(QStringLiteral("Next Wave")));
            f.cCommands_Click();
            QCOMPARE(f.lblText[4]->text(), QStringLiteral("Next Wave"));
            f.spinPage->setValue(2);
            QCOMPARE(f.txtTitle->text(), QStringLiteral("General2"));
            QCOMPARE(w.statusPanel(7), QStringLiteral("Page 2"));
            p->expectMessage(Prompt::vbOK, QStringLiteral("Close Facilitator Menu Before executing commands"));
            f.Reply3_FacilitatorKey(QStringLiteral("3"));
            f.cmdOK_Click();
        }
        QVERIFY(!t.m.mfrmFacilitatorLoaded);
        QVERIFY(Registry::fcnGetSetting(QStringLiteral("Ratings"), QStringLiteral("FacilitatorCommands"), QString())
                    .contains(QStringLiteral(" 1| 4|Next Wave\\")));
        QCOMPARE(Registry::fcnGetSetting(QStringLiteral("Ratings"), QStringLiteral("RatFacilitatorPage"), QString()), QStringLiteral("2"));
        {
            // Defaults, then cancelled: memory has them, the settings do not.
            frmFacilitator f(t.m);
            QCOMPARE(f.lblText[4]->text(), QStringLiteral("Close"));   // page 2 is shown again
            f.spinPage->setValue(1);
            QCOMPARE(f.lblText[4]->text(), QStringLiteral("Next Wave"));
            p->expectMessage(Prompt::vbYes, QStringLiteral("Replace current facilitator menus with defaults"));
            f.cmdDefaults_Click();
            QCOMPARE(f.lblText[4]->text(), QStringLiteral("Anonymous toggle"));
            f.cmdCancel_Click();
        }
        QCOMPARE(KeypadCode::facilitatorCommands()[1][4], QStringLiteral("Anonymous toggle"));
        QVERIFY(Registry::fcnGetSetting(QStringLiteral("Ratings"), QStringLiteral("FacilitatorCommands"), QString())
                    .contains(QStringLiteral("Next Wave")));
        {
            // The page shown, printed through the shared print window's job.
            frmFacilitator f(t.m);
            f.mnuFilePrintPreview_Click();
            const auto printed = PageCheck::readAll(frmPrint::shared().vp());
            QCOMPARE(printed.size(), 1);
            QVERIFY2(printed[0].has(QStringLiteral("Facilitator Menu: ") + f.txtTitle->text()), qPrintable(printed[0].all()));
            QCOMPARE(PageCheck::offPaper(printed[0]), QStringList());
            for (int i = 1; i <= 10; ++i) QVERIFY(printed[0].has(QString::number(i)));
            QVERIFY(printed[0].has(QStringLiteral("Command")) && printed[0].has(f.lblText[4]->text()));
            frmPrint::shared().runTool(QStringLiteral("ID_Close"));
            f.cmdCancel_Click();
        }
        w.mnuFileClose_Click();
        QVERIFY(KeypadCode::facilitatorCommands().empty());   // the next use loads the pages again
        QV_VERIFY_PROMPTS(p);
    }

    // The document tool shows the main window's document windows of the
    // cell, formatted, below this window; another cell brings its own; the
    // tool off closes them, and so does closing the window.
    void documentsOfTheCell() {
        QvTest::Prompts p;
        Ratings t;
        t.f.execRows(QStringLiteral("INSERT INTO Documents (NID, InfoDoc) VALUES (?, ?)"),
                     {{"N2", "{\\rtf1 About \\b price\\b0}"}, {"A1", "The tower"}});
        frmRatIndiv &w = t.open("N2");
        w.setGeometry(30, 30, 800, 300);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.tlbRI->Tools(QStringLiteral("ID_picInfoDoc")).setState(1);
        w.tlbRI_ToolClick(QStringLiteral("ID_picInfoDoc"));
        QVERIFY(t.m.model().mShowInfoDocsDuringDataGrid);
        auto keys = [&] {
            QStringList k;
            for (int i = 1; i <= t.m.mDocuments->mcOpenInfoDocs.Count(); ++i)
                k << t.m.mDocuments->mcOpenInfoDocs.KeyAt(i) + QLatin1Char('=') + t.m.mDocuments->mcOpenInfoDocs.Item(i)->Tag;
            k.sort();
            return k;
        };
        QCOMPARE(keys(), (QStringList{"A1=ROW", "N1=WRT", "N2=COL"}));
        frmRTF *price = t.m.mDocuments->mcOpenInfoDocs.Item(QStringLiteral("N2"));
        QCOMPARE(price->rtfData->toPlainText(), QStringLiteral("About price"));
        // In thirds below this window, not below the main window.
        const QRect host = w.frameGeometry();
        // Right below it, moved up by no more than its own frame where that
        // would reach past the screen's bottom.
        const int below = host.y() + host.height(), frame = price->frameGeometry().height() - price->height();
        QVERIFY2(price->y() <= below + 2 && price->y() >= below - frame - 2, qPrintable(QString::number(price->y())));
        QVERIFY(price->screen()->availableGeometry().contains(price->frameGeometry()));
        // A third, moved in as far as its frame would reach past the screen's right edge.
        const int third = host.x() + 2 * (host.width() / 3);
        const int right = price->screen()->availableGeometry().right() + 1 - price->frameGeometry().width();
        QVERIFY2(std::abs(price->x() - std::min(third, right)) <= 2, qPrintable(QString::number(price->x())));
        w.mnuMoveDir_Click(3);   // Quality
        QCOMPARE(keys(), (QStringList{"A1=ROW", "N1=WRT", "N3=COL"}));
        w.tlbRI->Tools(QStringLiteral("ID_picInfoDoc")).setState(0);
        w.tlbRI_ToolClick(QStringLiteral("ID_picInfoDoc"));
        QVERIFY(!t.m.model().mShowInfoDocsDuringDataGrid);
        QCOMPARE(t.m.mDocuments->mcOpenInfoDocs.Count(), 0);
        w.tlbRI->Tools(QStringLiteral("ID_picInfoDoc")).setState(1);
        w.tlbRI_ToolClick(QStringLiteral("ID_picInfoDoc"));
        QCOMPARE(t.m.mDocuments->mcOpenInfoDocs.Count(), 3);
        w.mnuFileClose_Click();
        QCOMPARE(t.m.mDocuments->mcOpenInfoDocs.Count(), 0);
        QV_VERIFY_PROMPTS(p);
    }

    // With a window manager's frames (run under Xvfb and a window manager:
    // offscreen no window has a frame), the documents opened with the window
    // stand right below its frame, never over its bottom edge, whether the
    // window was framed yet when they were placed or not.
    void documentsBelowTheFrame_data() {
        QTest::addColumn<bool>("pastTheRight");   // the window moved so that its right third reaches past the screen
        QTest::newRow("where it opens") << false;
        QTest::newRow("past the right edge") << true;
    }
    void documentsBelowTheFrame() {
        QFETCH(bool, pastTheRight);
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs a window manager's frames (xcb)");
        QvTest::Prompts p;
        Ratings t;
        t.f.execRows(QStringLiteral("INSERT INTO Documents (NID, InfoDoc) VALUES (?, ?)"),
                     {{"N2", "{\\rtf1 About \\b price\\b0}"}, {"A1", "The tower"}});
        t.m.setGeometry(40, 40, 900, 400);
        t.m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.m));
        auto framed = [](const QWidget &x) { return QTest::qWaitFor([&] { return x.frameGeometry() != x.geometry(); }, 5000); };
        if (!framed(t.m)) QSKIP("the window manager gives no frames");
        frmRatIndiv &w = t.open("N2");
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(framed(w));
        if (pastTheRight) {
            const QRect screen = w.screen()->availableGeometry();
            w.move(screen.right() - w.frameGeometry().width() / 2, 60);
            QTRY_COMPARE(w.frameGeometry().topLeft(), QPoint(screen.right() - w.frameGeometry().width() / 2, 60));
        }
        w.tlbRI->Tools(QStringLiteral("ID_picInfoDoc")).setState(1);
        w.tlbRI_ToolClick(QStringLiteral("ID_picInfoDoc"));
        QVERIFY(t.m.mDocuments->mcOpenInfoDocs.Count() == 3);
        for (int i = 1; i <= 3; ++i) QVERIFY(framed(*t.m.mDocuments->mcOpenInfoDocs.Item(i)));
        QTest::qWait(200);
        const QRect avail = w.screen()->availableGeometry();
        QVERIFY2(pastTheRight || avail.contains(w.frameGeometry()),
                 qPrintable(QStringLiteral("the window's frame at %1,%2").arg(w.frameGeometry().x()).arg(w.frameGeometry().y())));
        const int below = w.frameGeometry().bottom() + 1;
        for (int i = 1; i <= 3; ++i) {
            const QRect d = t.m.mDocuments->mcOpenInfoDocs.Item(i)->frameGeometry();
            QVERIFY2(d.top() == below && avail.contains(d),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5, the window's frame ends above %6")
                                    .arg(t.m.mDocuments->mcOpenInfoDocs.KeyAt(i)).arg(d.x()).arg(d.y()).arg(d.width()).arg(d.height()).arg(below)));
        }
        w.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // A typed text that names no rating is refused where the cell is left
    // (Shift+Tab, Tab, Return): the text is dropped, the cursor stays on the
    // ratings column and the window settles. Run in a child of this test,
    // which ends itself once it has handled more queued calls than a settled
    // window makes, so a refusal that comes back without end fails the row
    // rather than the whole run.
    void refusedRatingSettles_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }
    void refusedRatingSettles() {
        QFETCH(int, key);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_REFUSED_RATING_KEY"), QString::number(key));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childTypesARefusedRating")});
        QVERIFY(child.waitForFinished(120000));
        const QByteArray out = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, out.constData());
        QVERIFY2(out.contains("::childTypesARefusedRating()") && !out.contains("FAIL!") && out.contains("PASS   : "), out.constData());
    }
    void childTypesARefusedRating() {
        const int key = qEnvironmentVariableIntValue("QV_REFUSED_RATING_KEY");
        if (key == 0) QSKIP("runs only as the child of refusedRatingSettles");
        QvTest::Prompts p;
        Ratings t;
        frmRatIndiv &w = t.open("N3");   // Quality: ratings
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.ssVotes->TextMatrix(0, 2), QStringLiteral("RATINGS"));
        w.ssVotes->setRow(1);
        w.ssVotes->setCol(2);
        w.ssVotes->setFocus();
        QTest::keyClick(w.ssVotes, Qt::Key_X);
        QVERIFY(w.ssVotes->IsEditing());
        auto *editor = w.ssVotes->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("x"));
        {
            QueuedCallBound bound(200);
            const Qt::KeyboardModifiers mods = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
            QTest::keyClick(editor, Qt::Key(key), mods);
            // A settled window has nothing left to post after a few rounds.
            for (int i = 0; i < 300; ++i) QCoreApplication::processEvents();
        }
        QVERIFY(!w.ssVotes->IsEditing());
        QCOMPARE(w.ssVotes->Row(), 1);
        QCOMPARE(w.ssVotes->Col(), 2);
        QCOMPARE(w.ssVotes->TextMatrix(1, 2), QString());
        QVERIFY(t.m.model().IndivData[1].isEmpty());
        w.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }

    // Every way the window writes the combined mean (a vote, the weighting
    // tool, its close) writes it into its own cell, whichever cell of the
    // data grid is current, and the combined participant's value saved is
    // the whole mean of the participants' saved values of that cell, not the
    // rounded text the grid shows. The cell clicked keeps what it held.
    void combinedMeanGoesToTheWindowsOwnCell_data() {
        QTest::addColumn<QString>("after");
        QTest::newRow("close") << "close";
        QTest::newRow("weighting") << "weighting";
        QTest::newRow("typed vote") << "typed vote";
        // While the window is open the main window works for the combined
        // participant: picking the facilitator is refused.
        QTest::newRow("facilitator picked, close") << "facilitator";
        // The window's Save, the window left open.
        QTest::newRow("the window's File > Save") << "ID_FileSave";
        QTest::newRow("the window's Save tool") << "ID_picSave";
    }
    void combinedMeanGoesToTheWindowsOwnCell() {
        QFETCH(QString, after);
        QvTest::Prompts p;
        SampleRatings t;
        t.open(p, after);
        QV_VERIFY_PROMPTS(p);
        frmRatIndiv *w = t.win();
        QVERIFY(w && w->loaded());
        QCOMPARE(t.model.mPID, 1.0f);
        QVERIFY2(widgetOf(&t.window)->windowTitle().endsWith(QStringLiteral("Combined")), qPrintable(widgetOf(&t.window)->windowTitle()));
        QCOMPARE(t.model.mAID, QStringLiteral("A2"));
        const QVariant riversideBefore = t.db1("A2");
        // The facilitator's own data and values of the objective.
        auto facilitatorRows = [](db::Connection &cn) {
            QStringList rows, names;
            cn.forEachRow(QStringLiteral("SELECT d.AID, d.Data, v.AltValue FROM AltsData d LEFT JOIN AltsValues v ON v.PID = d.PID "
                                         "AND v.AID = d.AID AND v.WRT = d.WRT WHERE d.PID = 0 AND d.WRT = 'N6' ORDER BY d.AID"),
                          {}, names, [&](QVariant *r) {
                              rows << r[0].toString() + QLatin1Char(' ') + r[1].toString() + QLatin1Char(' ') +
                                          QString::number(r[2].toDouble(), 'g', 10);
                          });
            return rows;
        };
        QStringList facilitatorBefore;
        {
            db::Connection before(db::Connection::fileConnectionString(t.path));
            before.Open();
            facilitatorBefore = facilitatorRows(before);
            before.Close();
        }
        QCOMPARE(facilitatorBefore.size(), 5);
        StartupSettings::values().gKeypadComPort = 1;
        w->subKeypadsOnOff();
        // Riverside park: Dana (keypad 2) and Sam (keypad 3).
        t.keys(2, QStringLiteral("3"));
        t.keys(3, QStringLiteral("1"));
        // Airport business center: Dana and Sam again.
        w->mnuMoveDir_Click(1);
        QCOMPARE(t.model.mAID, QStringLiteral("A3"));
        t.keys(2, QStringLiteral("2"));
        t.keys(3, QStringLiteral("3"));
        // The user makes Riverside park's cell current in the data grid.
        t.clickData("A2", "N6");
        if (after == QLatin1String("weighting")) {
            w->tlbRI->Tools(QStringLiteral("ID_picWeightingon/off")).setState(1);
            w->tlbRI_ToolClick(QStringLiteral("ID_picWeightingon/off"));
        } else if (after == QLatin1String("typed vote")) {
            w->ssVotes->setRow(1);
            w->ssVotes->setCol(2);
            w->ssVotes->EditCell();
            w->ssVotes->setEditText(QStringLiteral("I4"));
            w->ssVotes->FinishEditing(true);
        } else if (after == QLatin1String("facilitator")) {
            ToolCombo combo = WindowParts::tlbMain(t.window)->Tools(QStringLiteral("ID_cmbPerson")).ComboBox();
            p->expectMessage(Prompt::vbOK, QStringLiteral("Close the group window"));
            WindowCalls::tlbMain_ComboDropDown(t.window, QStringLiteral("ID_cmbPerson"));
            combo.setText(QStringLiteral("Facilitator"));
            WindowCalls::tlbMain_ComboCloseUp(t.window, QStringLiteral("ID_cmbPerson"));
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(t.model.mPID, 1.0f);
            QCOMPARE(combo.Text(), QStringLiteral("Combined"));
            QVERIFY(w->loaded());
        }
        QCOMPARE(t.grid()->TextMatrix(t.rowOf("A2"), t.colOf("N6")).isEmpty(), false);
        const QString activeQuery = t.model.mPeopleActive;
        if (after.startsWith(QLatin1String("ID_"))) {
            w->tlbRI_ToolClick(after);
            QVERIFY(!t.model.mEditsNotInWorkingCopy);
            w->mnuFileClose_Click();
            QV_VERIFY_PROMPTS(p);
        } else {
            w->mnuFileClose_Click();
            QVERIFY(QvTest::saveModel(t.window));
        }
        t.model.mAdoCn->Close();

        db::Connection cn(db::Connection::fileConnectionString(t.path));
        cn.Open();
        auto value = [&](const QVariant &pid, const char *aid) {
            return cn.Scalar(QStringLiteral("SELECT AltValue FROM AltsValues WHERE PID = ? AND AID = ? AND WRT = 'N6'"),
                             {pid, QString::fromLatin1(aid)});
        };
        // The whole mean of the active participants' saved values of a cell, by hand.
        QList<int> active;
        {
            db::Recordset rs;
            rs.Open(QStringLiteral("SELECT PID FROM (") + activeQuery + QStringLiteral(") WHERE PID <> 1"), cn);
            for (; !rs.eof(); rs.MoveNext()) active << rs.value(QStringLiteral("PID")).toInt();
            rs.Close();
        }
        QVERIFY(active.contains(2) && active.contains(3));
        auto mean = [&](const char *aid) {
            double sum = 0;
            int n = 0;
            for (int pid : active) {
                const QVariant v = value(pid, aid);
                if (v.isNull()) continue;
                sum += v.toDouble();
                ++n;
            }
            return n ? sum / n : -1.0;
        };
        QCOMPARE(facilitatorRows(cn), facilitatorBefore);
        QVERIFY(!value(2, "A3").isNull() && !value(3, "A3").isNull());
        const double airport = mean("A3");
        QVERIFY2(std::abs(value(1, "A3").toDouble() - airport) < 1e-9,
                 qPrintable(QStringLiteral("%1 saved, %2 by hand").arg(value(1, "A3").toDouble(), 0, 'g', 12).arg(airport, 0, 'g', 12)));
        // Riverside park holds its own mean, never Airport's.
        const double riverside = mean("A2");
        QVERIFY2(std::abs(value(1, "A2").toDouble() - riverside) < 1e-9,
                 qPrintable(QStringLiteral("%1 saved, %2 by hand (before %3)")
                                .arg(value(1, "A2").toDouble(), 0, 'g', 12)
                                .arg(riverside, 0, 'g', 12)
                                .arg(riversideBefore.toString())));
        // Each participant's priorities under the objective are his values'
        // shares: the voters' values those of the intensities they chose,
        // the combined participant's those it holds (the means checked above).
        for (int pid : QList<int>{2, 3, 1}) {
            const QString off = ratingsPrioritiesDisagree(cn, pid);
            QVERIFY2(off.isEmpty(), qPrintable(off));
        }
        cn.Close();
    }

    // The window opened as a host opens it, for the participant the main
    // window shows, who is one of the voters: once the cell is stored his
    // records of the objective in the main window are those stored, so the
    // save writes his priorities from his new ratings, not those of his old.
    void shownVoterGetsThePrioritiesOfHisRatings_data() {
        QTest::addColumn<QString>("after");
        QTest::newRow("close, then the main save") << "close";
        QTest::newRow("the window's Save tool") << "ID_picSave";
        QTest::newRow("the window's File > Save") << "ID_FileSave";
    }
    void shownVoterGetsThePrioritiesOfHisRatings() {
        QFETCH(QString, after);
        QvTest::Prompts p;
        SampleRatings t;
        t.open(p, QStringLiteral("voter-") + after, QStringLiteral("Dana Reyes"));
        QV_VERIFY_PROMPTS(p);
        frmRatIndiv *w = t.win();
        QVERIFY(w && w->loaded());
        QCOMPARE(t.model.mPID, 2.0f);
        QCOMPARE(t.model.mAID, QStringLiteral("A2"));
        StartupSettings::values().gKeypadComPort = 1;
        w->subKeypadsOnOff();
        // Riverside park, then Airport business center: Dana (keypad 2) and Sam (keypad 3).
        t.keys(2, QStringLiteral("3"));
        t.keys(3, QStringLiteral("1"));
        w->mnuMoveDir_Click(1);
        QCOMPARE(t.model.mAID, QStringLiteral("A3"));
        t.keys(2, QStringLiteral("2"));
        t.keys(3, QStringLiteral("3"));
        if (after.startsWith(QLatin1String("ID_"))) {
            w->tlbRI_ToolClick(after);
            QVERIFY(!t.model.mEditsNotInWorkingCopy);
        }
        w->mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(t.model.mPID, 2.0f);
        // Dana's records of the objective in the main window against her rows.
        for (const char *aid : {"A1", "A2", "A3", "A4", "A5"}) {
            const QString a = QString::fromLatin1(aid);
            const QVariantList key{a};
            auto stored = [&](const char *sql) { return t.model.mAdoCn->Scalar(QString::fromLatin1(sql), key); };
            const AltData *d = t.model.mcAltsData.Find(a + QStringLiteral("N6"));
            const AltValue *v = t.model.mcAltsValues.Find(a + QStringLiteral("N6"));
            const AltPrty *lp = t.model.mcAltsPrty.Find(a + QStringLiteral("N6"));
            QVERIFY2(d && v && lp, aid);
            QCOMPARE(d->Data, stored("SELECT Data FROM AltsData WHERE PID = 2 AND AID = ? AND WRT = 'N6'").toString());
            QVERIFY2(near(v->Value, stored("SELECT AltValue FROM AltsValues WHERE PID = 2 AND AID = ? AND WRT = 'N6'").toDouble()), aid);
            QVERIFY2(near(lp->Lpriority, stored("SELECT Lpriority FROM AltsPrty WHERE PID = 2 AND AID = ? AND WRT = 'N6'").toDouble()),
                     qPrintable(a + QStringLiteral(" shown %1").arg(lp->Lpriority)));
            // The data grid shows her rating, not the group's mean.
            const QString name = t.model.mAdoCn->Scalar(QStringLiteral("SELECT IntensityName FROM Intensities WHERE IID = ?"), {d->Data}).toString();
            QCOMPARE(t.grid()->TextMatrix(t.rowOf(aid), t.colOf("N6")), name);
        }
        if (!after.startsWith(QLatin1String("ID_"))) QVERIFY(QvTest::saveModel(t.window));
        else if (t.model.mEditsNotInWorkingCopy) QVERIFY(QvTest::saveModel(t.window));
        QV_VERIFY_PROMPTS(p);
        t.model.mAdoCn->Close();
        db::Connection cn(db::Connection::fileConnectionString(t.path));
        cn.Open();
        QCOMPARE(cn.Scalar(QStringLiteral("SELECT Data FROM AltsData WHERE PID = 2 AND AID = 'A2' AND WRT = 'N6'")).toString().isEmpty(), false);
        QVERIFY(cn.Scalar(QStringLiteral("SELECT Data FROM AltsData WHERE PID = 2 AND AID = 'A2' AND WRT = 'N6'")).toString() != QStringLiteral("I2"));
        for (int pid : QList<int>{2, 3, 1}) {
            const QString off = ratingsPrioritiesDisagree(cn, pid);
            QVERIFY2(off.isEmpty(), qPrintable(off));
        }
        cn.Close();
    }

    void weightingTool() {
        QvTest::Prompts p;
        Ratings t;
        t.f.exec(QStringLiteral("UPDATE People SET Weight = CASE PID WHEN 2 THEN '3' WHEN 3 THEN '1' ELSE '0' END"));
        p->expectMessage(Prompt::vbNo, QStringLiteral("Weight judgments by participant priorities?"));
        frmRatIndiv &w = t.open("N2");
        t.type(w, 1, QStringLiteral("10"));
        t.type(w, 2, QStringLiteral("0"));
        QCOMPARE(t.m.flxData->TextMatrix(2, t.column("N2")), QStringLiteral(".5"));
        w.tlbRI->Tools(QStringLiteral("ID_picWeightingon/off")).setState(1);
        w.tlbRI_ToolClick(QStringLiteral("ID_picWeightingon/off"));
        QCOMPARE(w.tlbRI->Tools(QStringLiteral("ID_AssessmentWeightingon/off")).State(), 1);
        QVERIFY(t.m.model().mbWeightByPlayer);
        QCOMPARE(t.m.flxData->TextMatrix(2, t.column("N2")), Conv::Format(0.75, t.m.model().mFmtStr));
        w.mnuFileClose_Click();
        QV_VERIFY_PROMPTS(p);
    }
};

QV_TEST_MAIN(tst_RatIndiv)

} // namespace tests_ratindiv
#include "tst_ratindiv.moc"
