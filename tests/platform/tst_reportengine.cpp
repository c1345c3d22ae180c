// The banded report engine: a fetch loop lays the five bands onto pages with
// their placed items, groups on a field, bands grow to their controls, group
// headers repeat on continuation pages, page numbers run over appended runs,
// and a report wider than the page prints in column bands. Every page is
// read back as printed.
#include "QvTest.h"
#include "PageCheck.h"
#include "common/ConvDate.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportDocument.h"

#include <QDate>
#include <QPainter>

namespace tests_reportengine {

using namespace ReportEngine;

namespace {

// A list report of records "Row 1".. with a group field, a page header, a
// column heading, a detail row, a group footer and "Page n" at the bottom.
struct ListReport : Report {
    QList<QPair<QString, QString>> rows;   // group, name
    int next = 0;
    explicit ListReport(int n, int perGroup = 0) {
        for (int i = 1; i <= n; ++i)
            rows.append({perGroup > 0 ? QStringLiteral("G%1").arg((i - 1) / perGroup + 1) : QString(), QStringLiteral("Row %1").arg(i)});
        title = QStringLiteral("List");
        pageHeader.height = 400;
        pageHeader.addLabel(QStringLiteral("lblTitle"), QStringLiteral("Title Line"), QRectF(0, 0, 9360, 300), Qt::AlignHCenter);
        groupHeader.height = 300;
        groupHeader.addField(QStringLiteral("grp"), QStringLiteral("group"), QRectF(0, 0, 3000, 255));
        detail.height = 300;
        detail.addField(QStringLiteral("name"), QStringLiteral("NAME"), QRectF(200, 20, 3000, 255));
        detail.addField(QStringLiteral("amount"), QStringLiteral("Amount"), QRectF(4000, 20, 1500, 255), Qt::AlignRight)->format =
            QStringLiteral("#,###.0");
        groupFooter.height = 300;
        groupFooter.addLabel(QStringLiteral("lblEnd"), QStringLiteral("End of group"), QRectF(0, 0, 3000, 255));
        pageFooter.height = 300;
        pageFooter.addPageNumber(QStringLiteral("pg"), QRectF(7000, 0, 2360, 255))->text = QStringLiteral("Page %1");
        declareField(QStringLiteral("Group"));
        declareField(QStringLiteral("Name"));
        declareField(QStringLiteral("Amount"));
        onFetch = [this](bool &eof) {
            if (next >= rows.size()) {
                // The record of the call that ends the data is not printed.
                setField(QStringLiteral("Name"), QStringLiteral("ghost"));
                eof = true;
                return;
            }
            setField(QStringLiteral("Group"), rows[next].first);
            setField(QStringLiteral("Name"), rows[next].second);
            setField(QStringLiteral("Amount"), 1234.5 * (next + 1));
            ++next;
        };
        if (perGroup > 0) groupField = QStringLiteral("group");
    }
};

QList<PageCheck::Page> printed(const ReportPages &pages) {
    const Printing::PageDocument doc = pageDocument(pages);
    return PageCheck::readAll(doc);
}

// Every text on the paper and inside the margins.
void checkPages(const QList<PageCheck::Page> &pages) {
    const QMarginsF margins(DefaultMargin, DefaultMargin, DefaultMargin, DefaultMargin);
    for (const PageCheck::Page &p : pages) {
        QCOMPARE(p.size, QSizeF(LetterWidth, LetterHeight));
        QVERIFY2(PageCheck::offPaper(p).isEmpty(), qPrintable(PageCheck::offPaper(p).join('|')));
        QVERIFY2(PageCheck::inMargins(p, margins, {}).isEmpty(), qPrintable(PageCheck::inMargins(p, margins, {}).join('|')));
    }
}

QStringList itemTexts(const ReportPage &page) {
    QStringList out;
    for (const PlacedItem &i : page.items)
        if (i.kind == ItemKind::Text && !i.text.isEmpty()) out << i.text;
    return out;
}

} // namespace

class tst_ReportEngine : public QObject {
    Q_OBJECT
private slots:
    void fetchLoopFillsPagesAndItems() {
        ListReport r(100);
        const ReportPages pages = r.run();
        QCOMPARE(r.recordCount(), 100);
        // 15840 - 2 * 1440 - 400 header - 300 footer - 300 group header: 39 rows of 300 a page.
        QCOMPARE(pages.count(), 3);
        const QList<PageCheck::Page> read = printed(pages);
        checkPages(read);
        QString all;
        for (const PageCheck::Page &p : read) all += p.all() + QLatin1Char(' ');
        for (int i = 1; i <= 100; ++i) QVERIFY2(all.contains(QStringLiteral("Row %1 ").arg(i)), qPrintable(QString::number(i)));
        QVERIFY(!all.contains(QLatin1String("ghost")));
        QCOMPARE(read[0].count(QStringLiteral("Title Line")), 1);
        QCOMPARE(read[2].count(QStringLiteral("Title Line")), 1);
        QVERIFY(read[0].has(QStringLiteral("Page 1")) && read[2].has(QStringLiteral("Page 3")));
        QCOMPARE(read[2].count(QStringLiteral("End of group")), 1);
        QVERIFY(read[0].has(QStringLiteral("1,234.5")));   // numbers through the control's pattern
        // The placed items say the same as the drawing, with their fields.
        for (int n = 0; n < pages.count(); ++n) {
            const QStringList items = itemTexts(pages.pages[n]);
            for (const QString &t : read[n].strings()) QVERIFY2(items.join(' ').contains(t), qPrintable(t));
        }
        const auto nameItem = std::find_if(pages.pages[0].items.begin(), pages.pages[0].items.end(),
                                           [](const PlacedItem &i) { return i.text == QLatin1String("Row 1"); });
        QVERIFY(nameItem != pages.pages[0].items.end());
        QCOMPARE(nameItem->field, QStringLiteral("NAME"));
        QCOMPARE(nameItem->box, QRectF(1440 + 200, 1440 + 400 + 300 + 20, 3000, 255));
        QCOMPARE(pages.contents.size(), 1);
        QCOMPARE(pages.contents[0].title, QStringLiteral("List"));
    }

