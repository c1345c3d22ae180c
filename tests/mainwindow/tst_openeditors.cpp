// The text of an editor window still open when the model is saved, or a
// utility curve applied on its tab and not recorded: every way
// of saving (Ctrl+S, Save As, the close's Yes, a command that saves itself,
// the recovery copy) first takes what the editor holds, as the close does,
// so the model is never marked saved while an editor holds text the save
// left out. Typed into the real editor window with key clicks.
#include "QvTest.h"
#include "WindowFixture.h"
#include "SampleWindow.h"
#include "mainwindow/hosts/ModelCopiesHostOver.h"

#include "allocation/AllocationOpening.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "documents/DocumentCommands.h"
#include "documents/frmRTF.h"
#include "platform/richtext/RichTextEdit.h"
#include "mainwindow/file/RecoveryCopy.h"
#include "mainwindow/frmMain.h"
#include "model/ModelChanges.h"
#include "model/ModelFiles.h"
#include "platform/db/Connection.h"
#include "platform/tree/TreeControl.h"
#include "shell/TabSupport.h"
#include "mainwindow/hosts/ClosingHostOver.h"

#include <QApplication>
#include <QtTest>

namespace tests_openeditors {

namespace {

struct Editor {
    bool document;     // else the goal's note
    bool curve;        // the utility-curve tab, not an editor window
    bool allocation;   // the allocation window's tables
    QString typed;
    QString probe;     // 1 once the text is in a database
};

Editor editor(const QString &name) {
    if (name == QLatin1String("information document"))
        return {true, false, false, QStringLiteral(" Zq extra"), QStringLiteral("SELECT COUNT(*) FROM Documents WHERE NID = 'N1' AND INFODOC LIKE '%Zq extra%'")};
    if (name == QLatin1String("utility curve"))
        return {false, true, false, QStringLiteral("3000"), QStringLiteral("SELECT COUNT(*) FROM llCritFormulas WHERE WRT = 'N7' AND HIGH = '3000'")};
    if (name == QLatin1String("allocation tables"))
        return {false, false, true, QStringLiteral("777"), QStringLiteral("SELECT COUNT(*) FROM AltsData WHERE WRT = 'N0' AND DATA = '777'")};
    return {false, false, false, QStringLiteral("Zq note"),
            QStringLiteral("SELECT COUNT(*) FROM NodeInfo WHERE PID = 0 AND NID = 'N1' AND Note LIKE '%Zq note%'")};
}

struct Window : QvTest::SampleModelWindow {
    explicit Window(const QString &folder) {
        QDir(QvTest::tempPath(folder)).removeRecursively();
        path = QvTest::buildSampleModel(QvTest::tempPath(folder) + QStringLiteral("/Sample.ahp"));
        QvTest::Prompts p;
        p->expectInput(QStringLiteral("0"), QStringLiteral("Enter name"));   // the facilitator
        QvTest::loadInWindow(m, path);
        if (!m.model().mAdoCn || m.model().mPID != 0) qFatal("the sample model did not open");
        m.resize(1200, 800);
        m.show();
    }
    ~Window() {
        m.model().changes().setUnsavedByHand(false);
        m.model().mUserMadeChanges = false;
        m.model().mKeepRevertCopies = false;
        m.mDocuments->subCloseAllInfoDocsAndNotes();
        m.model().DeleteBackupFolder();
    }
    // The goal's editor opened from the Edit menu and typed into.
    frmRTF *type(const Editor &e) {
        if (!Tabs::selectKey(m, QStringLiteral("N1"))) return nullptr;
        // The note is the one of what has the focus: the tree.
        m.activateWindow();
        if (!QTest::qWaitForWindowActive(&m)) return {};
        m.mtv->setFocus();
        if (e.document) m.mDocuments->mnuEditInformation_Click();
        else m.mDocuments->mnuEditNote_Click();
        QCoreApplication::processEvents();
        auto &open = e.document ? m.mDocuments->mcOpenInfoDocs : m.mDocuments->mcOpenNotes;
        if (!open.Exists(QStringLiteral("N1"))) return nullptr;
        frmRTF *w = open.Item(QStringLiteral("N1"));
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) return nullptr;
        w->rtfData->setFocus();
        w->rtfData->moveCursor(QTextCursor::End);
        QTest::keyClicks(w->rtfData, e.typed);
        return w->rtfData->toPlainText().contains(e.typed) ? w : nullptr;
    }
};

} // namespace

