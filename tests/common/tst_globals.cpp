#include "QvTest.h"
#include "ModelFixture.h"
#include "NullHostsHierarchy.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "model/ModelContext.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tests_globals {

// Answers of the masked password questions, and what they showed.
struct Box {
    // Only refers to the responder of a QvTest::Prompts object, which must outlive the Box; the
    // tests use a Box as a temporary within one statement.
    Prompt::ScriptedResponder &p;
    // Returns the same Box so that answers chain in the order of the questions:
    // answer("abc").answer("abc") serves the first entry and then its verification.
    Box &answer(const QString &text) {
        p.expectInput(text);
        return *this;
    }
    Box &cancel() {
        p.expectInputCancel();
        return *this;
    }
    // Puts each recorded question into one string, such as "New password|Password|masked", so that
    // one comparison covers wording, title, order and masking.
    static QStringList asked(Prompt::ScriptedResponder &p) {
        QStringList r;
        for (const auto &q : p.asked()) r << q.text + "|" + q.title + (q.masked ? "|masked" : "");
        return r;
    }
};

class tst_Globals : public QObject {
    Q_OBJECT
    // Catches what would be handed to the desktop, so no test opens anything.
    QvTest::UrlCatcher mCatcher{{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"), QStringLiteral("file")}};

    // A missing file and an empty one both give an empty string. The file is opened without
    // QIODevice::Text, so a CR in it stays visible to the test that forbids one.
    QString readLog() {
        QFile f(Globals::fcnLogFilePath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private Q_SLOTS:
    // Qt Test calls this before each test method and again before each data row, so no test sees
    // links or log lines of an earlier one. Settings saved in the registry are not reset here.
    void init() {
        mCatcher.opened.clear();
        QFile::remove(Globals::fcnLogFilePath());
    }

    // ---- text, paths, sorting ----
    void textHelpers() {
        QCOMPARE(Globals::fcnFirstLineInParens("Cost\r\nBenefit"), QString("(Cost) Benefit"));
        // Only the first line break counts: "a" goes into parentheses, the break becomes a blank,
        // and the second CR LF stays as it is. A text without a break gets no parentheses and is
        // only trimmed.
        QCOMPARE(Globals::fcnFirstLineInParens("a\r\nb\r\nc"), QString("(a) b\r\nc"));
        QCOMPARE(Globals::fcnFirstLineInParens("  one line  "), QString("one line"));
        QCOMPARE(Globals::fcnTrimAtNul(QString("abc") + QChar(0) + "junk"), QString("abc"));
        // A text without a NUL gives an empty string, not the text itself.
        QCOMPARE(Globals::fcnTrimAtNul("abc"), QString());
    }

    void splitFileExtension_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("ext");
        QTest::newRow("none") << "model" << "model" << "";
        QTest::newRow("trailing point") << "model." << "model" << "";
        QTest::newRow("last point") << "a.b.ahp" << "a.b" << "ahp";
        // The split is made at the last point of the whole path, and slashes play no part in it,
        // so "/x/a.b/file" is cut inside the folder's name.
        QTest::newRow("point in folder") << "/x/a.b/file" << "/x/a" << "b/file";
    }
    void splitFileExtension() {
        QFETCH(QString, path);
        QFETCH(QString, base);
        QFETCH(QString, ext);
        // Both start with a value that no row expects, so an output the function leaves unset
        // fails the comparison, also where an empty extension is expected.
        QString b = "?", e = "?";
        Functions::subSplitFileExtension(path, b, e);
        QCOMPARE(b, base);
        QCOMPARE(e, ext);
    }

    void pathNames() {
        // The prefix goes before the file name, not before the folder, and the extension is
        // replaced, not added to.
        QCOMPARE(Globals::fcnBackupFileName("/home/me/Models/Car.ahp"), QString("/home/me/Models/Backup of Car.AHb"));
        QCOMPARE(Globals::fcnBackupFileName("Car.ahp"), QString("Backup of Car.AHb"));
        QCOMPARE(Globals::fcnAutoSaveFileName(), QDir::tempPath() + "/~$QVtmp.ahp");
        // A path that does not exist gives an empty string; an existing one comes back as its
        // absolute path.
        QCOMPARE(Globals::fcnShortPathName(QvTest::root() + "/no/such/file"), QString());
        QCOMPARE(Globals::fcnShortPathName(QvTest::root()), QDir(QvTest::root()).absolutePath());
    }

    // The model path of the program's arguments: a path that names a file is
    // taken whole, commas and blanks included; otherwise its first comma item.
    void modelPathFromArguments_data() {
        // The folder's name holds a comma too, so cutting at the first comma would already break
        // the path there. The files are created here because their existence decides whether an
        // argument is taken whole.
        const QString folder = QvTest::tempPath(QStringLiteral("co,mma"));
        QDir().mkpath(folder);
        const QString withComma = folder + QStringLiteral("/a,b.ahp");
        const QString withBlank = QvTest::tempPath(QStringLiteral("my model.ahp"));
        for (const QString &f : {withComma, withBlank}) {
            QVERIFY(QvTest::writeFile(f));
        }
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("path");
        QTest::newRow("a file with commas") << QStringList{withComma} << withComma;
        QTest::newRow("a file with commas, quoted") << QStringList{'"' + withComma + '"'} << withComma;
        // Splitting at the blank gives what a program receives for an unquoted path: one argument
        // ending in "my" and a second one "model.ahp". They have to be joined with a blank again
        // to name the file.
        QTest::newRow("a file with a blank in two arguments")
            << withBlank.split(QLatin1Char(' ')) << withBlank;
        // The whole text names no file, so it is cut at the comma and "PID=2" is dropped.
        QTest::newRow("no file: the first comma item") << QStringList{"/no/such.ahp,PID=2"} << "/no/such.ahp";
        // The quotes are removed, while the blank between them stays part of the path.
        QTest::newRow("no file, quoted first item") << QStringList{"\"/no/such one.ahp\", x"} << "/no/such one.ahp";
        QTest::newRow("nothing") << QStringList{} << QString();
    }
    void modelPathFromArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, path);
        QCOMPARE(Globals::fcnModelPathFromArguments(arguments), path);
    }

    void sortWithIndex() {
        std::vector<double> keys{0, 0.2, 0.5, 0.2};
        std::vector<QString> items{"", "p", "q", "r"};
        Globals::subSortWithIndex(keys, items);
        QCOMPARE(keys, (std::vector<double>{0, 0.2, 0.2, 0.5}));
        QCOMPARE(items, (std::vector<QString>{"", "q", "p", "r"}));
    }
    void quickSort() {
        // The first value, 9, and the last, -4, are out of order on purpose: a sort that went
        // beyond its range would move them. The repeated 3 and 2 cover equal values.
        std::vector<double> a{9, 3, 7, 3, -1, 0.5, 8, 2, 2, 10, -4};
        std::vector<double> sorted = a;
        // The end iterator is exclusive while the bounds of subQuickSort are inclusive. With 11
        // values both cover the indexes 1 to 9.
        std::sort(sorted.begin() + 1, sorted.end() - 1);
        Globals::subQuickSort(a, 1, int(a.size()) - 2);   // only the range moves
        QCOMPARE(a, sorted);
    }

    // ---- event log and mail ----
    void logLineFormat() {
        Globals::subWriteLog("Counter moved past 12", "Car", false);
        Globals::subWriteLog("no model open");
        Globals::subWriteLog("The model could not be opened.\n\nTable People: no facilitator.\r\nReport it.", "Car", false);
        const QString log = readLog();
        QVERIFY(!log.contains('\r'));
        const QStringList lines = log.split("\n");
        QCOMPARE(lines.size(), 4);   // three lines, each ended by LF
        const QRegularExpression form("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d Counter moved past 12 with model Car$");
        QVERIFY2(form.match(lines[0]).hasMatch(), qPrintable(lines[0]));
        // Without a model name the line still has its " with model " part, with nothing after the
        // last blank.
        QVERIFY(lines[1].endsWith(" no model open with model "));
        // Each line break becomes one blank, and CR LF counts as one break: "\n\n" leaves two
        // blanks, "\r\n" one. That keeps an entry on a single line of the log.
        QVERIFY2(lines[2].endsWith(" The model could not be opened.  Table People: no facilitator. Report it. with model Car"),
                 qPrintable(lines[2]));
        QCOMPARE(lines[3], QString());
        QVERIFY(mCatcher.opened.isEmpty());   // reports off: only the file changes
    }
    void logThatCannotBeWrittenIsSkipped() {
        QDir().mkpath(Globals::fcnLogFilePath());   // a folder where the file should be
        Globals::subWriteLog("lost", "Car", true);
        // The folder has to go before the next test, because QFile::remove in init does not delete
        // folders.
        QVERIFY(QDir().rmdir(Globals::fcnLogFilePath()));
        QVERIFY(mCatcher.opened.isEmpty());
    }
    void logLineIsOfferedForMail() {
        Globals::subWriteLog("first", "Car", true);   // no support address: nothing to mail
        QVERIFY(mCatcher.opened.isEmpty());
        // init does not clear this setting, so the case without an address has to run before it is
        // saved.
        Registry::subSaveSetting("Option", "SupportEMailAddress", "support@example.org");
        Globals::subWriteLog("Line one\r\nline two", "Car", true);
        QCOMPARE(mCatcher.opened.size(), 1);
        // Fully encoded, because the default form of toString would show the blanks decoded and
        // the texts below would not be found.
        const QString link = mCatcher.opened.first().toString(QUrl::FullyEncoded);
        QVERIFY2(link.startsWith("mailto:support@example.org?subject=log%20file&body="), qPrintable(link));
        QVERIFY2(link.contains("Line%20one%20line%20two%20with%20model%20Car"), qPrintable(link));
        QVERIFY(readLog().contains("Line one line two with model Car\n"));
    }
    void mailLink() {
        QCOMPARE(clsMail::fcnMailLink("a@b.c", "log file", "one\r\ntwo"), QString("mailto:a@b.c?subject=log file&body=one%0D%0Atwo"));
        QCOMPARE(clsMail::fcnMailLink("a@b.c", "s", "b", "cc@b.c"), QString("mailto:a@b.c?cc=cc@b.c&subject=s&body=b"));
        // An empty cc leaves the whole field out instead of giving "cc=". Copies stand before the
        // subject.
        QCOMPARE(clsMail::fcnMailLink("a@b.c", "s", "b", "", "x@y"), QString("mailto:a@b.c?bcc=x@y&subject=s&body=b"));
        // Characters that would end a field early are escaped.
        QCOMPARE(clsMail::fcnMailLink("a@b.c", "s", "R&D 100% #1?"), QString("mailto:a@b.c?subject=s&body=R%26D 100%25 %231%3F"));
    }

    // ---- links ----
    void linksOpenOnlyDocumentsAndWebAddresses() {
        const QString doc = QvTest::tempPath("notes.txt");
        QVERIFY(QvTest::writeFile(doc));
        const QString prog = QvTest::tempPath("run.sh");
        QFile p(prog);
        QVERIFY(p.open(QIODevice::WriteOnly));
        p.close();
        // The file exists and may be executed, so its refusal below has another cause than that of
        // the missing file.
        p.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QVERIFY(Globals::fcnOpenLink("https://example.org/a?b=1"));
        QVERIFY(Globals::fcnOpenLink("mailto:a@b.c"));
        QVERIFY(Globals::fcnOpenLink(doc));
        QVERIFY(Globals::fcnOpenLink(QUrl::fromLocalFile(doc).toString()));
        QVERIFY(!Globals::fcnOpenLink(prog));
        QVERIFY(!Globals::fcnOpenLink(QvTest::tempPath("missing.txt")));
        QVERIFY(!Globals::fcnOpenLink("ftp://example.org/x"));
        QVERIFY(!Globals::fcnOpenLink("javascript:alert(1)"));
        QVERIFY(!Globals::fcnOpenLink(""));
        // Four links were accepted above and five refused, so this also shows that a refused link
        // opens nothing.
        QCOMPARE(mCatcher.opened.size(), 4);
        // The third accepted link was given as a plain path and reaches the desktop as a file URL.
        QCOMPARE(mCatcher.opened[2], QUrl::fromLocalFile(doc));

        mCatcher.opened.clear();
        QVERIFY(Globals::fcnOpenUrlInBrowser(nullptr, "http://example.org/setup"));
        // This function is narrower than fcnOpenLink: the mail address and the document accepted
        // there are refused here.
        QVERIFY(!Globals::fcnOpenUrlInBrowser(nullptr, "mailto:a@b.c"));
        QVERIFY(!Globals::fcnOpenUrlInBrowser(nullptr, doc));
        QCOMPARE(mCatcher.opened, QList<QUrl>{QUrl("http://example.org/setup")});
    }

    // ---- passwords ----
    void passwordHashes() {
        const QString h = Globals::fcnScramblePassword("Secret", 10);
        QVERIFY2(h.startsWith("pbkdf2$"), qPrintable(h));
        // The four fields are parted by "$"; the second is the number of rounds, which
        // costlyStoredFormIsRefused replaces.
        QCOMPARE(h.split('$').size(), 4);
        QVERIFY(!h.contains("Secret", Qt::CaseInsensitive));
        QVERIFY(Globals::fcnIsPasswordHash(h));
        // Two hashes can therefore not be compared as texts to see whether the passwords are
        // equal; fcnPasswordMatches has to do it.
        QVERIFY(h != Globals::fcnScramblePassword("SECRET"));   // salted
        // Case does not matter; every other difference does, also past the 10th character.
        QVERIFY(Globals::fcnPasswordMatches("secret", h));
        QVERIFY(Globals::fcnPasswordMatches("SECRET", h));
        QVERIFY(!Globals::fcnPasswordMatches("secret1", h));
        const QString longOne = Globals::fcnScramblePassword("ABCDEFGHIJ-1");
        // The two passwords differ only in their 12th character, so a check that stopped at the
        // 10th would accept this one.
        QVERIFY(!Globals::fcnPasswordMatches("ABCDEFGHIJ-2", longOne));
        QVERIFY(Globals::fcnPasswordMatches("abcdefghij-1", longOne));
    }
    void emptyAndUnknownPasswords() {
        // An empty password is stored as an empty string, not as a hash, and that is how "no
        // password" is recognised later.
        QCOMPARE(Globals::fcnScramblePassword(""), QString());
        QVERIFY(Globals::fcnPasswordMatches("", ""));        // no password, none given
        QVERIFY(!Globals::fcnPasswordMatches("x", ""));
        QVERIFY(!Globals::fcnPasswordMatches("", Globals::fcnScramblePassword("x")));
        // A stored text this program did not write matches nothing, not even itself.
        QVERIFY(!Globals::fcnIsPasswordHash("ABCDEFGHIJ"));
        QVERIFY(!Globals::fcnPasswordMatches("ABCDEFGHIJ", "ABCDEFGHIJ"));
        // It has the right beginning and four fields, but "abc" is no number of rounds and the
        // last two fields are empty.
        QVERIFY(!Globals::fcnPasswordMatches("x", "pbkdf2$abc$$"));
    }
    // A stored form that asks for far more rounds than this program writes is
    // refused at once, with a message, instead of holding the window.
    void costlyStoredFormIsRefused() {
        const QString h = Globals::fcnScramblePassword("Secret");
        const QStringList parts = h.split('$');
        // Only the number of rounds is changed. The form stays valid, as the next check shows, and
        // the entry tried below is the right password, so the refusal can rest on the rounds
        // alone.
        const QString costly = QStringList{parts[0], "10000000", parts[2], parts[3]}.join('$');
        QVERIFY(Globals::fcnIsPasswordHash(costly));
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, "rounds of hashing");
        QVERIFY(!Globals::fcnPasswordMatches("secret", costly));
        QV_VERIFY_PROMPTS(p);
        QVERIFY(readLog().contains("The stored password cannot be checked"));
        // At the facilitator's login every attempt is refused; the user gives up.
        QvTest::Prompts login;
        // Each attempt brings two messages: first why the check was refused, then that the
        // password is not correct. The question comes again until it is cancelled.
        login->expectInput("secret")
            .expectMessage(Prompt::vbOK, "cannot be checked")
            .expectMessage(Prompt::vbOK, "The password is not correct. Try again.")
            .expectInputCancel();
        QString entered;
        QVERIFY(!Globals::fcnAskFacilitatorPassword(costly, entered));
        QV_VERIFY_PROMPTS(login);
    }

