// The alternatives in the main window itself: the list's keys, mouse and
// menu and the tools of the alternatives' family, the list's ideal-alternative
// rule with the pros and cons pane, a rename from the data grid, and on the
// sample model an insert, inactivation and rename saved and read back.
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

namespace tests_alternativeswindow {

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

class tst_AlternativesWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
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

QV_TEST_MAIN(tst_AlternativesWindow)

} // namespace tests_alternativeswindow
#include "tst_alternativeswindow.moc"
