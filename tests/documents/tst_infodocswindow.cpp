// The documents beside an assessment on a real main window (offscreen): the
// windows of a judgment grid's pair and of a data-grid cell, their roles,
// read-only for a participant, closed when the pair or the cell changes,
// placed in thirds below the host or where the user left them. The thirds
// and the links typed in a text, on a model alone: tst_infodocs.
#include "TreeFixture.h"
#include "model/EngineScratch.h"
#include "engine/EngineState.h"
#include "documents/DocumentCommands.h"
#include "common/ProcessState.h"
#include "tests/datagrid/DataGridFixture.h"
#include "common/Guards.h"
#include "common/Registry.h"
#include "documents/InfoDocsBeside.h"
#include "documents/frmRTF.h"
#include "shell/TabSupport.h"
#include "platform/db/Connection.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RichTextEdit.h"
#include "platform/twips.h"
#include "assessment/AssessmentCommands.h"

#include <QDesktopServices>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>

namespace tests_infodocswindow {

namespace {

const QString kBold = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 About \\b %1\\b0\\par}");

QString doc(const QString &word) { return kBold.arg(word); }

// The roles of the open document windows, by key.
QMap<QString, QString> roles(frmMain &m) {
    QMap<QString, QString> out;
    for (int i = 1; i <= m.mDocuments->mcOpenInfoDocs.Count(); ++i) out.insert(m.mDocuments->mcOpenInfoDocs.KeyAt(i), m.mDocuments->mcOpenInfoDocs.Item(i)->Tag);
    return out;
}

bool boldIn(const frmRTF *w, const QString &word) {
    for (QTextBlock b = w->rtfData->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(word) && it.fragment().charFormat().fontWeight() >= QFont::Bold) return true;
    return false;
}

QRect twipsOf(const QRect &px) {
    return QRect(int(std::lround(Twips::fromPixelsX(px.x()))), int(std::lround(Twips::fromPixelsY(px.y()))),
                 int(std::lround(Twips::fromPixelsX(px.width()))), int(std::lround(Twips::fromPixelsY(px.height()))));
}

bool close(const QRect &a, const QRect &b) {
    const int tol = 2 * int(std::ceil(Twips::perPixelX()));
    return std::abs(a.x() - b.x()) <= tol && std::abs(a.y() - b.y()) <= tol && std::abs(a.width() - b.width()) <= tol &&
           std::abs(a.height() - b.height()) <= tol;
}

// In its third below the host, kept inside the screen with its frame: a
// third reaching past the screen's edge is moved in (or made smaller) by no
// more than that.
bool inThird(const QWidget *w, const QRect &third) {
    const int tol = 2 * int(std::ceil(Twips::perPixelX()));
    const QRect got = twipsOf(QRect(w->pos(), w->size()));
    const QRect screen = twipsOf(w->screen()->availableGeometry());
    const int fw = int(std::lround(Twips::fromPixelsX(w->frameGeometry().width() - w->width()))) + tol;
    const int fh = int(std::lround(Twips::fromPixelsY(w->frameGeometry().height() - w->height()))) + tol;
    const int pastRight = std::max(0, third.x() + third.width() + fw - (screen.x() + screen.width()));
    const int pastBottom = std::max(0, third.y() + third.height() + fh - (screen.y() + screen.height()));
    auto near = [](int a, int b, int slack, int tol) { return a <= b + tol && a >= b - slack - tol; };
    return w->screen()->availableGeometry().contains(w->frameGeometry()) && near(got.x(), third.x(), pastRight, tol) &&
           near(got.y(), third.y(), pastBottom, tol) && near(got.width(), third.width(), fw, tol) &&
           near(got.height(), third.height(), fh, tol);
}

// The data grid fixture on a model file holding these documents (NID and
// text), with the documents shown beside the cells.
struct DocGrid : Grid {
    QvTest::ModelFile f;
    DocGrid(bool facilitator, const QList<QVariantList> &docs) {
        m.model().mAdoCn = f.connection();
        m.model().mAppFilename = f.path();
        m.model().mFacilitator = facilitator;
        tool("ID_PicShowInfoDocs", ToolKind::StateButton);
        f.execRows(QStringLiteral("INSERT INTO Documents (NID, Infodoc) VALUES (?, ?)"), docs);
    }
};

// A shown main window on a model file: goal N1 over N2, N3, N4, judged
// numerically, with documents for the goal, N2 and N3.
struct Pairwise : TreeFixture {
    QvTest::ModelFile f;
    Pairwise(bool facilitator = true) {
        m.model().mAdoCn = f.connection();
        m.model().mAppFilename = f.path();
        m.model().mDbSource = 1;
        m.model().mFacilitator = facilitator;
        m.model().mPromptToShowSensitivity = false;
        for (const char *k : {"ID_PicNoteYes", "ID_PicNoteNo", "ID_PicInfoYes", "ID_PicInfoNo"}) tool(k);
        tool("ID_PicShowInfoDocs", ToolKind::StateButton);
        node(QString(), "N1", "Goal", 1, false)->jMode = QStringLiteral("N");
        node("N1", "N2", "Cost");
        node("N1", "N3", "Comfort");
        node("N1", "N4", "Safety");
        f.execRows(QStringLiteral("INSERT INTO Documents (NID, Infodoc) VALUES (?, ?)"),
                   {{"N1", doc("goal")}, {"N2", doc("cost")}, {"N3", doc("comfort")}});
        m.setGeometry(20, 20, 900, 400);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        select("N1");
        m.assessment()->showMode(QStringLiteral("N"));
        m.assessment()->subAssessmentPairwise();
        gProcess().gSuppressEnterCell = false;
    }
    ~Pairwise() { m.mDocuments->subCloseAllInfoDocsAndNotes(); }
    // Makes a cell current as the user does.
    void at(int r, int c) { QvTest::judgmentCellAt(m, r, c); }
    frmRTF *w(const char *key) { return m.mDocuments->mcOpenInfoDocs.Exists(key) ? m.mDocuments->mcOpenInfoDocs.Item(key) : nullptr; }
};

} // namespace

