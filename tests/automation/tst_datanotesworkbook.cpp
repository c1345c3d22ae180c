// The data-and-notes workbook of one alternative: the export read back by our
// reader and by an independent one (cells, formats, widths, validations, the
// hidden list sheet); the unchanged file and a copy edited by a third-party
// writer read back into the data grid; every refused workbook changing
// nothing; a store failing part-way put back; the participant mismatch told
// only where someone can read it.
#include "ProgressClock.h"
#include "QvTest.h"
#include "WindowCalls.h"
#include "ModelFixture.h"
#include "XlsxRead.h"
#include "WindowCalls.h"

#include "automation/Session.h"
#include "common/Registry.h"
#include "model/ModelContext.h"
#include "shell/WindowParts.h"
#include "automation/DataNotesWorkbook.h"
#include "platform/QvError.h"
#include "platform/office/Workbook.h"
#include "platform/office/WorkbookReader.h"
#include "platform/office/Zip.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/richtext/RichText.h"

#include <QCryptographicHash>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProgressDialog>
#include <QScopeGuard>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ModelChanges.h"

namespace tests_datanotesworkbook {

namespace {

using DataNotesWorkbook::Columns;

const QString kRichNote = QStringLiteral("{\\rtf1\\ansi Price is {\\b fine}\\par}");

// Ann (2, shown) and Bob (3). Goal N1; Cost N2 with Price N4 (direct); Quality
// N3 with Looks N5 (rating, "I3"), Speed N6 (step), Size N7 (increasing
// curve), Comfort N8 (rating, no datum) and Service N9 (rating, 0.35).
// Alternatives A1 Alpha (with a document) and A2 Beta.
struct Model {
    QvTest::ModelFile f;
    std::shared_ptr<Session> s = std::make_shared<Session>();
    frmMain &w = *s->FormMain();
    ModelContext &m = *modelOf(&w);

