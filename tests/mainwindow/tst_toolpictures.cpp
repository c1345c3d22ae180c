// The pictures of the tools: every icon the tables name is found in the
// program's theme and the system's Breeze, the main window's picture buttons
// carry them after load, and the table is chosen by the toolbar's exact name.
#include "QvTest.h"
#include "WindowCalls.h"
#include "shell/WindowParts.h"
#include "mainwindow/toolbar/ToolPictures.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QIcon>
#include <QMainWindow>

namespace tests_toolpictures {

class TestToolPictures : public QObject {
    Q_OBJECT

private slots:
    void everyIconResolves() {
        ToolPictures::useIconTheme();
        for (const QString &name : ToolPictures::iconNames())
            QVERIFY2(QIcon::hasThemeIcon(name),
                     qPrintable(QStringLiteral("The icon %1 is missing: scripts/setup installs the icon theme "
                                               "(breeze-icon-theme); the program's own icons are in share/icons/quorvane")
                                    .arg(name)));
    }

    // After load every picture button of the main window shows a picture, and
    // the menu entries that the table names show theirs.
    void mainWindowButtons() {
        const QvTest::WindowPtr m = QvTest::newWindow();
        ToolbarControl &bar = *WindowParts::tlbMain(*m);
        for (const QString &key : bar.Toolbars("Standard").Keys()) {
            if (key == QLatin1String("separator") || key == QLatin1String("ID_cmbPerson")) continue;
            QVERIFY2(!bar.Tools(key).Picture().isNull(), qPrintable(key));
        }
        for (const char *key : {"ID_FileNew", "ID_AssessmentCalculate", "ID_AssessmentEditX_4", "ID_ResourceAllocation",
                                "ID_ViewDataHierarchy", "ID_DataAssessIndividual"})
            QVERIFY2(!bar.Tools(key).Picture().isNull(), key);
        QVERIFY(!bar.Tools("ID_chkAutoRedraw").CheckedPicture().isNull());
        QVERIFY(bar.Tools("ID_PicTrashCan").Picture().isNull());   // no table names it
    }

    // Which icon a picture key stands for.
    void iconNames_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("icon");
        QTest::newRow("revert") << "ID_PicRevert" << "document-revert";
        QTest::newRow("revert, first list") << "ID_AssessmentEditX_4" << "document-revert";
        QTest::newRow("auto redraw") << "ID_chkAutoRedraw" << "media-playlist-repeat";
        QTest::newRow("font up, kept by the layout") << "ID_PicFontUp" << "format-font-size-more";
        QTest::newRow("bridge") << "ID_picLinktoExternalDB" << "network-connect";
        QTest::newRow("participants") << "ID_PicParticipants" << "system-users";
        QTest::newRow("pairwise, the program's own") << "ID_PicPairwise" << "quorvane-pairwise";
        QTest::newRow("allotrix, the program's own") << "ID_picAllotrix" << "quorvane-allotrix";
        QTest::newRow("plot, table key in another case") << "ID_picPlotAlts" << "office-chart-scatter";
    }
    void iconNames() {
        QFETCH(QString, key);
        QFETCH(QString, icon);
        const QvTest::WindowPtr m = QvTest::newWindow();
        QCOMPARE(WindowParts::tlbMain(*m)->Tools(key).Picture().name(), icon);
        QCOMPARE(ToolPictures::mainPicture(key).name(), icon);
    }

    // The variants of one picture differ by their corner mark.
    void markedVariantsDiffer() {
        const QvTest::WindowPtr m = QvTest::newWindow();
        const QSize s(22, 22);
        const QImage green = WindowParts::tlbMain(*m)->Tools("ID_PicCalculateGreen").Picture().pixmap(s).toImage();
        const QImage red = WindowParts::tlbMain(*m)->Tools("ID_PicCalculateRed").Picture().pixmap(s).toImage();
        const QImage noteNo = WindowParts::tlbMain(*m)->Tools("ID_PicNoteNo").Picture().pixmap(s).toImage();
        const QImage noteYes = WindowParts::tlbMain(*m)->Tools("ID_PicNoteYes").Picture().pixmap(s).toImage();
        QVERIFY(!green.isNull() && !red.isNull());
        QVERIFY(green != red);
        QVERIFY(noteNo != noteYes);
    }

    // The table is chosen by the control's exact name; tool keys compare without regard to case.
    void tableByExactName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("pictured");
        QTest::newRow("questionnaire") << "tlbQ" << "ID_EditInformation" << true;
        QTest::newRow("ratings, key in another case") << "tlbRI" << "ID_picSave" << true;
        QTest::newRow("pairwise, key in another case") << "tlbPI" << "ID_picSave" << true;
        QTest::newRow("main in capitals") << "TLBMAIN" << "ID_PicNew" << false;
        QTest::newRow("questionnaire in another case") << "tlbq" << "ID_EditInformation" << false;
        QTest::newRow("no name") << "" << "ID_PicNew" << false;
    }
    void tableByExactName() {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QFETCH(bool, pictured);
        QMainWindow w;
        ToolbarControl bar(&w);
        bar.setObjectName(name);
        bar.AddTool(key, QStringLiteral("Tool"));
        // The table's other tools are missing here: their rows are skipped.
        ToolPictures::subSetToolbarIcons(bar);
        QCOMPARE(!bar.Tools(key).Picture().isNull(), pictured);
    }
};

QV_TEST_MAIN(TestToolPictures)

} // namespace tests_toolpictures
#include "tst_toolpictures.moc"