    void groupsOnAFieldRepeatTheirHeader() {
        // Two groups of 50: the first runs onto page 2, whose top repeats "G1".
        ListReport r(100, 50);
        const QList<PageCheck::Page> read = printed(r.run());
        checkPages(read);
        QCOMPARE(read[0].count(QStringLiteral("G1")), 1);
        QCOMPARE(read[1].count(QStringLiteral("G1")), 1);
        const PageCheck::Text top = read[1].find(QStringLiteral("G1"));
        QVERIFY(top.box.top() < read[1].find(QStringLiteral("Row 41")).box.top());
        int groups = 0, ends = 0;
        for (const PageCheck::Page &p : read) {
            groups += p.count(QStringLiteral("G2"));
            ends += p.count(QStringLiteral("End of group"));
        }
        QVERIFY(groups >= 1);
        QCOMPARE(ends, 2);
    }

    void bandGrowsToItsLowestControl() {
        ListReport r(3);
        r.detail.height = 100;   // below its field's bottom (275)
        QCOMPARE(r.detail.printedHeight(), 275.0);
        Control *hidden = r.detail.addLabel(QStringLiteral("low"), QStringLiteral("low"), QRectF(0, 900, 500, 255));
        hidden->visible = false;   // a hidden control does not hold the band open
        QCOMPARE(r.detail.printedHeight(), 275.0);
        const ReportPages pages = r.run();
        const QList<PageCheck::Page> read = printed(pages);
        const double y1 = read[0].find(QStringLiteral("Row 1")).box.top(), y2 = read[0].find(QStringLiteral("Row 2")).box.top();
        QCOMPARE(qRound(y2 - y1), 275);
        QVERIFY(!read[0].has(QStringLiteral("low")));
    }

    void pageNumbersRunOverAppendedReports() {
        ReportPages combined;
        ListReport a(100), b(10);
        b.title = QStringLiteral("Second");
        a.run(combined);
        b.run(combined);
        QCOMPARE(combined.count(), 4);
        QCOMPARE(combined.contents.size(), 2);
        QCOMPARE(combined.contents[1].title, QStringLiteral("Second"));
        QCOMPARE(combined.contents[1].firstPage, 3);
        const QList<PageCheck::Page> read = printed(combined);
        QVERIFY(read[3].has(QStringLiteral("Page 4")));
        QVERIFY(read[3].has(QStringLiteral("Row 10")));
    }

