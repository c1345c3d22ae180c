// Every file an export writes into a folder the user picks, against another
// program that takes the fresh name the file is being written under (in a
// folder others may write, the private folder it is made in) and puts its
// own file, a FIFO or a link to a file of the user's there between the
// writer's steps: nothing of the export reaches what was put there, the file
// it links to stays as it was, nothing waits on the FIFO, and the export is
// written whole all the same. The pages of an HTML report, whose names the
// program makes up, are never written through a link, a FIFO or another
// user's file put at their names.
#include "QvTest.h"

#include "documents/frmRTF.h"
#include "model/FileUtils.h"
#include "platform/SafeWrite.h"
#include "platform/grid/FlexGrid.h"
#include "platform/office/Workbook.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/printing/WordDocument.h"
#include "platform/prompt.h"
#include "platform/reports/ReportExport.h"
#include "platform/richtext/RichTextEdit.h"
#include "sensitivity/SensPrint.h"
#include "synthesis/SynthesisPrint.h"
#include "synthesis/SynthesisSpreadsheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPrinter>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tests_exportwrites {

enum class Attack { None, OthersFile, Fifo, Link };

// One export: writes its file at path (a name in folder); empty on success,
// else what it says (a message it shows included).
using Export = std::function<QString(const QString &path)>;

Printing::PageDocument onePage() {
    Printing::PageDocument doc(QPageLayout(QPageSize(QSizeF(4, 6), QPageSize::Inch), QPageLayout::Portrait,
                                           QMarginsF(36, 36, 36, 36), QPageLayout::Point));
    doc.startDoc();
    doc.paragraph(QStringLiteral("The export's own text"));
    doc.endDoc();
    return doc;
}

ReportEngine::ReportPages reportPages() {
    ReportEngine::ReportPages pages;
    ReportEngine::ReportPage page;
    page.size = QSizeF(11906, 16838);
    ReportEngine::PlacedItem item;
    item.box = QRectF(1440, 1440, 4000, 300);
    item.text = QStringLiteral("The export's own text");
    item.font = QFont(QStringLiteral("DejaVu Sans"), 10);
    page.items.append(item);
    pages.pages.append(page);
    return pages;
}

// A message the export shows, as its result.
QString shown(QvTest::Prompts &prompts) {
    for (const Prompt::Request &r : prompts->asked())
        if (r.kind == Prompt::Kind::Message) return r.text;
    return QString();
}

