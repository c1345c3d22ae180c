// The data grid's editing aids through the main window: the empty row for a
// new alternative inserted by the window's tool. The aids on a model are
// tst_datagridaids.cpp's.
#include "DataGridWindow.h"
#include "common/LongInputBox.h"
#include "common/Guards.h"
#include "shell/TabSupport.h"
#include "platform/db/Connection.h"
#include "model/ModelStore.h"
#include "datagrid/DataGridCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QtTest>

namespace tests_datagridaidswindow {

namespace {
const QChar kCancel(27);

struct Aids : WindowGrid {
    QvTest::Prompts prompts;
    Aids() {
        m.model().mFacilitator = true;
        showDataGrid();
        gProcess().gfrmMain = &m;
    }
    ~Aids() { gProcess().gfrmMain = nullptr; }
    // The long input box answered with a text; list mode picks the name from the list.
    void answer(const QString &text, bool *listShown = nullptr, QString *shownDefault = nullptr) {
        prompts->expectDialog(QStringLiteral("frmLongInputBox"), true, [=](QDialog &d) {
            auto &box = static_cast<frmLongInputBox &>(d);
            if (listShown) *listShown = box.listMode();
            if (shownDefault) *shownDefault = box.Text1->text();
            if (box.listMode()) box.cmbFindAlternative->setCurrentText(text);
            else box.Text1->setText(text);
        });
    }
    void yesNo(int button, const char *text) { prompts->expectMessage(button, QString::fromLatin1(text)); }
    QStringList order() { return QvTest::alternativeKeys(m); }
};

} // namespace

class tst_datagridaidswindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        gProcess().gMoveNextPending = false;
        gProcess().gAutoAdvance = false;
    }

    // An empty row at the current row; the name typed there makes the alternative at that place.
    void insertsAnEmptyRowForANewAlternative() {
        Aids f;
        const int rows = f.g.Rows();
        f.g.Select(3, f.col("N2"));
        f.m.tlbMain_ToolClick(QStringLiteral("ID_DataEditInsertAlternative"));
        QVERIFY(f.v().mNewAltRowPending);
        QCOMPARE(f.g.Rows(), rows + 1);
        QCOMPARE(f.g.Row(), 3);
        QCOMPARE(f.g.Col(), f.m.model().mposAlts);
        QCOMPARE(f.g.TextMatrix(3, 0), QString());
        QCOMPARE(f.g.TextMatrix(4, 0), QStringLiteral("A2"));
        QCOMPARE(f.g.RowHeight(3), f.g.RowHeight(4) + 10);

        f.g.setTextMatrix(3, f.m.model().mposAlts, QStringLiteral("Barn"));
        f.m.dataGridCommands().flxData_AfterEdit(3, f.m.model().mposAlts);
        QVERIFY(!f.v().mNewAltRowPending);
        const QString aid = f.g.TextMatrix(3, 0);
        QCOMPARE(f.order(), (QStringList{"A1", aid, "A2", "A3"}));
        QCOMPARE(f.g.TextMatrix(5, f.m.model().mposIndex), QStringLiteral("4"));
    }

};

QV_TEST_MAIN(tst_datagridaidswindow)

} // namespace tests_datagridaidswindow
#include "tst_datagridaidswindow.moc"
