// The participants window's File menu: the table printed through the printer
// dialog or shown in the print preview, and Close. The page is the grid as
// shown, with the password column left empty.
#include "group/ParticipantsView.h"

#include "common/Guards.h"
#include "mainwindow/frmMain.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PreviewWindow.h"
#include "platform/printing/PrintDialogs.h"

#include <QApplication>

void frmPeople::buildPrintout(Printing::PageDocument &doc) const {
    doc.startDoc();
    Printing::PageTable t;
    t.font = QApplication::font();
    t.font.setPointSizeF(9);
    t.headingRows = 1;
    // Column 0 is the grid's hidden row-header column: the page starts at the fields.
    const QList<QStringList> cells = view->tableCells();
    for (int r = 0; r < cells.size(); ++r) {
        QList<Printing::PageTable::Cell> row;
        for (int c = 1; c < cells.at(r).size(); ++c) {
            Printing::PageTable::Cell cell;
            cell.text = cells.at(r).at(c);
            cell.bold = r == 0;
            if (r == 0) cell.alignment = Qt::AlignCenter;
            row << cell;
        }
        t.rows << row;
    }
    // The table fits the page across: turned when it is wide, in a smaller
    // type when it is wider, its columns narrowed in proportion (texts wrap)
    // when it is wider still.
    QList<double> widths;
    double total = 0;
    auto measure = [&] {
        widths.clear();
        total = 0;
        for (int c = 0; c < t.columnCount(); ++c) {
            widths << doc.fitColumnWidth(t, c);
            total += widths.last();
        }
    };
    measure();
    if (total > doc.printableRect().width() && doc.orientation() == QPageLayout::Portrait) {
        doc.setOrientation(QPageLayout::Landscape);
        doc.startDoc();
    }
    for (double points = 8; total > doc.printableRect().width() && points >= 6; --points) {
        t.font.setPointSizeF(points);
        measure();
    }
    const double room = doc.printableRect().width();
    if (total > room)
        for (double &w : widths) w *= room / total;
    t.columnWidths = widths;
    doc.table(t);
    doc.endDoc();
}

void frmPeople::mnuPrint_Click() {
    FlagGuard<bool> printing(PrintPeopleOn, true);
    Printing::PageDocument doc;
    buildPrintout(doc);
    // The printer dialog; a cancel prints nothing. Printing to a file writes a PDF.
    Printing::printWithDialog(doc, this, QStringLiteral("Participants"));
}

void frmPeople::mnuPrintPreview_Click() {
    if (mPreview) mPreview->close();
    auto *pw = new Printing::PreviewWindow(&m);
    pw->setObjectName(QStringLiteral("frmPrintPeople"));
    pw->setAttribute(Qt::WA_DeleteOnClose);
    pw->setWindowTitle(QStringLiteral("Participants"));
    buildPrintout(pw->document());
    pw->showDocument();
    mPreview = pw;
    // The preview is a window of its own: the participants window, which is
    // modal, leaves the screen to it.
    if (!PrintPeopleOn) {
        mnuFileClose_Click();
        pw->show();
    }
}

void frmPeople::mnuFileClose_Click() { close(); }
