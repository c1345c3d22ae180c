// Helpers of the older-format conversion: splitting a model's path into its
// folder and its file name (Windows paths of older models and the paths of
// this system), and the levels and prefixes of the nodes' path codes.
#include "QvTest.h"

#include "model/conversion/QV9cvt.h"

#include <cmath>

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

    void pathCodes_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("prefixAtLevel");   // the prefix at the code's own level
        QTest::addColumn<int>("prefixAt1");
        QTest::newRow("goal") << 0 << 0 << 0 << 0;
        QTest::newRow("first level") << 90000 << 1 << 90000 << 90000;
        QTest::newRow("third level") << 12300 << 3 << 12300 << 10000;
        QTest::newRow("fifth level") << 12345 << 5 << 12345 << 10000;
        QTest::newRow("a gap ends the level") << 10203 << 1 << 10000 << 10000;
    }
    void pathCodes() {
        QFETCH(int, code);
        QFETCH(int, level);
        QFETCH(int, prefixAtLevel);
        QFETCH(int, prefixAt1);
        QCOMPARE(int(QV9cvt::fcnCodeLevel(code)), level);
        QCOMPARE(QV9cvt::fcnCodePrefix(code, qint16(level)), prefixAtLevel);
        QCOMPARE(QV9cvt::fcnCodePrefix(code, 1), prefixAt1);
        // The code of a node's i-th child: its prefix and the child's slot one level down.
        if (level < 5) {
            const int child = QV9cvt::fcnCodePrefix(code, qint16(level)) + 3 * int(std::pow(10, 4 - level));
            QCOMPARE(int(QV9cvt::fcnCodeLevel(child)), level + 1);
        }
    }
};

QV_TEST_MAIN(tst_splitpath)
} // namespace tests_splitpath
#include "tst_splitpath.moc"
