/*
 * Builds and prints the preview page of a sensitivity graph. A page is made in order: load turns
 * the paper, beginPage starts the document and sets its margins, the caller draws its graph with
 * printScale, the name tables follow at the cursor, the page furniture goes over the finished
 * pages, and endPage puts the result on show. The steps share the one document behind vpSens and
 * read its margins and cursor. mOrientation links load, the page set-up command and
 * chosenOrientation.
 */
#include "platform/printing/frmPrintSensGraphs.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QLocale>

namespace Printing {

namespace {
QPageLayout::Orientation orientationOf(int code) { return code == 1 ? QPageLayout::Landscape : QPageLayout::Portrait; }
} // namespace

frmPrintSensGraphs::frmPrintSensGraphs(QWidget *parent) : PreviewWindow(parent) {
    setObjectName(QStringLiteral("frmPrintSensGraphs"));
    setWindowTitle(tr("Printing Sensitivity Graphs"));
    setGeometry(Twips::toPixelsX(435), Twips::toPixelsY(1995), Twips::toPixelsX(14730), Twips::toPixelsY(8925));
    setPrintCommand([this] { printBuiltPage(); });
    setPageSetupCommand([this] { PrintOptionsSetup(mOrientation); });
    connect(this, &PreviewWindow::closed, this, [this] { mLoaded = false; });
}

void frmPrintSensGraphs::load(int orientation) {
    mOrientation = orientation == 1 ? 1 : 0;
    reset(orientationOf(mOrientation));
    mLoaded = true;
}

void frmPrintSensGraphs::beginPage(bool forClipboard) {
    PageDocument &doc = vpSens();
    doc.startDoc();
    const double m = forClipboard ? 0 : PageMargin;
    doc.setMargins(QMarginsF(m, m, m, m));
    doc.setCurrentY(m);
}

// With a page 12240 wide, margins of 1440 and a window 4680 wide, (12240 - 2880) / 4680 gives 2.
// The margins must be set by then, so beginPage comes first.
double frmPrintSensGraphs::printScale(double windowWidth) const {
    const PageDocument &doc = document();
    return windowWidth > 0 ? (doc.pageWidth() - doc.margins().left() - doc.margins().right()) / windowWidth : 0;
}

double frmPrintSensGraphs::printScaleY(double windowHeight) const {
    const PageDocument &doc = document();
    return windowHeight > 0 ? (doc.pageHeight() - doc.margins().top() - doc.margins().bottom()) / windowHeight : 0;
}

void frmPrintSensGraphs::endPage(bool show) {
    showDocument();
    if (show) {
        this->show();
        raise();
    }
}

QString frmPrintSensGraphs::shortLabel(const QString &text) {
    QString t = text;
    int end = int(t.size());
    while (end > 0 && t[end - 1] == u' ') --end;
    // The cut comes after the trim and is not trimmed again: "Maximum net profit" gives "Maximum
    // net " with its blank.
    return t.left(std::min(end, LabelLength));
}

void frmPrintSensGraphs::Print_ObjAndAltNames(const QStringList &objectiveLabels, const QStringList &objectiveNames,
                                              const QStringList &alternativeNames, const QList<bool> &infeasible) {
    PageDocument &doc = vpSens();
    const double printable = doc.pageWidth() - doc.margins().left() - doc.margins().right();
    auto namesTable = [&](const QStringList &labels, const QStringList &names, const QList<bool> &struck) {
        PageTable t;
        t.font = QFont(QStringLiteral("MS Sans Serif"), 12);
        t.wordWrap = true;
        // Lists of unequal length are allowed: value() gives an empty text past the end of the
        // shorter one.
        const qsizetype rows = std::max(labels.size(), names.size());
        for (qsizetype i = 0; i < rows; ++i) {
            PageTable::Cell label, name;
            label.text = shortLabel(labels.value(i));
            name.text = names.value(i);
            name.strikeOut = struck.value(i, false);
            t.rows.append({label, name});
        }
        // The label column fits its texts; the name column takes the rest of the printable width.
        const double first = doc.fitColumnWidth(t, 0);
        // With 9360 printable and labels 1500 wide the names get 7860; labels that fill the page
        // still leave the names a width of twice the padding.
        t.columnWidths = {first, std::max(t.padding * 2, printable - first)};
        return t;
    };
    auto heading = [&](const QString &text) {
        doc.paragraph(QString());
        QFont f = doc.font();
        f.setBold(false);
        f.setPointSizeF(12);
        doc.setFont(f);
        doc.setTextAlignment(Qt::AlignJustify);
        doc.paragraph(text);
        doc.paragraph(QString());
    };

    const PageTable objectives = namesTable(objectiveLabels, objectiveNames, {});
    heading(tr("Objectives Names"));
    // At a page height of 15840, a bottom margin of 1440 and the cursor at 12500, 1900 twips are
    // left, under 2175, so the table starts a new page.
    if (doc.pageHeight() - doc.margins().bottom() - doc.currentY() < ObjectivesTableHeight) doc.newPage();
    doc.table(objectives);

    const PageTable alternatives = namesTable(alternativeNames, alternativeNames, infeasible);
    heading(tr("Alternatives Names"));
    doc.table(alternatives);
}

void frmPrintSensGraphs::Print_PageNumbersAndDateAndName(bool forClipboard, const QString &userName, const QDate &date) {
    if (forClipboard) return;
    PageDocument &doc = vpSens();
    doc.setFont(QFont(QStringLiteral("Tahoma"), 10));
    const QFont font = PageDocument::pageFont(doc.font());
    const QFontMetricsF fm(font);
    const QColor color = doc.textColor();
    const QMarginsF m = doc.margins();
    const double pw = doc.pageWidth(), ph = doc.pageHeight();
    const QString when = QLocale().toString(date, QLocale::ShortFormat);
    // Read once, so this runs after the last page is made: a page added later would get no
    // furniture and the totals would not count it.
    const int count = doc.pageCount();
    for (int n = 1; n <= count; ++n) {
        doc.overlay(n, [&](QPainter &p) {
            p.setFont(font);
            p.setPen(color);
            auto box = [&](const QString &text, double left, double top) {
                const double w = fm.horizontalAdvance(text);
                p.drawText(QRectF(left, top, w, fm.height() + 150), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
            };
            const QString number = tr("Page %1 of %2").arg(n).arg(count);
            // The text ends on the right margin; with a top margin of 1440 it starts 840 twips
            // below the page's upper edge.
            box(number, pw - m.right() - fm.horizontalAdvance(number), m.top() - 600);
            box(when, m.left(), m.top() - 600);
            if (!userName.isEmpty()) box(userName, pw / 2 - fm.horizontalAdvance(userName) / 2, ph - 600);
        });
    }
}

int frmPrintSensGraphs::PrintOptionsSetup(int orientation) {
    QPageLayout layout = document().pageLayout();
    layout.setOrientation(orientationOf(orientation));
    if (runPageSetupDialog(layout, this)) {
        // Set before the signals, so a slot that asks chosenOrientation gets the new value; a
        // cancelled dialog changes nothing here and emits neither signal.
        mOrientation = layout.orientation() == QPageLayout::Landscape ? 1 : 0;
        emit pageSetupChosen(layout);
        emit orientationChosen(mOrientation);
        return mOrientation;
    }
    return orientation;
}

void frmPrintSensGraphs::printBuiltPage() {
    // Cleared on every way out, a failure of the print included.
    struct Flag {
        bool &on;
        explicit Flag(bool &f) : on(f) { on = true; }
        ~Flag() { on = false; }
    } flag(mPrintFromPreview);
    // An installed PrintSetup replaces the printer dialog entirely, and its result is not used
    // here.
    if (PrintSetup) PrintSetup();
    else printWithDialog(vpSens(), this, windowTitle());
}

} // namespace Printing