class tst_InfoDocsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { gProcess().gSuppressEnterCell = false; }

    // The option on while the model view shows only flips it; on a pairwise
    // tab a cell opens the parent's, the row's and the column's documents,
    // formatted and editable for the facilitator; another cell of the row
    // closes them and opens its own, read again from the model; the
    // diagonal opens two; the option off closes them all.
    void windowsOfThePair() {
        Pairwise x;
        x.m.Tab1->setCurrTab(0);
        QCOMPARE(Tabs::currentTab(x.m), 0);
        x.m.mDocuments->mnuToggleInfoDocsDuringPairwise();
        QVERIFY(x.m.model().mShowInfoDocsDuringPairwise);
        QCOMPARE(x.m.mDocuments->mcOpenInfoDocs.Count(), 0);
        x.m.model().mShowInfoDocsDuringPairwise = false;

        x.m.Tab1->setCurrTab(1);
        x.at(1, 2);
        x.m.mDocuments->mnuToggleInfoDocsDuringPairwise();
        QCOMPARE(roles(x.m), (QMap<QString, QString>{{"N1", "WRT"}, {"N2", "ROW"}, {"N3", "COL"}}));
        QVERIFY(x.w("N2")->isVisible() && boldIn(x.w("N2"), QStringLiteral("cost")));
        QVERIFY(!x.w("N3")->rtfData->isReadOnly());
        QCOMPARE(x.w("N3")->vsElCaption->text(), QStringLiteral("Comfort"));

        x.f.exec(QStringLiteral("INSERT INTO Documents (NID, Infodoc) VALUES ('N4', ?)"), {doc("safety")});
        x.at(1, 3);
        QCOMPARE(roles(x.m), (QMap<QString, QString>{{"N1", "WRT"}, {"N2", "ROW"}, {"N4", "COL"}}));
        QVERIFY(boldIn(x.w("N4"), QStringLiteral("safety")));
        {
            FlagGuard<bool> program(gProcess().gSuppressEnterCell, true);
            x.m.judgmentFlex()->setRow(2);
            x.m.judgmentFlex()->setCol(2);
            x.m.model().mLastRow = 2, x.m.model().mLastCol = 2;
        }
        x.m.mDocuments->subCloseAllInfoDocsAndNotes();
        x.m.mDocuments->subShowInfoDocsDuringPairwise();
        QCOMPARE(roles(x.m), (QMap<QString, QString>{{"N1", "WRT"}, {"N3", "ROW"}}));
        x.m.mDocuments->mnuToggleInfoDocsDuringPairwise();
        QVERIFY(!x.m.model().mShowInfoDocsDuringPairwise);
        QCOMPARE(x.m.mDocuments->mcOpenInfoDocs.Count(), 0);
    }

    // A participant reads the documents; leaving the pairwise tab closes them.
    void participantReadsAndTabSwitchCloses() {
        Pairwise x(false);
        x.m.Tab1->setCurrTab(1);
        x.m.model().mShowInfoDocsDuringPairwise = true;
        x.at(1, 3);
        QCOMPARE(x.m.mDocuments->mcOpenInfoDocs.Count(), 3);
        QVERIFY(x.w("N4")->rtfData->isReadOnly() && x.w("N1")->rtfData->isReadOnly());
        QCOMPARE(x.w("N4")->rtfData->toPlainText(), QString());   // no row: an empty document, still shown
        QVERIFY(x.w("N4")->isVisible());
        x.m.Tab1->setCurrTab(0);
        QCOMPARE(x.m.mDocuments->mcOpenInfoDocs.Count(), 0);
    }

    // The documents beside the pair are those of the grid's own elements,
    // whatever cluster another step laid out in the engine since the grid
    // was built.
    void documentsOfTheGridsOwnPair() {
        Pairwise x;
        x.m.Tab1->setCurrTab(1);
        x.m.model().mShowInfoDocsDuringPairwise = true;
        {
            FlagGuard<bool> program(gProcess().gSuppressEnterCell, true);
            x.m.judgmentFlex()->setRow(1);
            x.m.judgmentFlex()->setCol(3);
        }
        Engine::layOutCluster(x.m.model(), {QString(), QStringLiteral("N4"), QStringLiteral("N1")}, {false, false, false});
        x.m.mDocuments->subShowInfoDocsDuringPairwise();
        QCOMPARE(roles(x.m), (QMap<QString, QString>{{"N1", "WRT"}, {"N2", "ROW"}, {"N4", "COL"}}));
    }

    // The grid's own work moves the cell without closing anything.
    void busyGridKeepsTheWindows() {
        Pairwise x;
        x.m.Tab1->setCurrTab(1);
        x.m.model().mShowInfoDocsDuringPairwise = true;
        x.at(1, 3);
        for (bool *busy : {&x.m.assessment()->mCalculating, &x.m.mRecordingJudgments, &x.m.mAlreadyinLeaveCell}) {
            FlagGuard<bool> on(*busy, true);
            InfoDocs::Flex_LeaveCell(x.m.model(), 1);
            QCOMPARE(x.m.mDocuments->mcOpenInfoDocs.Count(), 3);
        }
        InfoDocs::Flex_LeaveCell(x.m.model(), 1);
        QCOMPARE(x.m.mDocuments->mcOpenInfoDocs.Count(), 0);
    }

    // A move leaves an untouched document as it is stored (not saved again,
    // not marked changed, shown again by the windows kept or opened); saves
    // an edited one, whichever role its window had; and "Abandon changes"
    // puts the stored text back byte for byte.
    void movesSaveOnlyWhatWasEdited_data() {
        QTest::addColumn<QString>("edited");   // the window typed into; empty: none
        QTest::addColumn<bool>("abandoned");
        QTest::newRow("untouched") << QString() << false;
        QTest::newRow("column's, closed by the move") << "N3" << false;
        QTest::newRow("row's, which the next cell shows too") << "N2" << false;
        QTest::newRow("parent's") << "N1" << false;
        QTest::newRow("column's, abandoned") << "N3" << true;
    }
    void movesSaveOnlyWhatWasEdited() {
        QFETCH(QString, edited);
        QFETCH(bool, abandoned);
        Pairwise x;
        x.m.Tab1->setCurrTab(1);
        x.at(1, 2);
        x.m.mDocuments->mnuToggleInfoDocsDuringPairwise();
        // The row as stored: a save writes it again, with a new row id and stamp.
        auto stored = [&](const QString &key) {
            return x.f.scalar(QStringLiteral("SELECT rowid || ':' || ifnull(Modified, '-') || ':' || Infodoc FROM Documents "
                                             "WHERE NID = ?"),
                              {key}).toString();
        };
        const QStringList keys{QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")};
        QMap<QString, QString> before;
        for (const QString &k : keys) before.insert(k, stored(k));
        QVERIFY(!x.m.model().mEditsNotInWorkingCopy);
        const QString typed = QStringLiteral(" and typed words");
        if (!edited.isEmpty()) {
            frmRTF *w = x.w(qPrintable(edited));
            QTextCursor c = w->rtfData->textCursor();
            c.movePosition(QTextCursor::End);
            w->rtfData->setTextCursor(c);
            w->rtfData->insertPlainText(typed);
            QVERIFY(w->mDocChanged && x.m.model().mEditsNotInWorkingCopy);
            if (abandoned) w->mnuFileAbandon_Click();
        }
        for (const auto &[r, c] : {std::pair{1, 3}, {2, 3}, {1, 2}}) x.at(r, c);
        QCOMPARE(roles(x.m), (QMap<QString, QString>{{"N1", "WRT"}, {"N2", "ROW"}, {"N3", "COL"}}));
        for (const QString &k : keys) {
            const frmRTF *w = x.w(qPrintable(k));
            QVERIFY2(!w->mDocChanged, qPrintable(k));
            const QString text = x.f.scalar(QStringLiteral("SELECT Infodoc FROM Documents WHERE NID = ?"), {k}).toString();
            if (k == edited && !abandoned) {
                QVERIFY2(RichText::plainText(text).contains(typed), qPrintable(k));
                QVERIFY2(w->rtfData->toPlainText().contains(typed), qPrintable(k));
            } else if (k == edited) {
                QCOMPARE(text, before.value(k).section(QLatin1Char(':'), 2));
                QVERIFY(!w->rtfData->toPlainText().contains(typed));
            } else {
                QCOMPARE(stored(k), before.value(k));
                QVERIFY(!w->rtfData->toPlainText().contains(typed));
            }
            QVERIFY2(boldIn(w, k == QLatin1String("N1") ? QStringLiteral("goal") : k == QLatin1String("N2") ? QStringLiteral("cost") : QStringLiteral("comfort")), qPrintable(k));
        }
        QCOMPARE(x.m.model().mEditsNotInWorkingCopy, !edited.isEmpty());
    }

    // After a move the editor windows' placement settings hold the place of
    // the last window the pair left, the parent's, where the user had moved it.
    void placementSettingsOfTheLastWindowLeft() {
        Pairwise x;
        x.m.Tab1->setCurrTab(1);
        x.at(1, 2);
        x.m.mDocuments->mnuToggleInfoDocsDuringPairwise();
        frmRTF *parent = x.w("N1");
        parent->move(parent->pos() + QPoint(37, -11));
        const QPoint at = parent->pos();
        const QSize size = parent->size();
        x.at(1, 3);
        const QString section = QStringLiteral("NoteWindow");
        auto setting = [&](const char *name) { return Registry::fcnGetSetting(section, QString::fromLatin1(name), QString()); };
        QCOMPARE(setting("WindowState"), QStringLiteral("0"));
        QCOMPARE(setting("WindowLeft"), QString::number(std::lround(Twips::fromPixelsX(at.x()))));
        QCOMPARE(setting("WindowTop"), QString::number(std::lround(Twips::fromPixelsY(at.y()))));
        QCOMPARE(setting("WindowWidth"), QString::number(std::lround(Twips::fromPixelsX(size.width()))));
        QCOMPARE(setting("WindowHeight"), QString::number(std::lround(Twips::fromPixelsY(size.height()))));
        QCOMPARE(x.w("N1"), parent);   // taken back by the next cell, at the same place
        QCOMPARE(parent->pos(), at);
    }

    // Placed in thirds below the main window; a role whose partner role has
    // a remembered height takes its own remembered place, except in a layout
    // pass; a maximized window stays, a minimized one is left alone.
    void placement() {
        Pairwise x;
        x.m.Tab1->setCurrTab(1);
        x.at(1, 2);
        x.m.mDocuments->mnuToggleInfoDocsDuringPairwise();
        const QRect avail = twipsOf(x.m.screen()->availableGeometry());
        const QRect host = twipsOf(x.m.frameGeometry());
        for (const char *key : {"N1", "N2", "N3"}) {
            frmRTF *w = x.w(key);
            const QRect third = InfoDocs::thirds(w->Tag, host, avail), got = twipsOf(QRect(w->pos(), w->size()));
            QVERIFY2(inThird(w, third), qPrintable(QStringLiteral("%1 %2,%3 %4x%5 in %6,%7 %8x%9").arg(key).arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height()).arg(third.x()).arg(third.y()).arg(third.width()).arg(third.height())));
        }
        // What the closed windows left behind.
        x.at(1, 3);
        QVERIFY(x.m.mDocuments->mShowInfoDocsRHeight != 0 && x.m.mDocuments->mShowInfoDocsCHeight != 0);
        frmRTF *row = x.w("N2");
        x.m.mDocuments->mShowInfoDocsRLeft = 1500, x.m.mDocuments->mShowInfoDocsRTop = 1200, x.m.mDocuments->mShowInfoDocsRWidth = 7500, x.m.mDocuments->mShowInfoDocsRHeight = 6000;
        x.m.mDocuments->PositionInfoDoc(QStringLiteral("N2"), QString());
        QVERIFY(close(twipsOf(QRect(row->pos(), row->size())), QRect(1500, 1200, 7500, 6000)));
        x.m.mDocuments->mShowInfoDocsCHeight = 0;   // the row's test looks at the column's height
        x.m.mDocuments->PositionInfoDoc(QStringLiteral("N2"), QString());
        QVERIFY(inThird(row, InfoDocs::thirds(QStringLiteral("ROW"), host, avail)));
        x.m.mDocuments->mShowInfoDocsCHeight = 2000;
        {
            FlagGuard<bool> layout(x.m.mInFormResize, true);
            x.m.mDocuments->PositionInfoDoc(QStringLiteral("N2"), QString());
        }
        QVERIFY(inThird(row, InfoDocs::thirds(QStringLiteral("ROW"), host, avail)));
        row->showMaximized();
        const QRect big = row->geometry();
        x.m.mDocuments->PositionInfoDoc(QStringLiteral("N2"), QString());
        QCOMPARE(row->geometry(), big);
    }

    // A cell of the data grid opens the goal's, the alternative's and the
    // objective's documents; a column that is no objective opens the goal's
    // and the alternative's; an empty row only the goal's; leaving the tab
    // closes them. The edit command toggles only on an alternative's row.
    void windowsOfTheCell() {
        DocGrid x(false, {{"N1", doc("goal")}, {"A2", doc("park")}, {"N3", doc("quality")}});
        x.fill();
        x.m.Tab1->setCurrTab(8);
        x.g.setRow(3);
        x.g.setCol(x.col("N3"));
        x.m.mDocuments->mnuDataEditInfo_Click();
        QVERIFY(x.m.model().mShowInfoDocsDuringDataGrid);
        QCOMPARE(roles(x.m), (QMap<QString, QString>{{"N1", "WRT"}, {"A2", "ROW"}, {"N3", "COL"}}));
        QVERIFY(boldIn(x.m.mDocuments->mcOpenInfoDocs.Item("A2"), QStringLiteral("park")));
        QVERIFY(x.m.mDocuments->mcOpenInfoDocs.Item("A2")->rtfData->isReadOnly());
        QCOMPARE(x.m.mDocuments->mcOpenInfoDocs.Item("A2")->vsElCaption->text(), QStringLiteral("Park"));
        x.g.setCol(x.m.model().mposAlts);
        QCOMPARE(roles(x.m), (QMap<QString, QString>{{"N1", "WRT"}, {"A2", "ROW"}}));
        x.g.setRow(6);   // below the alternatives
        x.g.setCol(x.col("N2"));
        QCOMPARE(roles(x.m), (QMap<QString, QString>{{"N1", "WRT"}, {"N2", "COL"}}));
        x.m.Tab1->setCurrTab(0);
        QCOMPARE(x.m.mDocuments->mcOpenInfoDocs.Count(), 0);
        x.m.Tab1->setCurrTab(8);
        x.g.setRow(1);   // a heading row: the command does nothing
        x.m.mDocuments->mnuDataEditInfo_Click();
        QVERIFY(x.m.model().mShowInfoDocsDuringDataGrid);
        x.m.mDocuments->subCloseAllInfoDocsAndNotes();
    }

    // On a shown window, the windows opened by Edit > Information Documents
    // follow the cell the user clicks: another alternative's and objective's
    // documents replace the first cell's, the goal's stays.
    void windowsFollowTheClickedCell() {
        DocGrid x(true, {{"N1", doc("goal")}, {"A1", doc("tower")}, {"A2", doc("park")}, {"N2", doc("price")},
                         {"N3", doc("quality")}});
        x.m.setGeometry(20, 20, 1100, 500);
        x.m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&x.m));
        x.m.Tab1->setCurrTab(8);
        x.fill();
        auto click = [&](int row, int col) {
            x.g.ShowCell(row, col);
            const QRect cell = x.g.CellRect(row, col);
            QVERIFY(!cell.isEmpty());
            QTest::mouseClick(x.g.viewport(), Qt::LeftButton, {}, cell.center());
            QApplication::processEvents();
            QCOMPARE(x.g.Row(), row);
            QCOMPARE(x.g.Col(), col);
        };
        click(2, x.col("N2"));
        x.m.mDocuments->mnuDataEditInfo_Click();
        QVERIFY(x.m.model().mShowInfoDocsDuringDataGrid);
        QCOMPARE(roles(x.m), (QMap<QString, QString>{{"N1", "WRT"}, {"A1", "ROW"}, {"N2", "COL"}}));
        click(3, x.col("N3"));
        QCOMPARE(roles(x.m), (QMap<QString, QString>{{"N1", "WRT"}, {"A2", "ROW"}, {"N3", "COL"}}));
        QVERIFY(boldIn(x.m.mDocuments->mcOpenInfoDocs.Item("A2"), QStringLiteral("park")));
        QVERIFY(boldIn(x.m.mDocuments->mcOpenInfoDocs.Item("N3"), QStringLiteral("quality")));
        click(3, x.col("N2"));
        QCOMPARE(roles(x.m), (QMap<QString, QString>{{"N1", "WRT"}, {"A2", "ROW"}, {"N2", "COL"}}));
        x.m.mDocuments->subCloseAllInfoDocsAndNotes();
    }
};

QV_TEST_MAIN(tst_InfoDocsWindow)

} // namespace tests_infodocswindow
#include "tst_infodocswindow.moc"