class tst_openeditors : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QvTest::Prompts reset; }

    void everySaveTakesTheEditorsText_data() {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("way");
        for (const char *e : {"information document", "note", "utility curve", "allocation tables"})
            for (const char *w : {"Ctrl+S", "Ctrl+S in the editor", "File > Save, the editor still active", "Save As", "the close's Yes", "a command that saves itself", "the recovery"})
                // The curve is on the main window itself; the allocation
                // window keeps the activation while it is up.
                if (!((!qstrcmp(e, "utility curve") || !qstrcmp(e, "allocation tables")) && !qstrcmp(w, "Ctrl+S in the editor")) &&
                    !(!qstrcmp(e, "utility curve") && !qstrcmp(w, "File > Save, the editor still active")) &&
                    !(!qstrcmp(e, "allocation tables") && !qstrcmp(w, "Ctrl+S")))
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(e), QLatin1String(w))))
                    << QString::fromLatin1(e) << QString::fromLatin1(w);
    }
    void everySaveTakesTheEditorsText() {
        QFETCH(QString, editor);
        QFETCH(QString, way);
        const Editor e = tests_openeditors::editor(editor);
        QDir(ModelContext::fcnQVbackupRoot()).removeRecursively();
        Window w(QStringLiteral("openeditors"));
        frmMain &m = w.m;
        const QByteArray hash = QvTest::fileHash(w.path);
        QCOMPARE(QvTest::countIn(w.path, e.probe), 0);
        frmRTF *typed = nullptr;
        if (e.curve) {
            QVERIFY(QvTest::typeCurveHigh(m, e.typed));
        } else if (e.allocation) {
            QVERIFY(QvTest::typeAllocationCost(m, e.typed));
        } else {
            typed = w.type(e);
            QVERIFY(typed);
            QVERIFY(m.model().mEditsNotInWorkingCopy);
        }

        QvTest::Prompts p;
        // Recording the curve combines the participants' values again, as the tab's Close does.
        if (e.curve) p->expectMessage(Prompt::vbNo, QStringLiteral("Weight judgments by participant priorities?"));
        QString holder = w.path;   // the file that is to hold the text
        if (way == QLatin1String("Ctrl+S")) {
            // The user clicks the main window, the editor left open, and presses Ctrl+S.
            m.activateWindow();
            QApplication::setActiveWindow(&m);
            QVERIFY(QTest::qWaitForWindowActive(&m));
            QCOMPARE(QApplication::activeWindow(), &m);
            QTest::keyClick(&m, Qt::Key_S, Qt::ControlModifier);
        } else if (way == QLatin1String("Ctrl+S in the editor")) {
            // Typed where the text is being written, the editor active.
            QVERIFY(QTest::qWaitForWindowActive(typed));
            QTest::keyClick(typed->rtfData, Qt::Key_S, Qt::ControlModifier);
        } else if (way == QLatin1String("File > Save, the editor still active")) {
            // The main window's Save clicked before its activation has taken
            // the focus from the editor's text.
            if (typed) QVERIFY(typed->rtfData->hasFocus());
            m.tlbMain_ToolClick(QStringLiteral("ID_FileSave"));
        } else if (way == QLatin1String("Save As")) {
            holder = QvTest::tempPath(QStringLiteral("openeditors")) + QStringLiteral("/Copy.ahp");
            p->expectMessage(Prompt::vbYes, QStringLiteral("Save changes you made to"));
            p->expectFile(Prompt::Kind::SaveFile, holder);
            ModelCopiesOver::mnuFileSaveAs_Click(m);
        } else if (way == QLatin1String("the close's Yes")) {
            p->expectMessage(Prompt::vbYes, QStringLiteral("Save changes you made to"));
            QCOMPARE(ClosingOver::fcnSaveAndContinueOrRevert(m), int(Prompt::vbYes));
        } else if (way == QLatin1String("a command that saves itself")) {
            ModelCopiesOver::mnuFileCompress(m);
            holder.clear();   // the working copy holds it
        } else {
            QString why;
            QVERIFY2(RecoveryCopy::leave(m.model(), why), qPrintable(why));
            const QStringList copies = QvTest::unsavedWorkCopies();
            QCOMPARE(copies.size(), 1);
            holder = copies.first();
            QCOMPARE(QvTest::fileHash(w.path), hash);
        }
        QV_VERIFY_PROMPTS(p);
        if (holder.isEmpty()) QCOMPARE(m.model().mAdoCn->Scalar(e.probe).toInt(), 1);
        else QCOMPARE(QvTest::countIn(holder, e.probe), 1);
        // Saved with the text: nothing of it is left unsaved in the editor.
        if (way != QLatin1String("the recovery") && way != QLatin1String("the close's Yes")) {
            QVERIFY(!m.model().mEditsNotInWorkingCopy);
            auto &open = e.document ? m.mDocuments->mcOpenInfoDocs : m.mDocuments->mcOpenNotes;
            if (e.curve) QVERIFY(!m.model().mFormulaChanged);
            else if (e.allocation) QVERIFY(!Allocation::mBXCls(m.model())->mCostsChanged);
            else if (open.Exists(QStringLiteral("N1"))) QVERIFY(!open.Item(QStringLiteral("N1"))->mDocChanged);
        }
    }

};

QV_TEST_MAIN(tst_openeditors)

} // namespace tests_openeditors
#include "tst_openeditors.moc"