    void wideReportPrintsInColumnBands() {
        ListReport r(5);
        QCOMPARE(r.printWidth(), 9360.0);
        // Fields out to 15000 twips: the width grows and each page prints as two.
        r.detail.addField(QStringLiteral("far"), QStringLiteral("Far"), QRectF(9000, 20, 2000, 255));
        r.detail.addField(QStringLiteral("farther"), QStringLiteral("Farther"), QRectF(13000, 20, 2000, 255));
        r.declareField(QStringLiteral("Far"), QStringLiteral("far away"));
        r.declareField(QStringLiteral("Farther"), QStringLiteral("farther away"));
        QCOMPARE(r.printWidth(), 15000.0);
        Control *name = nullptr;
        for (const auto &c : r.detail.controls())
            if (c->name == QLatin1String("name")) name = c.get();
        name->repeated = true;
        const ReportPages pages = r.run();
        QCOMPARE(pages.count(), 2);
        const QList<PageCheck::Page> read = printed(pages);
        checkPages(read);
        QVERIFY(read[0].has(QStringLiteral("Row 5")) && read[1].has(QStringLiteral("Row 5")));   // repeated on each
        QVERIFY(!read[0].has(QStringLiteral("far away")) && read[1].has(QStringLiteral("far away")));
        QVERIFY(read[1].has(QStringLiteral("farther away")));
        QCOMPARE(read[1].count(QStringLiteral("1,234.5")), 0);   // printed once, on the first band
        // The moved fields start right of the repeated one.
        QVERIFY(read[1].find(QStringLiteral("far away")).box.left() >= 1440 + 3200 - 1);
        QVERIFY(read[0].has(QStringLiteral("Page 1")) && read[1].has(QStringLiteral("Page 2")));
    }

    void noRecordsStillPrintsOnePage() {
        ListReport r(0);
        const QList<PageCheck::Page> read = printed(r.run());
        QCOMPARE(read.size(), 1);
        QVERIFY(read[0].has(QStringLiteral("Title Line")) && read[0].has(QStringLiteral("End of group")));
    }

    void bandTallerThanAPageStandsCut() {
        // A band that cannot fit any page takes one page of its own instead of looping.
        ListReport r(2);
        r.detail.height = 20000;
        const ReportPages pages = r.run();
        QCOMPARE(pages.count(), 3);   // row 1, row 2, then the group footer
    }

    void checkBoxesAndPictures() {
        Report r;
        r.declareField(QStringLiteral("Flag"), QStringLiteral("-1"));
        r.detail.addCheckBox(QStringLiteral("ck"), QStringLiteral("flag"), QRectF(0, 0, 200, 200));
        Control chart;
        chart.kind = ControlKind::Picture;
        chart.box = QRectF(0, 300, 4000, 3000);
        int drawn = 0;
        chart.draw = [&drawn](QPainter &p, const QRectF &box) {
            ++drawn;
            p.drawRect(box);
            p.setFont(Printing::PageDocument::pageFont(QFont(QStringLiteral("Arial"), 12)));
            p.drawText(box, Qt::AlignCenter, QStringLiteral("Chart Title"));
        };
        r.detail.add(chart);
        bool once = false;
        r.onFetch = [&once](bool &eof) {
            eof = once;
            once = true;
        };
        const ReportPages pages = r.run();
        QCOMPARE(pages.count(), 1);
        const auto &items = pages.pages[0].items;
        const auto ck = std::find_if(items.begin(), items.end(), [](const PlacedItem &i) { return i.kind == ItemKind::CheckBox; });
        QVERIFY(ck != items.end() && ck->checked);
        const auto pic = std::find_if(items.begin(), items.end(), [](const PlacedItem &i) { return i.kind == ItemKind::Picture; });
        QVERIFY(pic != items.end());
        QVERIFY(!pic->drawing.isNull());
        QVERIFY(!pic->image.isNull());
        QCOMPARE(drawn, 2);   // on the page (kept as the vector drawing) and in the raster form
        QVERIFY(printed(pages)[0].has(QStringLiteral("Chart Title")));
    }

    void monthNamePattern_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("english") << "en_US" << "March 05, 2026";
        QTest::newRow("german") << "de_DE" << "März 05, 2026";
    }
    void monthNamePattern() {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QCOMPARE(Conv::Format(QDate(2026, 3, 5), QStringLiteral("mmmm dd, yyyy"), QLocale(locale)), expected);
    }
};

QV_TEST_MAIN(tst_ReportEngine)

} // namespace tests_reportengine
#include "tst_reportengine.moc"