QMap<QString, Export> exports() {
    QMap<QString, Export> e;
    e[QStringLiteral("docx")] = [](const QString &path) {
        QString why;
        return Printing::writeWordDoc(onePage(), path, &why) ? QString() : why;
    };
    e[QStringLiteral("xlsx workbook")] = [](const QString &path) {
        Office::Workbook book;
        book.sheets.emplace_back();
        book.sheets.back().name = QStringLiteral("Sheet1");
        book.sheets.back().put(1, 1, QStringLiteral("The export's own text"));
        return Office::writeWorkbook(path, book);
    };
    e[QStringLiteral("xlsx report")] = [](const QString &path) {
        ReportEngine::XlsOptions o;
        o.fileName = path;
        return ReportEngine::exportXls(reportPages(), o);
    };
    e[QStringLiteral("xlsx synthesis")] = [](const QString &path) {
        SynthesisDetailsTable t;
        t.levels = 2;
        t.rows.push_back({{QStringLiteral("Cost")}, QStringLiteral("Alpha"), 1, 0.6});
        t.rows.push_back({{QStringLiteral("Cost")}, QStringLiteral("Beta"), 2, 0.4});
        return SynthesisSpreadsheet::writeWorkbook(path, t);
    };
    e[QStringLiteral("pdf")] = [](const QString &path) {
        QString why;
        return onePage().writePdf(path, &why) ? QString() : why;
    };
    e[QStringLiteral("svg picture")] = [](const QString &path) {
        QString why;
        return onePage().writeSvg(1, path, &why) ? QString() : why;
    };
    e[QStringLiteral("png picture")] = [](const QString &path) {
        QString why;
        return SensPrint::writePicture(onePage(), 1, path, &why) ? QString() : why;
    };
    e[QStringLiteral("report rtf")] = [](const QString &path) { return ReportEngine::exportRtf(reportPages(), path); };
    e[QStringLiteral("report pdf")] = [](const QString &path) {
        ReportEngine::PdfOptions o;
        o.fileName = path;
        return ReportEngine::exportPdf(reportPages(), o);
    };
    e[QStringLiteral("report text")] = [](const QString &path) {
        ReportEngine::TextOptions o;
        o.fileName = path;
        return ReportEngine::exportText(reportPages(), o);
    };
    e[QStringLiteral("report html")] = [](const QString &path) {
        ReportEngine::HtmlOptions o;
        o.prefix = QFileInfo(path).absolutePath() + QStringLiteral("/report");
        o.multiPage = false;
        return ReportEngine::exportHtml(reportPages(), o);
    };
    e[QStringLiteral("synthesis print")] = [](const QString &path) {
        FlexGrid grid;
        grid.setCols(2);
        grid.setRows(2);
        grid.setFixedRows(1);
        grid.setTextMatrix(0, 1, QStringLiteral("Alts"));
        grid.setTextMatrix(1, 1, QStringLiteral("Alpha"));
        SynthesisPrint::Job job;
        job.title = QStringLiteral("Model");
        job.grid = &grid;
        QvTest::Prompts prompts;
        prompts->expectMessage(Prompt::vbOK, QStringLiteral("could not be written"));
        const bool ok = SynthesisPrint::exportPdf(job, path);
        return ok ? QString() : shown(prompts);
    };
    e[QStringLiteral("rich text save")] = [](const QString &path) {
        frmRTF editor(nullptr);
        editor.rtfData->setPlainText(QStringLiteral("The export's own text"));
        QvTest::Prompts prompts;
        prompts->expectFile(Prompt::Kind::SaveFile, path);
        prompts->expectMessage(Prompt::vbOK, QStringLiteral("could not be written"));
        editor.mnuFileSaveAs_Click();
        return shown(prompts);
    };
    e[QStringLiteral("rich text print to file")] = [](const QString &path) {
        frmRTF editor(nullptr);
        editor.rtfData->setPlainText(QStringLiteral("The export's own text"));
        Printing::setPrintDialog([&](QPrinter &printer, int, QWidget *) {
            printer.setOutputFileName(path);
            return true;
        });
        QvTest::Prompts prompts;
        prompts->expectMessage(Prompt::vbOK, QStringLiteral("could not be written"));
        editor.mnuFilePrint_Click();
        Printing::setPrintDialog({});
        return shown(prompts);
    };
    e[QStringLiteral("file copy")] = [](const QString &path) {
        const QString from = QvTest::tempPath(QStringLiteral("exportwrites-source.bin"));
        if (!QvTest::writeFile(from, QByteArray("The export's own text"))) return QStringLiteral("no source");
        QString why;
        return FileUtils::copyFile(from, path, &why) ? QString() : why;
    };
    return e;
}

QString extensionOf(const QString &name) {
    if (name.startsWith(QLatin1String("xlsx"))) return QStringLiteral(".xlsx");
    if (name == QLatin1String("docx")) return QStringLiteral(".docx");
    if (name.contains(QLatin1String("svg"))) return QStringLiteral(".svg");
    if (name.contains(QLatin1String("png"))) return QStringLiteral(".png");
    if (name.contains(QLatin1String("pdf")) || name.contains(QLatin1String("print"))) return QStringLiteral(".pdf");
    if (name.contains(QLatin1String("rtf")) || name.contains(QLatin1String("rich"))) return QStringLiteral(".rtf");
    return QStringLiteral(".txt");
}