    void askNewPassword() {
        {
            QvTest::Prompts p;
            Box{*p}.answer("abc").answer("abc");
            // The password comes back in capitals, but only after the two entries were compared as
            // typed.
            QCOMPARE(Globals::fcnAskNewPassword(nullptr, "New password", "Password"), QString("ABC"));
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(Box::asked(*p), (QStringList{"New password|Password|masked", "Verify New password|Password|masked"}));
        }
        {   // The entries are compared exactly: a mismatch asks both again.
            QvTest::Prompts p;
            Box{*p}.answer("abc").answer("ABC");
            p->expectMessage(Prompt::vbOK, "Doesn't match.  Try Again.");
            Box{*p}.answer("x").answer("x");
            QCOMPARE(Globals::fcnAskNewPassword(nullptr, "New password", "Password"), QString("X"));
            QV_VERIFY_PROMPTS(p);
        }
        {
            QvTest::Prompts p;
            // Cancelling the verification drops the first entry too; nothing half confirmed is
            // returned.
            Box{*p}.answer("abc").cancel();
            QCOMPARE(Globals::fcnAskNewPassword(nullptr, "New password", "Password"), QString());
            QV_VERIFY_PROMPTS(p);
        }
        {
            QvTest::Prompts p;
            // An empty first entry ends the dialogue without a verification, so one answer is
            // enough. The caller gets the same empty string as after a cancel.
            Box{*p}.answer("");
            QCOMPARE(Globals::fcnAskNewPassword(nullptr, "New password", "Password"), QString());
            QV_VERIFY_PROMPTS(p);
        }
    }
    void askFacilitatorPassword() {
        QString entered = "untouched";
        {
            QvTest::Prompts p;   // no password: no question
            QVERIFY(Globals::fcnAskFacilitatorPassword("", entered));
            QV_VERIFY_PROMPTS(p);
        }
        const QString stored = Globals::fcnScramblePassword("BOSS");
        {
            QvTest::Prompts p;
            Box{*p}.answer("wrong");
            p->expectMessage(Prompt::vbOK, "The password is not correct. Try again.");   // a wrong entry is told before the next try
            Box{*p}.answer("boss");
            QVERIFY(Globals::fcnAskFacilitatorPassword(stored, entered));
            // The entry is handed back in capitals, although "boss" was typed.
            QCOMPARE(entered, QString("BOSS"));
            QV_VERIFY_PROMPTS(p);
            QCOMPARE(Box::asked(*p).first(), QString("Enter Facilitator Password|Facilitator Password|masked"));
        }
        {
            QvTest::Prompts p;
            Box{*p}.cancel();
            QVERIFY(!Globals::fcnAskFacilitatorPassword(stored, entered));
            QV_VERIFY_PROMPTS(p);
        }
    }

