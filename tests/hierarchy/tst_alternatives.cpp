// The model's global and active alternatives on a real main window: adding
// with the duplicate question, renaming from the list and through the
// automation entry, names too long for the model's column, taking
// alternatives out of the active set with their revert copy, the commands of
// the alternatives list and its ideal-alternative rule, saved and read back.
#include "SampleWindow.h"
#include "model/EngineScratch.h"
#include "TreeFixture.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/AltsList.h"
#include "platform/twips.h"
#include "structuring/StructuringPanes.h"

#include "common/LongInputBox.h"
#include "model/ModelContext.h"
#include "platform/db/Connection.h"
#include "hierarchy/HierarchyCommands.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include "hierarchy/ModelNodes.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_alternatives {

namespace {

// Goal with two covering objectives C1 (judged pairwise) and C2 (a data
// formula); the first of the alternatives Alpha (A1), Beta (A2) and Gamma (A3)
// as many as asked.
void model(TreeFixture &f, int alternatives = 0) {
    f.node(QString(), "N1", "Goal", 1, true);
    f.node("N1", "N2", "C1", 0.5, true);
    f.node("N1", "N3", "C2", 0.5, true);
    f.formula("N3", "1");
    f.m.model().mFacilitator = true;
    f.m.model().mNextAltID = 1;
    const char *const names[] = {"Alpha", "Beta", "Gamma"};
    for (int i = 0; i < alternatives; ++i) f.alt(QStringLiteral("A%1").arg(i + 1), QString::fromLatin1(names[i]));
}

// The long input box answers text (or is cancelled) and records its help topic.
void longAnswer(QvTest::Prompts &p, const QString &text, int *help = nullptr) {
    p->expectDialog(QStringLiteral("frmLongInputBox"), true, [text, help](QDialog &d) {
        if (help) *help = frmLongInputBox::HelpContextID();
        static_cast<frmLongInputBox &>(d).Text1->setText(text);
    });
}
void longCancel(QvTest::Prompts &p) { p->expectDialog(QStringLiteral("frmLongInputBox"), false); }

QStringList listed(frmMain &m) {
    QStringList out;
    for (int r = 0; r < m.flxAlts->Rows(); ++r) out << m.flxAlts->TextMatrix(r, 0);
    return out;
}

// The sample model opened for the facilitator in a window of its own.
struct SampleWindow : QvTest::SampleModelWindow {
    void open(const QString &folder) { openSample(folder); }
};

} // namespace

class tst_Alternatives : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addNumbersAndAsksAboutDuplicates() {
        TreeFixture f;
        model(f);
        QString name = "Alpha", aid;
        f.m.model().changes().setUnsavedByHand(false);
        f.m.hierarchyCommands().subAddAltGlobalAndMakeActive(name, aid, false, true);
        QCOMPARE(aid, QString("A1"));
        QVERIFY(f.m.model().mEditsNotInWorkingCopy);
        name = "Beta";
        f.m.hierarchyCommands().subAddAltGlobalDontMakeActive(name, aid, false, false);
        QCOMPARE(aid, QString("A2"));
        QCOMPARE(QvTest::activeAlternatives(f.m), QStringList{"A1"});
        QCOMPARE(listed(f.m), QStringList{"Alpha"});

