/*
 * Pins down how documents and their links are keyed, stamped, written and looked up. Key, stamp
 * and link-text checks call plain functions on fixed inputs. The two database tests each build
 * their own model file and hand its connection to a ModelContext. They write through that context,
 * then read back both with the read functions and with direct SQL, so a fault shared by writer and
 * reader still shows.
 */
#include "ModelFixture.h"
#include "QvTest.h"
#include "documents/DocumentKeys.h"
#include "documents/Hyperlinks.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"

#include <QLocale>

namespace tests_documentstore {

using namespace Documents;

class tst_DocumentStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keys() {
        // The kind's number leads the key, and the last two identifiers come out ordered although
        // N7 is passed before N4.
        QCOMPARE(pairKey(JudgmentNote, judgmentKey("N3", "N7", "N4")), QStringLiteral("5N3N4N7"));
        QCOMPARE(judgmentKey("N1", "N2", "N10"), QStringLiteral("N1N10N2"));   // character order: N10 first
        QCOMPARE(pairKey(InfoDoc, "N12"), QStringLiteral("0N12"));
        QVERIFY(pairKeyFits(CellNote, "A12345N1234567"));                       // 15 characters of identifiers
        // 16 characters of identifiers are refused; the key above has 14.
        QVERIFY(!pairKeyFits(CellNote, "A123456N12345678"));
    }

    // The same number under a "," and a "." locale.
    void stamp_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("point") << "en_US";
        QTest::newRow("comma") << "de_DE";
    }
    void stamp() {
        QFETCH(QString, locale);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const double s = modificationStamp(QDateTime(QDate(2003, 3, 14), QTime(15, 30, 12)));
        // The default locale is process-wide and a failing QCOMPARE returns at once, so it is put
        // back before the comparison.
        QLocale::setDefault(before);
        // The date forms the whole part as yymmdd without its leading zero (03 03 14 gives 30314),
        // the time the decimals as hhmmss (15:30:12 gives .153012).
        QCOMPARE(s, 30314.153012);
    }

    // Rows of one text by its key; an emptied document leaves no row.
    void documentRowsAndLinks() {
        QvTest::ModelFile f;
        ModelContext m;
        m.mAdoCn = f.connection();
        const QList<Link> links = {{"annual_report", "https://example.org/r"}, {"site", "https://example.org"}};
        writeDocument(m, "N12", "{\\rtf1 doc}", false, QDateTime::currentDateTime(), &links);
        QCOMPARE(readDocument(f.cn(), "N12").value_or(QString()), QStringLiteral("{\\rtf1 doc}"));
        // Links hang on the pair key, kind 0 before N12, while the Documents row is found by the
        // bare N12.
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM Hyperlinks WHERE HID = '0N12'").toInt(), 2);
        QCOMPARE(readLinks(f.cn(), "0N12").at(1).url, QStringLiteral("https://example.org"));
        // Holds for dates from 2010 on: 1 January 2010 stamps as 100101.
        QVERIFY(f.scalar("SELECT MODIFIED FROM Documents WHERE NID = 'N12'").toDouble() > 100000);
        writeDocument(m, "N12", QString(), true, QDateTime::currentDateTime(), nullptr);
        // An absent row reads as no value, which is distinct from an empty text.
        QVERIFY(!readDocument(f.cn(), "N12"));
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM Documents").toInt(), 0);
        // A key that is bound, not pasted: quotes are data.
        writeDocument(m, "N'1", "x", false, QDateTime::currentDateTime(), nullptr);
        QCOMPARE(readDocument(f.cn(), "N'1").value_or(QString()), QStringLiteral("x"));
    }

    // A failed write leaves the document and its links as they were.
    void failedWriteKeepsEverything() {
        QvTest::ModelFile f;
        ModelContext m;
        m.mAdoCn = f.connection();
        const QList<Link> old = {{"old", "https://old.example"}};
        writeDocument(m, "N2", "old text", false, QDateTime::currentDateTime(), &old);
        // The trigger refuses one URL only, so the first write has passed and the next fails on
        // its link.
        f.exec("CREATE TRIGGER fail BEFORE INSERT ON Hyperlinks WHEN NEW.URL = 'https://new.example' "
               "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        const QList<Link> next = {{"new", "https://new.example"}};
        QVERIFY(m.changes().unsaved());
        // Clears the mark left by the successful write; otherwise the check after the failure
        // could not tell who set it.
        m.changes().saved();
        QVERIFY_THROWS_EXCEPTION(QvError, writeDocument(m, "N2", "new text", false, QDateTime::currentDateTime(), &next));
        QVERIFY(!m.changes().unsaved());   // a write taken back notes nothing
        QCOMPARE(readDocument(f.cn(), "N2").value_or(QString()), QStringLiteral("old text"));
        QCOMPARE(readLinks(f.cn(), "0N2").size(), 1);
        QCOMPARE(readLinks(f.cn(), "0N2").at(0).url, QStringLiteral("https://old.example"));
        // The trigger looks at the URL alone, so the same link is refused under a node note's key
        // too, 3N2.
        QVERIFY_THROWS_EXCEPTION(QvError, replaceLinks(m, NodeNote, "N2", next));
        QCOMPARE(f.scalar("SELECT COUNT(*) FROM Hyperlinks WHERE HID = '3N2'").toInt(), 0);
        QVERIFY(!m.changes().unsaved());
    }

    void linkTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("linkText");
        QTest::newRow("inner blank") << "annual report" << "annual_report";
        QTest::newRow("outer blanks kept") << " a b " << " a_b ";
        // Only the outermost blank is kept: the first stays and the second becomes an underscore.
        QTest::newRow("two blanks and x") << "  x" << " _x";
    }
    void linkTexts() {
        QFETCH(QString, text);
        QFETCH(QString, linkText);
        QCOMPARE(CHyperlinks::linkText(text), linkText);
    }

    void wordAtCaret_data() {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("word");
        QTest::newRow("inside") << "see annual_report now" << 8 << "annual_report";
        // The word fills positions 4 to 16, so caret 17 stands just behind its last letter and
        // still finds it.
        QTest::newRow("at the end of the word") << "see annual_report now" << 17 << "annual_report";
        QTest::newRow("start of a line") << "first\nlink here" << 6 << "link";
        QTest::newRow("tab") << "a\tword" << 3 << "word";
        QTest::newRow("between blanks") << "a  b" << 2 << "";
    }
    void wordAtCaret() {
        QFETCH(QString, plain);
        QFETCH(int, caret);
        QFETCH(QString, word);
        QCOMPARE(Hyperlinks::wordAt(plain, caret), word);
    }

    // The first of two links with the same text is the one a word finds.
    void firstMatchingLink() {
        CHyperlinks links;
        links.AddObjectOnly("report", "https://first.example");
        links.AddObjectOnly("report", "https://second.example");
        links.AddObjectOnly(" _x", "https://x.example");
        // Positions count from 1, and 0 means no match. Both links named report are kept, which is
        // why the third one added is found at 3.
        QCOMPARE(links.indexOfWord("report"), 1);
        QCOMPARE(links.indexOfWord("_x"), 3);     // texts are trimmed before the comparison
        QCOMPARE(links.indexOfWord("Report"), 0);  // letter case counts
    }
};

QV_TEST_MAIN(tst_DocumentStore)
} // namespace tests_documentstore
#include "tst_documentstore.moc"