// Every file of folder by name, with its bytes (a FIFO's and a link's as what they are).
QMap<QString, QByteArray> contents(const QString &folder) {
    QMap<QString, QByteArray> out;
    for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        struct stat st {};
        ::lstat(QFile::encodeName(f.absoluteFilePath()).constData(), &st);
        if (S_ISLNK(st.st_mode)) out[f.fileName()] = "link to " + QFile::encodeName(f.symLinkTarget());
        else if (S_ISFIFO(st.st_mode)) out[f.fileName()] = "fifo";
        else out[f.fileName()] = QvTest::fileBytes(f.absoluteFilePath());
    }
    return out;
}

class tst_ExportWrites : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { SafeWrite::setStepHook({}); }

    void attackedBetweenSteps_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("attack");
        const QList<QPair<const char *, SafeWrite::Step>> steps{{"made", SafeWrite::Step::Created},
                                                                 {"written", SafeWrite::Step::Written},
                                                                 {"synced", SafeWrite::Step::Synced},
                                                                 {"renaming", SafeWrite::Step::Renaming}};
        const QList<QPair<const char *, Attack>> attacks{
            {"another's file", Attack::OthersFile}, {"fifo", Attack::Fifo}, {"link to bait", Attack::Link}};
        for (const QString &w : exports().keys()) {
            QTest::addRow("%s, untouched", qPrintable(w)) << w << int(SafeWrite::Step::Renaming) << int(Attack::None);
            for (const auto &s : steps)
                for (const auto &a : attacks)
                    QTest::addRow("%s, %s when %s", qPrintable(w), a.first, s.first) << w << int(s.second) << int(a.second);
        }
    }
    void attackedBetweenSteps() {
        QFETCH(QString, writer);
        QFETCH(int, step);
        QFETCH(int, attack);
        const QString folder = QvTest::freshFolder(QStringLiteral("exportwrites-shared"));
        const QString baitFolder = QvTest::freshFolder(QStringLiteral("exportwrites-bait"));
        // A folder others may write into, as a shared one is.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
        const QString bait = baitFolder + QStringLiteral("/bait.txt");
        QVERIFY(QvTest::writeFile(bait, "the user's own file"));
        const QString target = folder + QStringLiteral("/export") + extensionOf(writer);
        QVERIFY(QvTest::writeFile(target, "the target as it was"));
        const QMap<QString, QByteArray> before = contents(folder);

        int fired = 0;
        QString attacked;
        int reader = -1;
        SafeWrite::setStepHook([&](const QString &tmp, SafeWrite::Step s) {
            if (int(s) != step || fired++ || Attack(attack) == Attack::None) return;
            attacked = QFileInfo(tmp).fileName();
            const QByteArray name = QFile::encodeName(tmp);
            QVERIFY(QFileInfo(tmp).isDir());
            QCOMPARE(::rename(name.constData(), (name + ".taken").constData()), 0);
            switch (Attack(attack)) {
            case Attack::OthersFile: {
                QVERIFY(QvTest::writeFile(tmp, "another user's file"));
                ::chmod(name.constData(), 0666);
                ::chown(name.constData(), 65534, 65534);   // where the test may give it away
                break;
            }
            case Attack::Fifo:
                QCOMPARE(::mkfifo(name.constData(), 0666), 0);
                // Held open for reading, so a writer that opened it would
                // not wait but leave its bytes here to be seen.
                reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                QVERIFY(reader >= 0);
                break;
            case Attack::Link:
                QCOMPARE(::symlink(QFile::encodeName(bait).constData(), name.constData()), 0);
                break;
            case Attack::None:
                break;
            }
        });
        const QString result = exports().value(writer)(target);
        SafeWrite::setStepHook({});
        QVERIFY2(fired > 0, "the export did not write through its checked temporary");

        if (Attack(attack) == Attack::None) {
            QVERIFY2(result.isEmpty(), qPrintable(result));
            QVERIFY(QvTest::fileBytes(target) != QByteArray("the target as it was") || writer == QLatin1String("report html"));
            return;
        }
        QVERIFY2(result.isEmpty(), qPrintable(writer + QStringLiteral(": ") + result));
        QCOMPARE(QvTest::fileBytes(bait), QByteArray("the user's own file"));
        QMap<QString, QByteArray> after = contents(folder);
        const QByteArray put = after.take(attacked);
        // The private folder taken away is left where it went, empty and the user's alone.
        const QString taken = folder + QLatin1Char('/') + attacked + QStringLiteral(".taken");
        after.remove(attacked + QStringLiteral(".taken"));
        QVERIFY(QFileInfo(taken).isDir());
        QVERIFY(QDir(taken).isEmpty());
        QCOMPARE(QFileInfo(taken).permissions() & 0x0077, QFileDevice::Permissions());
        if (writer != QLatin1String("report html")) {
            QCOMPARE(after.keys(), before.keys());
            QVERIFY(QvTest::fileBytes(target) != QByteArray("the target as it was"));
        }
        switch (Attack(attack)) {
        case Attack::OthersFile: QCOMPARE(put, QByteArray("another user's file")); break;
        case Attack::Fifo: {
            QCOMPARE(put, QByteArray("fifo"));
            char c = 0;
            QCOMPARE(::read(reader, &c, 1), ssize_t(0));   // nobody wrote into it
            ::close(reader);
            break;
        }
        case Attack::Link: QCOMPARE(put, "link to " + QFile::encodeName(bait)); break;
        case Attack::None: break;
        }
    }

    // The pages of an HTML report take names made up from the prefix: a link
    // another user put at one (to a file of the user's or to /dev/zero), a
    // FIFO or a file of his own is refused with whose it is, in a sticky and
    // in a group folder, and nothing of the report is left there.
    void reportPageNameIsNeverFollowed_data() {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<uint>("folderMode");
        for (const char *a : {"link to the user's file", "link to /dev/zero", "fifo", "his file"})
            for (const uint mode : {01777u, 02775u}) QTest::addRow("%s, %o", a, mode) << QString::fromLatin1(a) << mode;
    }
    void reportPageNameIsNeverFollowed() {
        if (::geteuid() != 0) QSKIP("needs a second user: only the administrator can give a file to another user here");
        QFETCH(QString, planted);
        QFETCH(uint, folderMode);
        const QString folder = QvTest::freshFolder(QStringLiteral("exportwrites-pages"));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
        const QString victim = folder + QStringLiteral("/notes.txt");
        QVERIFY(QvTest::writeFile(victim, "the user's notes"));
        // The names the report takes, from a first export.
        const auto exportReport = exports().value(QStringLiteral("report html"));
        QCOMPARE(exportReport(folder + QStringLiteral("/x")), QString());
        QStringList pages = QDir(folder).entryList({QStringLiteral("report*")}, QDir::Files);
        QVERIFY(!pages.isEmpty());
        for (const QString &page : pages) QVERIFY(QFile::remove(folder + QLatin1Char('/') + page));
        const QString at = folder + QLatin1Char('/') + pages.last();
        const QByteArray n = QFile::encodeName(at);
        if (planted.startsWith(QLatin1String("link")))
            QCOMPARE(::symlink(planted.endsWith(QLatin1String("zero")) ? "/dev/zero" : QFile::encodeName(victim).constData(), n.constData()), 0);
        else if (planted == QLatin1String("fifo")) QCOMPARE(::mkfifo(n.constData(), 0666), 0);
        else QVERIFY(QvTest::writeFile(at, "his own"));
        QCOMPARE(::lchown(n.constData(), 65534, 65534), 0);
        const QMap<QString, QByteArray> before = contents(folder);
        const QString why = exportReport(folder + QStringLiteral("/x"));
        QVERIFY2(why.contains(QLatin1String("the user nobody")), qPrintable(why));
        QCOMPARE(contents(folder), before);
    }
};

QV_TEST_MAIN(tst_ExportWrites)
} // namespace tests_exportwrites
#include "tst_exportwrites.moc"
