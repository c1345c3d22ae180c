// Replacing the alternatives and data from a tab-delimited file through the
// main window's tool, after its question and the file chosen. The rest is on
// a model, in tst_datagridimport.cpp.
#include "DataGridWindow.h"
#include "shell/TabSupport.h"
#include "model/ModelChanges.h"
#include "datagrid/DataGridCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>
#include <vector>

namespace tests_datagridimportwindow {

namespace {
struct Import : WindowGrid {
    Import() {
        m.model().mFacilitator = true;
        ratings(2);
        showDataGrid();   // the grid on screen draws what an import changed
        m.model().changes().setUnsavedByHand(false);
        m.model().mAltDataChanged = false;
    }
    QString file(const QByteArray &content) {
        const QString path = QvTest::tempPath(QStringLiteral("import.txt"));
        QvTest::writeFile(path, content);
        return path;
    }
    // Imports quietly (no confirmation) from a file with `content`.
    void run(const QByteArray &content) {
        QString path = file(content);
        m.dataGridCommands().mnuDataEditPasteFromFile(path, true);
        QCoreApplication::processEvents();   // the grid draws what the import changed
    }
    QString data(const char *aid, const char *wrt) {
        const AltData *d = m.model().mcAltsData.Find(QString::fromLatin1(aid) + QString::fromLatin1(wrt));
        return d ? d->Data : QStringLiteral("<none>");
    }
};
} // namespace

class tst_datagridimportwindow : public QObject {
    Q_OBJECT
private slots:
    // Without a path the user confirms and picks a file; cancelling either changes nothing.
    void confirmAndPick() {
        Import f;
        const QString path = f.file("New\t1\t\t\t\n");
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbCancel, QStringLiteral("Replace entire datagrid"));
            QString none;
            f.m.dataGridCommands().mnuDataEditPasteFromFile(none, false);
            QV_VERIFY_PROMPTS(p);
        }
        {
            QvTest::Prompts p;
            p->expectMessage(Prompt::vbOK, QStringLiteral("Replace entire datagrid")).expectFile(Prompt::Kind::OpenFile, QString());
            QString none;
            f.m.dataGridCommands().mnuDataEditPasteFromFile(none, false);
            QV_VERIFY_PROMPTS(p);
        }
        QCOMPARE(f.m.model().mcAltsGlobal.Count(), 3);
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("Replace entire datagrid")).expectFile(Prompt::Kind::OpenFile, path);
        f.m.tlbMain_ToolClick(QStringLiteral("ID_DataEditPasteFromFile"));
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(f.altNames(), QStringList({"A1=New"}));
    }

};

QV_TEST_MAIN(tst_datagridimportwindow)

} // namespace tests_datagridimportwindow
#include "tst_datagridimportwindow.moc"