        // Case and outer blanks do not make a name new: Yes adds it anyway.
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbYes, "A global alternative named  alpha  is already defined. Proceed anyway?");
            name = " alpha ";
            f.m.hierarchyCommands().subAddAltGlobalAndMakeActive(name, aid, false, false);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(aid, QString("A3"));
            QCOMPARE(f.m.model().mcAltsGlobal.Item("A3").AltName, QString(" alpha "));   // kept as entered
            QCOMPARE(listed(f.m), (QStringList{"Alpha", "alpha"}));
        }
        // No asks again; another duplicate asks again; an empty answer adds nothing.
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbNo, "named Beta is already");
            p->expectInput("BETA", "Alternative name");
            p->expectMessage(Prompt::vbNo, "named BETA is already");
            p->expectInput(QString(), "Alternative name");
            name = "Beta";
            aid = "unchanged";
            f.m.hierarchyCommands().subAddAltGlobalAndMakeActive(name, aid, false, false);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(aid, QString("unchanged"));
            QVERIFY(name.isEmpty());
            QCOMPARE(f.m.model().mcAltsGlobal.Count(), 3);
            QCOMPARE(f.m.model().mNextAltID, 4);
        }
        // A quiet add never asks; the counter never gives a number twice.
        name = "Beta";
        f.m.hierarchyCommands().subAddAltGlobalAndMakeActive(name, aid, true, false);
        QCOMPARE(aid, QString("A4"));
        f.m.model().store().mcAltsGlobal.Remove("A4");
        f.m.model().store().mcAltsActive.Remove(f.m.model().store().mcAltsActive.Count());
        name = "Gamma";
        f.m.hierarchyCommands().subAddAltGlobalAndMakeActive(name, aid, true, false);
        QCOMPARE(aid, QString("A5"));
        // A key already in use is an error; nothing is added, the counter stays.
        f.alt("A6", "Taken");
        name = "Delta";
        QVERIFY_THROWS_EXCEPTION(QvError, f.m.hierarchyCommands().subAddAltGlobalAndMakeActive(name, aid, true, false));
        QCOMPARE(f.m.model().mNextAltID, 6);
        QCOMPARE(f.m.model().mcAltsActive.Count(), 4);   // A1, A3, A5 and A6
    }

    void namesLongerThanTheColumnAreRefused() {
        TreeFixture f;
        model(f);
        QCOMPARE(f.m.model().mAltNameFieldSize, qint16(255));
        const QString tooLong(256, QLatin1Char('n'));
        QString name = tooLong, aid;
        QVERIFY_THROWS_EXCEPTION(QvError, f.m.hierarchyCommands().subAddAltGlobalAndMakeActive(name, aid, true, false));
        QCOMPARE(f.m.model().mcAltsGlobal.Count(), 0);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "at most 255 characters; this one has 256");
            p->expectInput("Short", "Alternative name");
            name = tooLong;
            f.m.hierarchyCommands().subAddAltGlobalAndMakeActive(name, aid, false, false);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(f.m.model().mcAltsGlobal.Item(aid).AltName, QString("Short"));
        }
        {
            QvTest::Prompts p;
            longAnswer(p, tooLong);
            p->expectMessage(Prompt::vbOK, "at most 255 characters");
            longAnswer(p, "Shorter");
            f.m.flxAlts->setRow(0);
            f.m.hierarchyCommands().mnuEditAltName_Click(QString());
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(f.m.model().mcAltsGlobal.Item(aid).AltName, QString("Shorter"));
        }
        QVERIFY_THROWS_EXCEPTION(QvError, f.m.hierarchyCommands().QVCSetAlternativeText(aid, tooLong));
        QCOMPARE(f.m.model().mcAltsGlobal.Item(aid).AltName, QString("Shorter"));
    }

    void renameFromTheList() {
        TreeFixture f;
        model(f, 2);
        f.m.altsList().subSetAltFlxText();
        f.m.flxAlts->setRow(1);
        // The exact name test: another case is no duplicate.
        {
            QvTest::Prompts p;
            int help = 0;
            longAnswer(p, "ALPHA", &help);
            f.m.hierarchyCommands().mnuEditAltName_Click(QString());
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(help, 891);
            QCOMPARE(f.m.model().mcAltsGlobal.Item("A2").AltName, QString("ALPHA"));
            QCOMPARE(f.m.flxAlts->TextMatrix(1, 0), QString("ALPHA"));
        }
        // An exact duplicate asks; No asks for the name again.
        {
            QvTest::Prompts p;
            longAnswer(p, "Alpha");
            p->expectMessage(Prompt::vbNo, "A global alternative named Alpha is already defined. Rename anyway?");
            longAnswer(p, " Gamma ");
            f.m.hierarchyCommands().mnuEditAltName_Click(QString());
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(f.m.model().mcAltsGlobal.Item("A2").AltName, QString(" Gamma "));
            QCOMPARE(f.m.flxAlts->TextMatrix(1, 0), QString("Gamma"));
        }
        // The same name asks nothing and, as a cancel, leaves the model saved.
        {
            QvTest::Prompts p;
            longAnswer(p, " Gamma ");
            longCancel(p);
            f.m.hierarchyCommands().mnuEditAltName_Click(QString());
            f.m.model().changes().setUnsavedByHand(false);
            f.m.hierarchyCommands().mnuEditAltName_Click(QString());
            QV_VERIFY_PROMPTS(p);
            QVERIFY(!f.m.model().mEditsNotInWorkingCopy);
        }
        // Without a current row.
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "Select an alternative first.");
        f.m.flxAlts->setRows(0);
        QCOMPARE(f.m.flxAlts->Row(), -1);
        f.m.hierarchyCommands().mnuEditAltName_Click(QString());
        QV_VERIFY_PROMPTS(p);
    }

    // A name over several lines is shown whole: its row is as tall as its lines.
    void namesOverSeveralLinesAreShownWhole() {
        TreeFixture f;
        model(f);
        f.alt("A1", "Downtown\ntower");
        f.alt("A2", "Suburb");
        f.m.altsList().subSetAltFlxText();
        FlexGrid &g = *f.m.flxAlts;
        QCOMPARE(g.TextMatrix(0, 0), QString("Downtown\ntower"));
        const int lines = int(std::lround(Twips::fromPixelsY(2 * g.fontMetrics().height())));
        QVERIFY2(g.RowHeight(0) >= lines, qPrintable(QString("%1 < %2").arg(g.RowHeight(0)).arg(lines)));
        QVERIFY(g.RowHeight(1) < lines);
    }

    void idealAlternativeHiddenFromTheList() {
        TreeFixture f;
        model(f);
        f.alt("A0", "IDEAL");
        f.alt("A1", "Alpha");
        f.alt("A2", "Beta");
        f.m.model().mHideIdealAlternative = true;
        f.m.model().mNextAltID = 3;
        f.m.altsList().subSetAltFlxText();
        QCOMPARE(listed(f.m).mid(0, 2), (QStringList{"Alpha", "Beta"}));
        // A new active alternative shows after the last listed one.
        QString name = "Gamma", aid;
        f.m.hierarchyCommands().subAddAltGlobalAndMakeActive(name, aid, true, false);
        QCOMPARE(f.m.flxAlts->TextMatrix(2, 0), QString("Gamma"));
        // Row 0 is the alternative at position 2.
        QvTest::Prompts p;
        longAnswer(p, "First");
        f.m.flxAlts->setRow(0);
        f.m.hierarchyCommands().mnuEditAltName_Click(QString());
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.model().mcAltsGlobal.Item("A1").AltName, QString("First"));
        QCOMPARE(f.m.model().mcAltsGlobal.Item("A0").AltName, QString("IDEAL"));
        // The pros/cons number of a row is the alternative the row shows: the hidden ideal takes none.
        f.m.flxAlts->setFocus();
        f.m.altsList().flxAlts_EnterCell();
        QCOMPARE(StructuringPanes::of(f.m.model())->gCurrentAltNum, 1);
        f.m.flxAlts->setRow(1);
        f.m.altsList().flxAlts_EnterCell();
        QCOMPARE(StructuringPanes::of(f.m.model())->gCurrentAltNum, 2);
        // Removing list row 1 (position 3) takes out its row.
        f.m.hierarchyCommands().subActiveAlternativeDelete("A2");
        QCOMPARE(QvTest::activeAlternatives(f.m), (QStringList{"A0", "A1", "A3"}));
        QCOMPARE(f.m.flxAlts->TextMatrix(1, 0), QString("Gamma"));
    }

    void renameFromTheDataGrid() {
        TreeFixture f;
        model(f, 2);
        f.m.altsList().subSetAltFlxText();
        FlexGrid grid(&f.m);
        f.m.flxData = &grid;
        // Rows 0 and 1 are headings, then one row per global alternative.
        grid.setRows(4);
        grid.setCols(f.m.model().mposAlts + 1);
        grid.setTextMatrix(2, 0, "A1");
        grid.setTextMatrix(3, 0, "A2");
        grid.setTextMatrix(2, f.m.model().mposAlts, "Alpha");
        grid.setTextMatrix(3, f.m.model().mposAlts, "Beta");
        {
            // A heading row moves to the first alternative.
            QvTest::Prompts p;
            int help = 0;
            longAnswer(p, "First", &help);
            grid.setRow(1);
            f.m.tlbMain_ToolClick(QStringLiteral("ID_DataEditAlternative"));
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(help, 850);
        }
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(f.m.model().mcAltsGlobal.Item("A1").AltName, QString("First"));
        QCOMPARE(grid.TextMatrix(2, f.m.model().mposAlts), QString("First"));
        QCOMPARE(f.m.flxAlts->TextMatrix(0, 0), QString("First"));   // the list is refilled
        f.m.flxData = nullptr;
    }

    void automationRename() {
        TreeFixture f;
        model(f, 1);
        f.m.altsList().subSetAltFlxText();
        f.m.model().changes().setUnsavedByHand(false);
        QVERIFY_THROWS_EXCEPTION(QvError, f.m.hierarchyCommands().QVCSetAlternativeText("A9", "x"));
        QVERIFY(!f.m.model().mEditsNotInWorkingCopy);   // a rename refused changes nothing
        f.m.hierarchyCommands().QVCSetAlternativeText("A1", "  Alpha  ");   // no trimming, no question
        QVERIFY(f.m.model().mEditsNotInWorkingCopy);
        QCOMPARE(f.m.model().mcAltsGlobal.Item("A1").AltName, QString("  Alpha  "));
        QCOMPARE(f.m.flxAlts->TextMatrix(0, 0), QString("Alpha"));
    }

    void removalRecalculatesThePairwiseObjectives() {
        TreeFixture f;
        model(f, 3);
        f.m.model().store().mcAltsActive.Add("A3");   // twice
        for (const char *wrt : {"N2", "N3"})
            for (const char *a : {"A1", "A2", "A3"}) f.prty(a, wrt, 1.0 / 3);
        f.m.model().store().mcJudgments.Add(QvTest::judgmentRecord("N2", "A1", "A2", 3), "N2A1A2");
        f.m.hierarchyCommands().subActiveAlternativeDelete("A3");
        QCOMPARE(QvTest::activeAlternatives(f.m), (QStringList{"A1", "A2"}));
        QCOMPARE(f.m.model().mcAltsGlobal.Count(), 3);   // still a global alternative
        QVERIFY(qAbs(f.m.model().mcAltsPrty.Item("A1N2").Lpriority - 0.75) < 1e-6);
        QVERIFY(qAbs(f.m.model().mcAltsPrty.Item("A1N3").Lpriority - 1.0 / 3) < 1e-9);   // a data formula is left alone
        f.m.hierarchyCommands().subActiveAlternativeDelete("A9");   // not active: nothing removed
        QCOMPARE(f.m.model().mcAltsActive.Count(), 2);
    }

    void childrenAreAlternatives() {
        TreeFixture f;
        model(f);
        f.node("N3", "N4", "C21", 1, true);
        f.node("N4", "N5", "C211", 1, true);
        QVERIFY(f.m.hierarchyCommands().AnyChildrenAreAlternatives(f.tn("N1")));    // no alternatives: C1 is a leaf child
        QVERIFY(!f.m.hierarchyCommands().AnyChildrenAreAlternatives(f.tn("N3")));   // every child has children
        QVERIFY(f.m.hierarchyCommands().AnyChildrenAreAlternatives(f.tn("N5")));
        f.alt("A1", "Alpha");
        QVERIFY(!f.m.hierarchyCommands().AnyChildrenAreAlternatives(f.tn("N1")));
        QVERIFY(f.m.hierarchyCommands().AnyChildrenAreAlternatives(f.tn("N2")));
    }

    void listKeysAndCommandFamily() {
        TreeFixture f;
        model(f, 2);
        f.m.altsList().subSetAltFlxText();
        f.m.flxAlts->setRow(0);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "Cannot inactivate when there are only two active alternatives");
            QTest::keyClick(f.m.flxAlts, Qt::Key_Delete);
            longCancel(p);
            QTest::keyClick(f.m.flxAlts, Qt::Key_F2);
            longCancel(p);
            f.m.tlbMain_ToolClick(QStringLiteral("ID_EditalternativeX_3"));
            QV_VERIFY_PROMPTS(p);
        }
        f.m.hierarchyCommands().mnuEditAlternativeX_Click(5);   // nothing, no prompt
        // The switch between the alternatives and the children.
        f.m.hierarchyCommands().mnuEditAlternativeX_Click(6);
        QCOMPARE(f.m.model().mShowAlternativesOrChildren, 2);
        f.m.hierarchyCommands().mnuEditAlternativeX_Click(6);
        QCOMPARE(f.m.model().mShowAlternativesOrChildren, 1);
    }

    void listMouse() {
        TreeFixture f;
        model(f, 2);
        f.m.altsList().subSetAltFlxText();
        f.m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.m));
        Tool info = f.tool("ID_Editinformation");
        const QPoint row1 = f.m.flxAlts->CellRect(1, 0).center();
        // While the hourglass shows nothing happens.
        f.m.flxAlts->setRow(0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QTest::mousePress(f.m.flxAlts->viewport(), Qt::RightButton, {}, row1);
        QApplication::restoreOverrideCursor();
        QTest::mouseRelease(f.m.flxAlts->viewport(), Qt::RightButton, {}, row1);
        QCOMPARE(f.m.flxAlts->Row(), 0);
        // A participant's right click only moves to the row.
        f.m.model().mFacilitator = false;
        QTest::mouseClick(f.m.flxAlts->viewport(), Qt::RightButton, {}, row1);
        QCOMPARE(f.m.flxAlts->Row(), 1);
        // The facilitator's opens the alternative menu, with the information entry while it is open.
        f.m.model().mFacilitator = true;
        f.m.flxAlts->setRow(0);
        bool sawMenu = false, flagged = false, infoShown = false;
        QTimer::singleShot(50, &f.m, [&] {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                sawMenu = true;
                flagged = f.m.altsList().mAltsPopupOpen;
                infoShown = info.Visible();
                popup->close();
            }
        });
        QTest::mouseClick(f.m.flxAlts->viewport(), Qt::RightButton, {}, row1);
        QVERIFY(sawMenu && flagged && infoShown);
        QVERIFY(!f.m.altsList().mAltsPopupOpen);
        QVERIFY(!info.Visible() && !info.Enabled());
        QCOMPARE(f.m.flxAlts->Row(), 1);
    }

    void insertMarksTheCoveringObjectives() {
        TreeFixture f;
        model(f);
        f.m.model().store().mcNodeinfo.Item("N2").Assessed = false;
        {
            QvTest::Prompts p;
            longAnswer(p, "Alpha");
            f.m.hierarchyCommands().mnuEditInsertAlt_Click();
            QV_VERIFY_PROMPTS(p);
        }
        // One alternative needs no judgment: priority 1 under every covering objective.
        for (const char *c : {"N2", "N3"}) {
            QVERIFY(f.m.model().mcNodeinfo.Item(c).Assessed && f.m.model().mcNodeinfo.Item(c).Changed);
            QCOMPARE(f.m.model().mcAltsPrty.Item(QStringLiteral("A1") + c).Lpriority, 1.0);
        }
        {
            QvTest::Prompts p;
            longAnswer(p, QString());   // an empty name adds nothing
            longCancel(p);
            longAnswer(p, "Beta");
            f.m.hierarchyCommands().mnuEditInsertAlt_Click();
            f.m.hierarchyCommands().mnuEditInsertAlt_Click();
            f.m.hierarchyCommands().mnuEditInsertAlt_Click();
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(QvTest::activeAlternatives(f.m), (QStringList{"A1", "A2"}));
        QVERIFY(!f.m.model().mcNodeinfo.Item("N2").Assessed);
        // A participant inserts nothing.
        f.m.model().mFacilitator = false;
        f.m.hierarchyCommands().mnuEditInsertAlt_Click();
        QCOMPARE(f.m.model().mcAltsGlobal.Count(), 2);
    }

    void inactivateAll() {
        TreeFixture f;
        model(f, 2);
        f.m.altsList().subSetAltFlxText();
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbCancel, "OK to inactivate all Alternatives?");
            f.m.hierarchyCommands().mnuEditAlternativeX_Click(4);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(f.m.model().mcAltsActive.Count(), 2);
        }
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "OK to inactivate all Alternatives?");
        f.m.model().changes().setUnsavedByHand(false);
        f.m.hierarchyCommands().mnuEditAlternativeX_Click(4);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.m.model().mcAltsActive.Count(), 0);
        QCOMPARE(f.m.model().mcAltsGlobal.Count(), 2);
        QCOMPARE(f.m.flxAlts->Rows(), 0);
        QVERIFY(f.m.model().mEditsNotInWorkingCopy);
        f.m.hierarchyCommands().mnuEditAlternativeX_Click(4);   // an empty list: nothing asked
    }

    void extractedPriorities_data() {
        QTest::addColumn<QList<float>>("values");
        QTest::addColumn<QList<double>>("priorities");
        QTest::addColumn<QList<bool>>("dormant");
        QTest::addColumn<bool>("assessed");
        QTest::newRow("distributive") << QList<float>{0.2f, 0.3f, 0.5f} << QList<double>{0.2, 0.3, 0.5}
                                      << QList<bool>{false, false, false} << true;
        QTest::newRow("a zero value") << QList<float>{0, 1, 3} << QList<double>{0, 0.25, 0.75}
                                      << QList<bool>{true, false, false} << true;
        QTest::newRow("all zero") << QList<float>{0, 0, 0} << QList<double>{0, 0, 0} << QList<bool>{false, false, false}
                                  << false;
    }
    void extractedPriorities() {
        QFETCH(QList<float>, values);
        QFETCH(QList<double>, priorities);
        QFETCH(QList<bool>, dormant);
        QFETCH(bool, assessed);
        TreeFixture f;
        model(f, 3);
        f.prty("A1", "N3", 0.9);   // A2 and A3 have no record under C2 yet
        f.m.model().store().mcNodeinfo.Remove("N3");
        std::vector<float> pty{0};
        for (float v : values) pty.push_back(v);
        Nodes::subAddPrioritiesWhenExtracting(f.m.model(), f.tn("N3"), pty);
        const QStringList aids{"A1", "A2", "A3"};
        bool allZero = true;
        for (float v : values) allZero = allZero && v == 0;
        for (int i = 0; i < 3; ++i) {
            const AltPrty &p = f.m.model().mcAltsPrty.Item(aids[i] + "N3");
            QVERIFY(qAbs(p.Lpriority - priorities[i]) < 1e-7);
            QCOMPARE(p.Dormant, dormant[i]);
            QVERIFY(p.Changed);
            QCOMPARE(f.m.model().scratch().ClusterDormantFlags[size_t(i) + 1], values[i] == 0);
        }
        const NodeInfo &info = f.m.model().mcNodeinfo.Item("N3");
        QVERIFY(info.Changed);
        QCOMPARE(info.Assessed, assessed);
        if (!allZero) QCOMPARE(info.EigenValue, 3.0);
    }

    void extractedPrioritiesWithTooFewValues() {
        TreeFixture f;
        model(f, 3);
        f.m.model().store().mcNodeinfo.Item("N3").Assessed = false;
        try {
            Nodes::subAddPrioritiesWhenExtracting(f.m.model(), f.tn("N3"), {0, 1, 1});
            QFAIL("a missing value is an error");
        } catch (const QvError &e) {
            QCOMPARE(e.number(), int(QvError::SubscriptOutOfRange));
        }
        QVERIFY(qAbs(f.m.model().mcAltsPrty.Item("A2N3").Lpriority - 0.5) < 1e-9);
        QVERIFY(f.m.model().mcAltsPrty.Item("A3N3").Changed);
        QVERIFY(!f.m.model().mcNodeinfo.Item("N3").Assessed);   // the node's record is not updated
    }

    void addInactivateRenameSavedAndReadBack() {
        SampleWindow w;
        w.open("altsave");
        frmMain &m = w.m;
        QVERIFY(m.model().mAdoCn && m.model().mFacilitator);
        QCOMPARE(m.model().mcAltsActive.Count(), 5);
        m.Tab1->setCurrTab(0);
        // Insert through the family's command 1.
        {
            QvTest::Prompts p;
            int help = 0;
            longAnswer(p, "Harbour site", &help);
            m.hierarchyCommands().mnuEditAlternativeX_Click(1);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(help, 200);
        }
        QCOMPARE(m.model().mcAltsActive.Count(), 6);
        QCOMPARE(m.model().mcAltsActive.Item(6), QString("A6"));
        // Inactivate list row 0; Cancel first changes nothing and takes no copy.
        const int copies = m.model().mcBackups.Count();
        m.flxAlts->setRow(0);
        const QString first = m.model().mcAltsActive.Item(1);
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbCancel, "OK to inactivate this Alternative?");
            m.hierarchyCommands().mnuEditAlternativeX_Click(2);
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(m.model().mcAltsActive.Count(), 6);
            QCOMPARE(m.model().mcBackups.Count(), copies);
        }
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, "OK to inactivate this Alternative?");
            m.hierarchyCommands().mnuEditAlternativeX_Click(2);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(m.model().mcBackups.Count(), copies + 1);
        QCOMPARE(m.model().mcBackups.Item(copies + 1).Description, QString("Before inactivating alternative"));
        QVERIFY(!QvTest::activeAlternatives(m).contains(first));
        QVERIFY(m.model().mEditsNotInWorkingCopy);
        // Rename the new alternative, now on the last row.
        m.flxAlts->setRow(4);
        {
            QvTest::Prompts p;
            longAnswer(p, "Harbour front");
            m.hierarchyCommands().mnuEditAlternativeX_Click(3);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(m.model().mcAltsGlobal.Item("A6").AltName, QString("Harbour front"));
        m.model().subFileSave();
        QVERIFY(!m.model().mEditsNotInWorkingCopy);

        SampleWindow again;
        again.path = w.path;
        m.model().mAdoCn->Close();
        again.open("altsave");
        QCOMPARE(QvTest::activeAlternatives(again.m), QvTest::activeAlternatives(m));
        QCOMPARE(again.m.model().mcAltsGlobal.Count(), 6);
        QCOMPARE(again.m.model().mcAltsGlobal.Item("A6").AltName, QString("Harbour front"));
        QCOMPARE(again.m.model().mNextAltID, 7);
    }
};

QV_TEST_MAIN(tst_Alternatives)

} // namespace tests_alternatives
#include "tst_alternatives.moc"
