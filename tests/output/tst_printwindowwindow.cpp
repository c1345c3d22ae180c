// The print window beside a real main window (offscreen): the model-name
// heading with and without the window's tree pane, and the closing for each
// caller, which gives the window back enabled or leaves it as it was.
#include "PageCheck.h"
#include "QvTest.h"

#include "WindowCalls.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "output/print/frmPrint.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PagePreview.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"
#include "XlsxRead.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QTest>

namespace tests_printwindowwindow {

namespace {

// A print window with a document of n pages, each with a line "Line p" at its top.
void pages(frmPrint &w, int n) {
    w.vp().startDoc();
    w.subSetPageMargins();
    for (int p = 1; p <= n; ++p) {
        if (p > 1) w.vp().newPage();
        w.vp().paragraph(QStringLiteral("Line %1").arg(p));
    }
}

using QvTest::unzip;

void setUser(const QString &name, const QString &company) {
    Registry::subSaveSetting(QStringLiteral("Version"), QStringLiteral("UserName"), name);
    Registry::subSaveSetting(QStringLiteral("Version"), QStringLiteral("UserCompany"), company);
}

} // namespace

class tst_PrintWindowWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        frmPrint::setReportFormatSource({});
        setUser(QString(), QString());
        gProcess().gPrintCaller = 0;
    }

    // The heading that opens a printout: the model's name by where it lives.
    void modelNameHeading_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("heading");
        QTest::newRow("file with two dots") << 1 << "Plant.2024.ahp" << true << "Plant";
        QTest::newRow("missing file") << 1 << "Gone.ahp" << false << "*";
        QTest::newRow("remote") << 2 << "http://host/models/Plant" << false << "Plant";
        QTest::newRow("remote without slash") << 2 << "Plant" << false << "Plant";
        QTest::newRow("server") << 3 << "SQL>srv>Plant" << false << "Plant";
        QTest::newRow("none") << 0 << "x" << false << "";
    }
    void modelNameHeading() {
        QFETCH(int, source);
        QFETCH(QString, file);
        QFETCH(bool, exists);
        QFETCH(QString, heading);
        const QvTest::WindowPtr window = QvTest::newWindow();
        ModelContext &m = *modelOf(window.get());
        QString path = file;
        if (source == 1) {
            QDir().mkpath(QvTest::tempPath(QStringLiteral("modelname")));
            path = QvTest::tempPath(QStringLiteral("modelname")) + QLatin1Char('/') + file;
            QFile::remove(path);
            if (exists) {
                QVERIFY(QvTest::writeFile(path));
            }
        }
        m.mDbSource = qint16(source);
        m.mAppFilename = path;
        frmPrint w;
        w.mParentFrmMain = guardedWindow(window.get());
        const QString expected = heading == QLatin1String("*") ? path : heading;
        // Without the tree pane the name alone; with it, "Model Name: " before it.
        QVERIFY(WindowParts::vsELTVholder(*window));
        WindowParts::vsELTVholder(*window)->hide();
        w.subSetPrintModelName();
        QCOMPARE(w.mModelNameHeading, expected);
        WindowParts::vsELTVholder(*window)->show();
        w.subSetPrintModelName();
        QCOMPARE(w.mModelNameHeading, QStringLiteral("Model Name: ") + expected);
    }

    // Closing gives the caller back once: the main window enabled and shown
    // for callers 1 and 5; the others are left alone.
    void closingPerCaller_data() {
        QTest::addColumn<int>("caller");
        QTest::addColumn<bool>("enabledAfter");
        QTest::newRow("main window") << 1 << true;
        QTest::newRow("own print tools") << 5 << true;
        QTest::newRow("participants") << 3 << false;
        QTest::newRow("facilitator") << 7 << false;
    }
    void closingPerCaller() {
        QFETCH(int, caller);
        QFETCH(bool, enabledAfter);
        const QvTest::WindowPtr m = QvTest::newWindow();
        widgetOf(m.get())->show();
        widgetOf(m.get())->setEnabled(false);
        frmPrint w;
        w.mParentFrmMain = guardedWindow(m.get());
        w.Form_Load();
        QVERIFY(WindowCalls::mfrmPrintLaoded(*m));
        pages(w, 1);
        w.showDocument();
        w.show();
        gProcess().gPrintCaller = caller;
        int closed = 0;
        connect(&w, &Printing::PreviewWindow::closed, &w, [&] { ++closed; });
        w.runTool(QStringLiteral("ID_ClosePicture"));
        w.close();
        QCOMPARE(closed, 1);
        QVERIFY(!w.isVisible());
        QVERIFY(!WindowCalls::mfrmPrintLaoded(*m));
        QCOMPARE(widgetOf(m.get())->isEnabled(), enabledAfter);
    }
};

QV_TEST_MAIN(tst_PrintWindowWindow)
} // namespace tests_printwindowwindow
#include "tst_printwindowwindow.moc"
