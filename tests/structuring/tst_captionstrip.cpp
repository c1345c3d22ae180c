// The name part of a node caption: local groups before global ones, each
// search from the first character, only blanks trimmed.
#include "QvTest.h"

#include "common/strBas.h"

namespace tests_captionstrip {

class tst_CaptionStrip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with strip() by name and runs that once per row, fetching columns by
    // these names.
    void strip_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("plain") << "Cost" << "Cost";
        QTest::newRow("blanks around") << "  Cost  " << "Cost";
        QTest::newRow("local") << "Cost (L: 0.250)" << "Cost";
        QTest::newRow("global") << "Cost (G: 0.125)" << "Cost";
        QTest::newRow("combined") << "Cost (L: 0.250 G: 0.125)" << "Cost";
        // With no closing bracket, everything from the opening one to the end goes.
        QTest::newRow("unclosed") << "Cost (L: 0.250" << "Cost";
        QTest::newRow("both groups") << "Cost (L: a) (G: b)" << "Cost";
        QTest::newRow("middle keeps both blanks") << "A (L: 1) B" << "A  B";
        QTest::newRow("no blank before") << "(L: 1)Name" << "Name";
        QTest::newRow("only a group") << " (L: 1)" << "";
        QTest::newRow("first close only") << "Name (L: 0.5))" << "Name )";
        // Order matters here: removing the local group first leaves "A (G: 1  B) C", whose bracket
        // then closes the global one. Global first would stop at the bracket after 2 and leave "A
        // B) C".
        QTest::newRow("local inside global") << "A (G: 1 (L: 2) B) C" << "A  C";
        QTest::newRow("lower case") << "Risk (l: 1)" << "Risk (l: 1)";
        QTest::newRow("no blank after colon") << "Risk (L:1)" << "Risk (L:1)";
        // The bracket closing the global group must not be taken as the end of the later local
        // one.
        QTest::newRow("local after global") << "X (G: 1) Y (L: 2)" << "X  Y";
        QTest::newRow("tab before final group") << "Cost\t(L: 0.5)" << "Cost\t";
        QTest::newRow("line break kept") << "\nCost " << "\nCost";
    }
    void strip() {
        QFETCH(QString, caption);
        QFETCH(QString, name);
        // Kept to show that stripping returns a new string and leaves the caller's caption
        // unchanged.
        const QString before = caption;
        QCOMPARE(strBas::fcnStripPriorityText(caption), name);
        QCOMPARE(caption, before);
    }
};

QV_TEST_MAIN(tst_CaptionStrip)
} // namespace tests_captionstrip
#include "tst_captionstrip.moc"