    Model() {
        if (!TreeViews::mtv(m)) TreeViews::mtv(m) = WindowParts::TV1(w);
        m.mAdoCn = f.connection();
        m.mAppFilename = f.path();
        m.mPID = 2;
        m.mbInvisible = true;
        f.execRows(QStringLiteral("INSERT INTO People (PID, PersonName) VALUES (?, ?)"), {{2, "Ann"}, {3, "Bob"}});
        QvTest::addNode(m, QString(), "N1", "Goal", 1);
        QvTest::addNode(m, "N1", "N2", "Cost", 0.5);
        QvTest::addNode(m, "N2", "N4", "Price", 1);
        QvTest::addNode(m, "N1", "N3", "Quality", 0.5);
        QvTest::addNode(m, "N3", "N5", "Looks", 0.2);
        QvTest::addNode(m, "N3", "N6", "Speed", 0.2);
        QvTest::addNode(m, "N3", "N7", "Size", 0.2);
        QvTest::addNode(m, "N3", "N8", "Comfort", 0.2);
        QvTest::addNode(m, "N3", "N9", "Service", 0.2);
        QvTest::addAlternative(m, "A1", "Alpha");
        QvTest::addAlternative(m, "A2", "Beta");
        formula("N4", "3");
        for (const char *wrt : {"N5", "N8", "N9"}) {
            formula(wrt, "4");
            intensity(wrt, "I1", "Excellent", 1.0, 0);
            intensity(wrt, "I2", "Good, solid", 0.6, 0);
            intensity(wrt, "I3", "Fair", 0.3, 0);
            intensity(wrt, "I4", "  A very long intensity name  ", 0.1, 0);
        }
        formula("N6", "5");
        intensity("N6", "I5", "Slow", 0.2, 0);
        intensity("N6", "I6", "Fast", 1.0, 10);
        formula("N7", "1");
        m.store().mcLLcritFormulas.Item(QStringLiteral("N7")).Low = QStringLiteral("0");
        m.store().mcLLcritFormulas.Item(QStringLiteral("N7")).High = QStringLiteral("100");
        f.execRows(QStringLiteral("INSERT INTO Documents (NID, INFODOC) VALUES (?, ?)"),
                   {{"A1", "{\\rtf1\\ansi About Alpha}"}, {"N4", "{\\rtf1\\ansi What price means}"}});
        // The stored datum of A1 under Price is older than the one in memory.
        f.execRows(QStringLiteral("INSERT INTO AltsData (PID, AID, WRT, Data, Note) VALUES (?, ?, ?, ?, ?)"),
                   {{2, "A1", "N4", "0.1", ""}});
        store("N4", "0.8", kRichNote);
        store("N5", "I3", QStringLiteral("Looks ok"));
        store("N6", "15", QString());
        store("N7", "40", QStringLiteral("measured"));
        store("N9", "0.35", QString());
        store("N6", "5", QString(), "A2");
        for (AltData &d : m.store().mcAltsData) d.Changed = false;
        for (AltValue &v : m.store().mcAltsValues) v.Changed = false;
        m.mAltDataChanged = m.mAltValuesChanged = false;
        m.changes().setUnsavedByHand(false);
    }
    void formula(const char *wrt, const char *type) { QvTest::addFormula(m, QString::fromLatin1(wrt), QString::fromLatin1(type)); }
    void intensity(const char *wrt, const char *iid, const char *name, double lp, double ge) {
        QvTest::addIntensity(m, QString::fromLatin1(wrt), QString::fromLatin1(iid), QString::fromLatin1(name), lp, ge);
    }
    void store(const char *wrt, const QString &datum, const QString &note, const char *aid = "A1") {
        WindowCalls::subInsertDataAndNote(w, QString::fromLatin1(aid), QString::fromLatin1(wrt), datum, note);
    }
    QString data(const QString &key) const {
        const AltData *d = m.mcAltsData.Find(key);
        return d ? d->Data : QStringLiteral("<none>");
    }
    QString note(const QString &key) const {
        const AltData *d = m.mcAltsData.Find(key);
        return d ? d->Note : QStringLiteral("<none>");
    }
    // Everything an import may change, for "nothing changed" checks; without
    // flags the data and values alone.
    QString state(bool flags = true) const {
        QString out;
        for (const AltData &d : m.mcAltsData)
            out += QStringLiteral("%1%2=%3|%4|%5;").arg(d.AID, d.WRT, d.Data, d.Note).arg(flags && d.Changed);
        for (const AltValue &v : m.mcAltsValues)
            out += QStringLiteral("%1%2=%3|%4;").arg(v.AID, v.WRT).arg(v.Value).arg(flags && v.Changed);
        if (!flags) return out;
        return out + QStringLiteral("%1%2%3%4").arg(m.mAltDataChanged).arg(m.mAltValuesChanged).arg(m.mEditsNotInWorkingCopy).arg(m.mFlxDataUpToDate);
    }
    // The workbook of an alternative, written to the export folder; its path.
    QString exportOf(QString aid, QString *instance = nullptr, QString *alternative = nullptr) {
        QString written;
        // The main window holds the workbook while the export builds and hands it over, and lets it go at the end.
        Office::setOpener([&written, this](const QString &p) {
            if (WindowCalls::mExcelApp(w) && WindowCalls::mExcelApp(w)->sheets.at(0).name == QStringLiteral("Sheet1")) written = p;
            return true;
        });
        qint32 a = 1, b = 2, c = 3, d = 4, e = 5;
        QString i, l;
        s->DgAltDataAndNotesToExcel(aid, a, b, c, d, e, instance ? *instance : i, alternative ? *alternative : l);
        Office::setOpener(nullptr);
        if (WindowCalls::mExcelApp(w)) return QStringLiteral("the workbook is still held");
        return written;
    }
    void import(const QString &path) {
        QString p = path;
        qint32 a = 1, c = 3, d = 4, e = 5;
        s->ExcelDataAndNotesToDataGrid(p, a, c, d, e);
    }
};

QString folder(const QString &name) {
    const QString dir = QvTest::tempPath(name);
    QDir().mkpath(dir);
    return dir;
}

QString python(const QString &code, const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), code} + args);
    p.waitForFinished(60000);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    if (!err.trimmed().isEmpty()) qWarning().noquote() << err;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A small workbook of the cells given ("A3=A1"), written by our layer.
QString smallBook(const QString &name, const QStringList &cells) {
    Office::Workbook book;
    book.sheets.resize(1);
    book.sheets[0].name = QStringLiteral("Sheet1");
    for (const QString &c : cells) {
        const qsizetype eq = c.indexOf(QLatin1Char('='));
        int r = 0, col = 0;
        Office::parseCellRef(QStringView(c).left(eq), r, col);
        book.sheets[0].put(r, col, c.mid(eq + 1));
    }
    const QString path = folder(QStringLiteral("small")) + QLatin1Char('/') + name + QStringLiteral(".xlsx");
    const QString why = Office::writeWorkbook(path, book);
    if (!why.isEmpty()) qWarning() << why;
    return path;
}