    // ---- with the current model ----
    void mainWindowMembers() {
        const std::unique_ptr<ModelContext> model = QvTest::newModel();
        ModelContext &w = *model;
        // Declared after the model, so it is destroyed first, while the model it refers to still
        // exists.
        const QvTest::CurrentModel current(w);
        w.mModelName = "Car.ahp";
        Globals::subWriteLog("repaired");
        // The call names no model, so the name comes from the current one, extension included.
        QVERIFY(readLog().contains(" repaired with model Car.ahp\n"));
        QVERIFY(mCatcher.opened.isEmpty());

        w.mFacilitatorPassword = Globals::fcnScramblePassword("BOSS");
        QvTest::Prompts p;
        // One answer serves both calls below: the second must not ask, since no password is stored
        // by then.
        Box{*p}.answer("boss");
        bool ok = false;
        Globals::subAskFacilitatorPassword(ok);
        QVERIFY(ok);
        QCOMPARE(w.mUserSuppliedPassword, QString("BOSS"));
        w.mFacilitatorPassword = QVariant();   // none stored: no question
        Globals::subAskFacilitatorPassword(ok);
        QVERIFY(ok);
        QV_VERIFY_PROMPTS(p);
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it, outside the namespace.
QV_TEST_MAIN(tst_Globals)

} // namespace tests_globals
#include "tst_globals.moc"
