// Splitting a model's path into its folder and its file name, for Windows
// paths of older models and for the paths of this system.
#include "QvTest.h"

#include "model/conversion/QV9cvt.h"

namespace tests_splitpath {

class tst_splitpath : public QObject {
    Q_OBJECT
private slots:
    void splits_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::newRow("drive and folder") << "C:\\Models\\Plant.qv1" << "C:\\Models\\" << "Plant.qv1";
        QTest::newRow("drive only") << "C:Plant.qv1" << "C:" << "Plant.qv1";
        QTest::newRow("no folder, trailing blanks go") << "Plant.qv1  " << "" << "Plant.qv1";
        QTest::newRow("folder only") << "C:\\Models\\" << "C:\\Models\\" << "";
        QTest::newRow("leading blanks stay") << "C:\\Models\\  Plant.qv1 " << "C:\\Models\\" << "  Plant.qv1";
        QTest::newRow("separator after a colon") << "a:b\\c.qv1" << "a:b\\" << "c.qv1";
        QTest::newRow("Linux path") << "/home/me/Plant.qv1" << "/home/me/" << "Plant.qv1";
        QTest::newRow("Linux folder with blanks") << "/home/me/My Models/Plant.qv1" << "/home/me/My Models/" << "Plant.qv1";
    }
    void splits() {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QString f = QStringLiteral("old"), n = QStringLiteral("old");
        QV9cvt::subSplitPath(path, f, n);
        QCOMPARE(f, folder);
        QCOMPARE(n, file);
    }
};

QV_TEST_MAIN(tst_splitpath)
} // namespace tests_splitpath
#include "tst_splitpath.moc"