const QStringList kGoodRows{"A1=NID", "A2=P2", "A3=A1", "A4=N4", "C4=0.5", "A5=N6", "C5=7"};

} // namespace

class tst_datanotesworkbook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        Registry::subSaveSetting(QStringLiteral("Exports"), QStringLiteral("Folder"), folder(QStringLiteral("exports")));
    }

    // The sheet as our reader sees it: identification, paths, data (the
    // unsaved datum from memory, intensity entries), notes as plain text,
    // documents, the labels' defaults given back and the AID as typed.
    void exportedCells() {
        Model x;
        QString instance, alternative;
        const QString path = x.exportOf(QStringLiteral("a1"), &instance, &alternative);
        QVERIFY(QFileInfo(path).fileName() == QStringLiteral("model A1 data and notes.xlsx"));
        QCOMPARE(instance, QStringLiteral("Instance:"));
        QCOMPARE(alternative, QStringLiteral("Alternative:"));
        Office::ReadSheet sheet;
        QString why;
        QVERIFY2(Office::readActiveSheet(path, sheet, &why), qPrintable(why));
        const QString fair = QStringLiteral("Fair:   ") + QLocale().toString(0.3, 'f', 3).mid(1);
        const QList<std::pair<const char *, QString>> expected{
            {"A1", "NID"}, {"B1", "Objective/Criterion"}, {"C1", "Data"}, {"D1", "Note"}, {"E1", "InfoDoc"},
            {"A2", "P2"}, {"B2", "Instance:"}, {"C2", "Ann"}, {"A3", "a1"}, {"B3", "Alternative:"}, {"C3", "Alpha"},
            {"F3", "About Alpha"}, {"E3", ""},
            {"A4", "N4"}, {"B4", "\n    Cost\n      Price"}, {"C4", "0.8"}, {"D4", RichText::plainText(kRichNote)},
            {"E4", "What price means"},
            {"A5", "N5"}, {"B5", "\n    Quality\n      Looks"}, {"C5", fair}, {"D5", "Looks ok"},
            {"C6", "15"}, {"C7", "40"}, {"D7", "measured"}, {"A8", "N8"}, {"C8", ""}, {"C9", "0.35"}, {"A10", ""},
            {"F2", "Direct ratings: clear a rating cell's validation (Data, Validation) and type a decimal between 0 and 1."}};
        for (const auto &[ref, text] : expected) {
            int r = 0, c = 0;
            QVERIFY(Office::parseCellRef(QString::fromLatin1(ref), r, c));
            QVERIFY2(sheet.text(r, c) == text, qPrintable(QStringLiteral("%1: %2").arg(ref, sheet.text(r, c))));
        }
        QVERIFY(!RichText::plainText(kRichNote).contains(QLatin1Char('{')));
        QvTest::XlsxFile file;
        QVERIFY(file.open(path));
        QCOMPARE(file.structureProblems(), QStringList());

        // A participant without a People row, and a rating datum naming no intensity: shown as stored, with the list.
        x.m.mPID = 7;
        x.m.store().mcAltsData.Item(QStringLiteral("A2N6")).Data = QStringLiteral("5");
        AltData odd;
        odd.AID = QStringLiteral("A2");
        odd.WRT = QStringLiteral("N5");
        odd.Data = QStringLiteral("I9");
        x.m.store().mcAltsData.Add(odd, QStringLiteral("A2N5"));
        QvTest::XlsxFile other;
        QVERIFY(other.open(x.exportOf(QStringLiteral("A2"))));
        QCOMPARE(other.cell(QStringLiteral("A2")), QStringLiteral("P7"));
        QCOMPARE(other.cell(QStringLiteral("C2")), QString());
        QCOMPARE(other.cell(QStringLiteral("C5")), QStringLiteral("I9"));
        QStringList lists;
        for (const auto &a : other.elements(QvTest::XlsxFile::sheetPart(1), "dataValidation")) {
            lists << a.value("sqref").toString();
            QVERIFY(a.value("showInputMessage").isEmpty() || a.value("showInputMessage") == QLatin1String("0"));
        }
        QCOMPARE(lists, (QStringList{"C5", "C8", "C9"}));
    }

    // A workbook whose parts inflate past the limit (lowered here) is refused
    // with the limit named: the model file, the data and notes and the flags
    // stay as they were. Within the limit the same workbook is read.
    void workbookSizes_data() {
        QTest::addColumn<int>("texts");     // notes of 30 KB, the first on N4
        QTest::addColumn<int>("limitKb");
        QTest::addColumn<QString>("message");   // empty: read in
        QTest::newRow("long notes past the limit") << 20 << 256 << QStringLiteral("its parts inflate to more than 256 KB");
        QTest::newRow("one note past a low limit") << 1 << 16 << QStringLiteral("its parts inflate to more than 16 KB");
        QTest::newRow("within the limit") << 20 << 4096 << QString();
    }
    void workbookSizes() {
        QFETCH(int, texts);
        QFETCH(int, limitKb);
        QFETCH(QString, message);
        Model x;
        QStringList cells = kGoodRows;
        const QString text(30 * 1024, QLatin1Char('x'));
        cells << QStringLiteral("D4=") + text;
        for (int r = 1; r < texts; ++r) cells << QStringLiteral("D%1=%2%1").arg(r + 10).arg(text);
        const QString path = smallBook(QStringLiteral("sizes"), cells);
        const Office::ReadLimits saved = Office::readLimits();
        const auto restore = qScopeGuard([&] { Office::readLimits() = saved; });
        Office::readLimits().inflatedBytes = limitKb * 1024ll;
        const QString before = x.state();
        QFile file(x.f.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        file.close();
        auto sortedDump = [&] {
            QProcess dump;
            dump.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), x.f.path(), QStringLiteral(".dump")});
            dump.waitForFinished(20000);
            QStringList lines = QString::fromUtf8(dump.readAllStandardOutput()).split(QLatin1Char('\n'));
            lines.sort();
            return lines;
        };
        const QStringList dumped = sortedDump();
        QVERIFY(dumped.size() > 10);
        {
            QvTest::Prompts p;
            if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
            x.m.mbInvisible = false;
            x.import(path);
            x.m.mbInvisible = true;
            QV_VERIFY_PROMPTS(p);
        }
        if (message.isEmpty()) {
            QCOMPARE(x.note(QStringLiteral("A1N4")), text);
            return;
        }
        QCOMPARE(x.state(), before);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256), hash);
        QCOMPARE(sortedDump(), dumped);
    }

    // A workbook's elements are counted as well as its bytes: a few bytes of
    // markup make a cell or a shared text that takes far more in memory.
    // Past the count (lowered here) the workbook is refused with the count
    // named, and the model file and the session stay as they were.
    void workbookCounts_data() {
        QTest::addColumn<int>("cells");        // added below the good rows
        QTest::addColumn<bool>("texts");       // texts (shared), else numbers
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("message");  // empty: read in
        QTest::newRow("numbers past the count") << 3000 << false << 2000 << QStringLiteral("it holds more than 2,000 elements");
        QTest::newRow("texts past the count") << 3000 << true << 4000 << QStringLiteral("it holds more than 4,000 elements");
        QTest::newRow("within the count") << 300 << true << 2000 << QString();
    }
    void workbookCounts() {
        QFETCH(int, cells);
        QFETCH(bool, texts);
        QFETCH(int, limit);
        QFETCH(QString, message);
        Model x;
        QStringList book = kGoodRows;
        for (int r = 0; r < cells; ++r) book << (texts ? QStringLiteral("F%1=t%1") : QStringLiteral("F%1=%1")).arg(r + 20);
        const QString path = smallBook(QStringLiteral("counts"), book);
        const Office::ReadLimits saved = Office::readLimits();
        const auto restore = qScopeGuard([&] { Office::readLimits() = saved; });
        Office::readLimits().elements = limit;
        const QString before = x.state();
        const QByteArray hash = QvTest::fileHash(x.f.path());
        const QMap<QString, QStringList> rows = QvTest::rowsWithIds(*x.m.mAdoCn);
        {
            QvTest::Prompts p;
            if (!message.isEmpty()) p->expectMessage(Prompt::vbOK, message);
            x.m.mbInvisible = false;
            x.import(path);
            x.m.mbInvisible = true;
            QV_VERIFY_PROMPTS(p);
        }
        if (message.isEmpty()) {
            QCOMPARE(x.data(QStringLiteral("A1N4")), QStringLiteral("0.5"));
            return;
        }
        QCOMPARE(x.state(), before);
        QCOMPARE(QvTest::rowsWithIds(*x.m.mAdoCn), rows);
        QCOMPARE(QvTest::fileHash(x.f.path()), hash);
    }

    // The reading shows its progress and stops at a Cancel, while the
    // workbook is read or while its rows are stored: the data and the model
    // file stay as they were, and the user is told.
    void workbookCancel_data() {
        QTest::addColumn<QString>("at");   // the window's text the Cancel answers; empty: none
        QTest::newRow("while the workbook is read") << "Reading the workbook";
        QTest::newRow("while the rows are stored") << "Storing row 1 of";
        QTest::newRow("no Cancel") << "";
    }
    void workbookCancel() {
        QFETCH(QString, at);
        Model x;
        const QString path = smallBook(QStringLiteral("cancel"), kGoodRows);
        const QString before = x.state();
        const QByteArray hash = QvTest::fileHash(x.f.path());
        const QMap<QString, QStringList> rows = QvTest::rowsWithIds(*x.m.mAdoCn);
        // As on a large file: the window is up at the first stage, to be cancelled there.
        QvTest::LateProgressClock late;
        ProgressWindow::setWatcher([&](const ProgressWindow::Seen &seen) {
            if (!seen.shown || at.isEmpty() || !seen.text.startsWith(at)) return;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->isVisible()) d->cancel();
        });
        const auto unwatch = qScopeGuard([] { ProgressWindow::setWatcher({}); });
        {
            QvTest::Prompts p;
            if (!at.isEmpty())
                p->expectMessage(Prompt::vbOK, QStringLiteral("The reading of %1 was cancelled. Nothing was changed.")
                                                   .arg(QDir::toNativeSeparators(path)));
            x.m.mbInvisible = false;
            x.import(path);
            x.m.mbInvisible = true;
            QV_VERIFY_PROMPTS(p);
        }
        if (at.isEmpty()) {
            QCOMPARE(x.data(QStringLiteral("A1N4")), QStringLiteral("0.5"));
            return;
        }
        QCOMPARE(x.state(), before);
        QCOMPARE(QvTest::rowsWithIds(*x.m.mAdoCn), rows);
        QCOMPARE(QvTest::fileHash(x.f.path()), hash);
    }

    // A text longer than a cell holds is cut with a mark, the export says so,
    // and reading the workbook back keeps the model's text.
    void longNoteCut() {
        Model x;
        const QString longNote = QString(40000, QLatin1Char('x'));
        x.m.store().mcAltsData.Item(QStringLiteral("A1N7")).Note = longNote;
        x.m.mbInvisible = false;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QStringLiteral("D7"));
        const QString path = x.exportOf(QStringLiteral("A1"));
        QV_VERIFY_PROMPTS(p);
        Office::ReadSheet sheet;
        QVERIFY(Office::readActiveSheet(path, sheet));
        QCOMPARE(sheet.text(7, 4).size(), DataNotesWorkbook::kCellLimit);
        QVERIFY(sheet.text(7, 4).endsWith(DataNotesWorkbook::kCutMark));
        x.m.mbInvisible = true;
        x.import(path);
        QCOMPARE(x.note("A1N7"), longNote);
    }

    // An independent reader sees the formats, widths, validations and the hidden list sheet.
    void exportedByOpenpyxl() {
        Model x;
        const QString path = x.exportOf(QStringLiteral("A1"));
        const QString out = python(QStringLiteral(R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
r = {'active': wb.active.title, 'sheets': wb.sheetnames, 'lists': wb['Lists'].sheet_state,
     'widths': [int(ws.column_dimensions[c].width) for c in 'ABCDE'],
     'a1': [ws['A1'].font.b, ws['A1'].font.sz, ws['A1'].alignment.textRotation, ws['A1'].fill.fgColor.rgb[-6:]],
     'c1': ws['C1'].alignment.horizontal, 'b1': ws['B1'].alignment.horizontal,
     'a2': [ws['A2'].font.color.rgb[-6:], ws['A2'].fill.fgColor.rgb[-6:]], 'c2': ws['C2'].fill.fgColor.rgb[-6:],
     'a4': ws['A4'].fill.fgColor.rgb[-6:], 'c4': ws['C4'].alignment.horizontal, 'c4n': isinstance(ws['C4'].value, float),
     'wrap': [ws['D4'].alignment.wrap_text, ws['E9'].alignment.wrap_text, bool(ws['C4'].alignment.wrap_text)]}
vals = []
for dv in ws.data_validations.dataValidation:
    dest = list(wb.defined_names[dv.formula1.lstrip('=')].destinations)[0]
    entries = [c[0].value for c in wb[dest[0]][dest[1].replace('$', '')]]
    # An absent error style is a stop alert.
    vals.append([str(dv.sqref), dv.type, dv.errorStyle or 'stop', bool(dv.showErrorMessage),
                 bool(dv.allow_blank), dv.prompt, dv.error, entries, bool(dv.showDropDown)])
r['validations'] = sorted(vals)
print(json.dumps(r))
)"),
                                   {path});
        const QJsonObject j = QJsonDocument::fromJson(out.toUtf8()).object();
        QVERIFY2(!j.isEmpty(), qPrintable(out));
        QCOMPARE(j["active"].toString(), QStringLiteral("Sheet1"));
        QCOMPARE(j["lists"].toString(), QStringLiteral("hidden"));
        QCOMPARE(j["widths"].toVariant().toList(), (QVariantList{6, 30, 35, 30, 30}));
        QCOMPARE(j["a1"].toVariant().toList(), (QVariantList{true, 12, 57, "000000"}));
        QCOMPARE(j["c1"].toString(), QStringLiteral("center"));
        QVERIFY(j["b1"].isNull());   // the rotated headings are aligned as general
        QCOMPARE(j["a2"].toVariant().toList(), (QVariantList{"000000", "000000"}));
        QCOMPARE(j["c2"].toString(), QStringLiteral("C0C0C0"));
        QCOMPARE(j["a4"].toString(), QStringLiteral("C0C0C0"));
        QCOMPARE(j["c4"].toString(), QStringLiteral("right"));
        QVERIFY(j["c4n"].toBool());
        QCOMPARE(j["wrap"].toVariant().toList(), (QVariantList{true, true, false}));
        // Looks (I3) and Comfort (empty) have the list; Service (0.35) has none.
        const QJsonArray v = j["validations"].toArray();
        QCOMPARE(v.size(), 2);
        QCOMPARE(v[0].toArray()[0].toString(), QStringLiteral("C5"));
        QCOMPARE(v[1].toArray()[0].toString(), QStringLiteral("C8"));
        const QString dec = QLocale().decimalPoint();
        const QVariantList entries{"Excellent:   1" + dec + "000", "Good, solid:   " + dec + "600", "Fair:   " + dec + "300",
                                   "A very long intensit:   " + dec + "100"};
        for (const QJsonValue &e : v) {
            const QVariantList a = e.toArray().toVariantList();
            QCOMPARE(a.mid(1, 6), (QVariantList{"list", "stop", true, true, "Selecct appropriate rating intensity", "Invalid choice."}));
            QCOMPARE(a[7].toList(), entries);
            QCOMPARE(a[8].toBool(), false);   // the attribute hides the drop-down when set
        }
    }

    // Refusals of the export: before any file is written.
    void exportRefusesUnknownAlternative() {
        Model x;
        const int before = int(QDir(folder(QStringLiteral("exports"))).entryList(QDir::Files).size());
        try {
            x.exportOf(QStringLiteral("A9"));
            QFAIL("no error");
        } catch (const QvError &e) {
            QCOMPARE(e.message(), QStringLiteral("A9 is not an alternative in this model."));
        }
        QCOMPARE(int(QDir(folder(QStringLiteral("exports"))).entryList(QDir::Files).size()), before);
    }

    // The unchanged workbook gives back the same data (ratings to the same
    // IIDs), notes (the rich note kept) and values.
    void unchangedRoundTrip() {
        Model x;
        const QString path = x.exportOf(QStringLiteral("A1"));
        const QString before = x.state(false);
        x.import(path);
        QCOMPARE(x.data("A1N5"), QStringLiteral("I3"));
        QCOMPARE(x.note("A1N4"), kRichNote);
        QCOMPARE(x.data("A1N4"), QStringLiteral("0.8"));
        QCOMPARE(x.data("A1N9"), QStringLiteral("0.35"));
        QCOMPARE(x.data("A2N6"), QStringLiteral("5"));
        QCOMPARE(x.state(false), before);
        QVERIFY(x.m.mEditsNotInWorkingCopy && x.m.mAltDataChanged);
    }

    // A copy saved by a third-party writer (its own string storage) stores exactly its edits.
    void thirdPartyEdits() {
        Model x;
        const QString path = x.exportOf(QStringLiteral("A1"));
        const QString edited = folder(QStringLiteral("edited")) + QStringLiteral("/edited.xlsx");
        python(QStringLiteral(R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
ws['C8'] = wb['Lists']['A1'].value
ws['C5'] = 0.6
ws['D4'] = None
ws['C4'] = 0.25
wb.save(sys.argv[2])
)"),
               {path, edited});
        QVERIFY(QFile::exists(edited));
        QString before = x.state();
        x.import(edited);
        QCOMPARE(x.data("A1N8"), QStringLiteral("I1"));
        QCOMPARE(x.data("A1N5"), QStringLiteral("0.6"));
        QCOMPARE(x.note("A1N4"), QString());
        QCOMPARE(x.data("A1N4"), QStringLiteral("0.25"));
        QCOMPARE(x.m.mcAltsValues.Item(QStringLiteral("A1N8")).Value, 1.0);
        QCOMPARE(x.m.mcAltsValues.Item(QStringLiteral("A1N4")).Value, 0.25);
        // Nothing else moved.
        for (const char *key : {"A1N6", "A1N7", "A1N9", "A2N6"})
            QVERIFY2(before.contains(QStringLiteral("%1=%2|%3|").arg(QString::fromLatin1(key), x.data(key), x.note(key))), key);
        QCOMPARE(x.note("A1N7"), QStringLiteral("measured"));
    }

    // Each refused workbook: one message naming the file and the rows, nothing changed.
    void refusals_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("message");
        auto with = [](QStringList rows, const QString &cell) {
            for (QString &r : rows)
                if (r.section(QLatin1Char('='), 0, 0) == cell.section(QLatin1Char('='), 0, 0)) {
                    r = cell;
                    return rows;
                }
            return rows << cell;
        };
        QTest::newRow("unknown alternative") << with(kGoodRows, "A3=A9") << "Row 3: A9 is not an alternative in this model.";
        QTest::newRow("no alternative") << with(kGoodRows, "A3=") << "name no alternative";
        QTest::newRow("unknown objective") << with(kGoodRows, "A5=N99") << "Row 5: N99 is not a covering objective";
        QTest::newRow("the goal") << with(kGoodRows, "A4=N1") << "Row 4: N1 is not a covering objective";
        QTest::newRow("datum too long") << with(kGoodRows, "C4=abcdefghijklmnop") << "Row 4: the datum \"abcdefghijklmnop\" is longer";
        QTest::newRow("P without a number") << with(kGoodRows, "A2=Px") << "Row 2: \"Px\" is not \"P\" followed";
        QTest::newRow("no objective rows") << QStringList{"A2=P2", "A3=A1", "A4=x"} << "holds no objective rows";
    }
    void refusals() {
        QFETCH(QStringList, cells);
        QFETCH(QString, message);
        Model x;
        const QString path = smallBook(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'), cells);
        const QString before = x.state();
        x.m.mbInvisible = false;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, message);
        x.import(path);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(x.state(), before);
        DataNotesWorkbook::ImportPlan plan;
        QVERIFY(DataNotesWorkbook::readWorkbook(*x.s, path, Columns{}, plan).contains(QDir::toNativeSeparators(path)));
        // A session nobody watches gets the same text as an error.
        x.m.mbInvisible = true;
        QVERIFY_THROWS_EXCEPTION(QvError, x.import(path));
        QCOMPARE(x.state(), before);
    }

    // A workbook of thousands of bad rows: the refusal lists a few and says
    // how many more, short enough to read on any screen.
    void manyBadRows() {
        Model x;
        Office::Workbook book;
        book.sheets.resize(1);
        book.sheets[0].name = QStringLiteral("Sheet1");
        book.sheets[0].put(2, 1, QStringLiteral("P2"));
        book.sheets[0].put(3, 1, QStringLiteral("A1"));
        const int last = 32000;
        for (int r = 4; r <= last; ++r) book.sheets[0].put(r, 1, QStringLiteral("N9%1").arg(r));
        const QString path = folder(QStringLiteral("small")) + QStringLiteral("/many.xlsx");
        QCOMPARE(Office::writeWorkbook(path, book), QString());
        const QString before = x.state();
        DataNotesWorkbook::ImportPlan plan;
        const QString said = DataNotesWorkbook::readWorkbook(*x.s, path, Columns{}, plan);
        QVERIFY2(said.contains("Row 4: N94 is not a covering objective") && said.contains("Row 13: N913"), qPrintable(said));
        QVERIFY2(!said.contains("Row 14:"), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("... and %1 more").arg(QLocale(QLocale::English).toString(last - 3 - 10))),
                 qPrintable(said));
        QVERIFY2(said.count(QLatin1Char('\n')) <= 12 && said.size() < 2000, qPrintable(said));
        QVERIFY(plan.rows.empty());
        QCOMPARE(x.state(), before);
    }

    // Files that are no workbook we read: the message names the file and why.
    void badFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray good = [] {
            QFile f(smallBook(QStringLiteral("good"), kGoodRows));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QTest::newRow("text") << QByteArray("NID\tData\nN4\t0.5\n") << "cannot be read as a workbook";
        QTest::newRow("xls") << QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(512, '\0') << "is an .xls workbook";
        QTest::newRow("damaged") << good.left(good.size() / 2) << "cannot be read as a workbook";
        QvTest::XlsxFile x;
        x.open(smallBook(QStringLiteral("good"), kGoodRows));
        Office::ZipParts parts;
        for (auto it = x.parts.cbegin(); it != x.parts.cend(); ++it) {
            QByteArray b = it.value();
            if (it.key() == QLatin1String("xl/worksheets/sheet1.xml"))
                b.replace("?>", "?><!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaa\">]>");
            parts.append({it.key(), b});
        }
        QByteArray dtd;
        Office::zipParts(parts, dtd);
        QTest::newRow("document type") << dtd << "declares a document type";
    }
    void badFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Model x;
        const QString path = folder(QStringLiteral("bad")) + QStringLiteral("/bad.xlsx");
        QVERIFY(Office::writeWholeFile(path, bytes));
        const QString before = x.state();
        x.m.mbInvisible = false;
        QvTest::Prompts p;
        p->expectMessage(Prompt::vbOK, QDir::toNativeSeparators(path));
        x.import(path);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(x.state(), before);
        DataNotesWorkbook::ImportPlan plan;
        QVERIFY2(DataNotesWorkbook::readWorkbook(*x.s, path, Columns{}, plan).contains(message), qPrintable(message));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly) && f.readAll() == bytes);   // the reader never writes
    }

    // A store failing part-way puts back the participant's data, values and flags.
    void storeFailureRestores() {
        Model x;
        DataNotesWorkbook::ImportPlan plan;
        QCOMPARE(DataNotesWorkbook::readWorkbook(*x.s, x.exportOf(QStringLiteral("A1")), Columns{}, plan), QString());
        for (DataNotesWorkbook::ImportRow &r : plan.rows) r.note = QStringLiteral("changed");
        const QString before = x.state();
        int stored = 0;
        QVERIFY_THROWS_EXCEPTION(QvError, DataNotesWorkbook::storeRows(x.w, plan, [&](const QString &aid, const auto &r) {
            if (++stored == 3) throw QvError(QStringLiteral("disk gone"));
            x.s->InsertDataAndNote(aid, r.wrt, QStringLiteral("0.9"), r.note, true);
        }));
        QCOMPARE(stored, 3);
        QCOMPARE(x.state(), before);
    }

    // The workbook of participant 3 read while 2 is shown: told only where
    // someone can read it; the rows go to participant 2 in every case.
    void participantMismatch_data() {
        QTest::addColumn<bool>("invisible");
        QTest::addColumn<bool>("webForm");
        QTest::addColumn<bool>("told");
        QTest::newRow("visible") << false << false << true;
        QTest::newRow("invisible") << true << false << false;
        QTest::newRow("web form") << false << true << false;
    }
    void participantMismatch() {
        QFETCH(bool, invisible);
        QFETCH(bool, webForm);
        QFETCH(bool, told);
        Model x;
        x.m.mbInvisible = invisible;
        x.m.mWebForm = webForm;
        if (!invisible) widgetOf(&x.w)->show();
        const QString path = smallBook(QStringLiteral("bob"), {"A2=P3", "A3=A2", "A4=N4", "C4=0.5", "D4=from Bob"});
        QvTest::Prompts p;
        if (told) p->expectMessage(Prompt::vbOK, QStringLiteral("PID in spreadsheet doesn't match current PID but will proceed anyway"));
        x.import(path);
        QV_VERIFY_PROMPTS(p);
        QCOMPARE(x.data("A2N4"), QStringLiteral("0.5"));
        QCOMPARE(x.note("A2N4"), QStringLiteral("from Bob"));
        QCOMPARE(x.m.mPID, 2);
        QVERIFY(x.m.mFlxDataUpToDate);   // the grid was refilled once at the end
    }
};

QV_TEST_MAIN(tst_datanotesworkbook)
} // namespace tests_datanotesworkbook
#include "tst_datanotesworkbook.moc"
