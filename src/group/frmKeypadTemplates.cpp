/*
 * Draws one page of two twelve-key keypad templates and shows it or prints it. The same static
 * drawing routine serves both, and mPreview decides in printKeypadTemplates where the finished
 * document goes. The preview is handed a bare pointer to the document in vsP, so whenever vsP is
 * replaced the new one has to be handed over again. Printing swaps in a document with its own
 * margins and afterwards rebuilds the one for the preview.
 */
#include "group/frmKeypadTemplates.h"

#include "common/clsMousePointer.h"
#include "platform/printing/PagePreview.h"
#include "platform/printing/PageDocument.h"
#include "platform/twips.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

namespace {

// A block arrow of the classic 32 x 32 icon, pointing left or right.
QImage blockArrow(bool right) {
    QImage img(32, 32, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before drawing; the area around the
    // arrow stays transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(Qt::black);
    p.setBrush(QColor(0, 0, 128));
    QPolygonF arrow({{2, 16}, {14, 4}, {14, 11}, {30, 11}, {30, 21}, {14, 21}, {14, 28}});
    // The right arrow is the left one mirrored across the 32-pixel width: the tip moves from x 2
    // to 30 and the shaft's end from 30 to 2.
    if (right)
        for (QPointF &pt : arrow) pt.setX(32 - pt.x());
    p.drawPolygon(arrow);
    return img;
}

constexpr double Top = 1000, KeyW = 1600, KeyH = 1800, Gap = 300;

// Keys count from 1, three to a row. Key 5 is row 1, column 1 counted from 0, so with x0 at 1300
// its corner is 1300 + 1900 = 3200 across and 1500 + 2100 = 3600 down.
QRectF keyRect(double x0, int k) {
    const int r = (k - 1) / 3, c = (k - 1) % 3;
    const double x1 = x0 + c * (KeyW + Gap), y1 = Top + 500 + r * (KeyH + Gap);
    return QRectF(x1, y1, KeyW, KeyH);
}

// Key 12 is a solid black block in both templates; the others are outlines only.
void drawKey(Printing::PageDocument &doc, const QRectF &key, int k) {
    if (k == 12) doc.rectangle(key, QPen(Qt::black, 15), QBrush(Qt::black));
    else doc.rectangle(key, QPen(Qt::black, 15));
}

// The font has to be set before measuring, and the box gets a little slack beyond the measured
// size. The font stays set on the document afterwards, which a caller may rely on.
void text(Printing::PageDocument &doc, const QString &t, double x, double y, int points) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    f.setBold(true);
    doc.setFont(f);
    const QSizeF s = doc.textSize(t);
    doc.textBox(t, QRectF(QPointF(x, y), s + QSizeF(40, 20)));
}

} // namespace

frmKeypadTemplates::frmKeypadTemplates(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmKeypadTemplates"));
    setWindowTitle(QStringLiteral("KeypadTemplates"));
    setGeometry(Twips::toPixelsX(735), Twips::toPixelsY(420), Twips::toPixelsX(7275), Twips::toPixelsY(6525));
    preview = new Printing::PagePreview(this);
    preview->setGeometry(Twips::toPixelsX(120), Twips::toPixelsY(270), Twips::toPixelsX(6975), Twips::toPixelsY(5775));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setGeometry(Twips::toPixelsX(2640), Twips::toPixelsY(6120), Twips::toPixelsX(1095), Twips::toPixelsY(375));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setGeometry(Twips::toPixelsX(3960), Twips::toPixelsY(6120), Twips::toPixelsX(1095), Twips::toPixelsY(375));
    // The images must exist before the first drawing at the end of this constructor, which fills
    // the preview before the dialog is shown.
    imageLeft = blockArrow(false);
    ImageRight = blockArrow(true);
    printer = std::make_unique<QPrinter>();
    connect(cmdPrint, &QPushButton::clicked, this, &frmKeypadTemplates::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    mPreview = true;
    printKeypadTemplates();
}

// Defined here, where QPrinter and PageDocument are complete types; the header only declares them,
// and unique_ptr needs the full type to delete its object.
frmKeypadTemplates::~frmKeypadTemplates() = default;

bool frmKeypadTemplates::drawTemplates(Printing::PageDocument &doc, const QImage &left, const QImage &right) {
    // Orientation and margins are set before startDoc. Only the right margin is replaced, so the
    // others stay as the caller prepared them.
    doc.setOrientation(QPageLayout::Landscape);
    QMarginsF m = doc.margins();
    m.setRight(770);
    doc.setMargins(m);
    doc.startDoc();
    if (!doc.isOpen()) return false;
    // The running title, centred at the head of the page.
    QFont title(QStringLiteral("Arial"));
    title.setPointSize(12);
    doc.setFont(title);
    doc.textBox(QStringLiteral("Keypad Templates"), QRectF(0, 400, doc.pageWidth(), 400), Qt::AlignHCenter | Qt::AlignTop);
    doc.setCurrentY(Top);

    // The pairwise verbal and numerical template.
    double x0 = 1300;
    for (int k = 1; k <= 12; ++k) {
        const QRectF key = keyRect(x0, k);
        drawKey(doc, key, k);
        // Digits are placed further in than the words, which need more of the key's width. Key 12
        // gets no text.
        if (k <= 9) text(doc, QStringLiteral(" %1").arg(k), key.left() + 450, key.bottom() - 1150, 30);
        else if (k == 10) text(doc, QStringLiteral("INVERT"), key.left() + 150, key.bottom() - 1150, 18);
        else if (k == 11) text(doc, QStringLiteral("RESET"), key.left() + 150, key.bottom() - 1150, 18);
    }
    text(doc, QStringLiteral("Pairwise Verbal & "), x0 + 350, 9600, 24);
    // The height is measured in the 24-point font left behind by the call above, which puts this
    // word exactly one line below the first.
    text(doc, QStringLiteral("Numerical"), x0 + 1350, 9600 + doc.textSize(QStringLiteral("N")).height(), 24);
    // The frame is given by two corners: for x0 = 1300 it runs from 900 to 7100, past three
    // columns of 1900. The last key row ends at 9600, where the caption starts, so the frame holds
    // both.
    doc.rectangle(QRectF(QPointF(x0 - 400, 1250), QPointF(x0 + 3 * (KeyW + Gap) + 100, 10800)), QPen(Qt::black, 15));

    // The graphical template: arrows shrinking row by row.
    x0 = 8300;
    // l, t, r and b are offsets from the key's top left corner, not page positions.
    struct Arrow { int key; bool right; double l, t, r, b; };
    static const Arrow arrows[] = {{1, false, 0, 150, 1700, 1750},  {2, true, 0, 150, 1700, 1750},
                                   {4, false, 200, 350, 1500, 1550}, {5, true, 200, 350, 1500, 1550},
                                   {7, false, 400, 550, 1300, 1350}, {8, true, 400, 550, 1300, 1350},
                                   {10, false, 600, 750, 1200, 1050}, {11, true, 600, 750, 1200, 1050}};
    for (int k = 1; k <= 12; ++k) {
        const QRectF key = keyRect(x0, k);
        for (const Arrow &a : arrows)
            if (a.key == k)
                doc.picture(a.right ? right : left,
                            QRectF(QPointF(key.left() + a.l, key.top() + a.t), QPointF(key.left() + a.r, key.top() + a.b)));
        if (k == 3) text(doc, QStringLiteral("RECORD"), key.left() + 15, key.top() + 650, 18);
        if (k == 6) text(doc, QStringLiteral("INVERT"), key.left() + 150, key.top() + 650, 18);
        if (k == 9) text(doc, QStringLiteral("RESET"), key.left() + 150, key.top() + 650, 18);
        // Drawn after the pictures: the first row's arrows are 1700 wide on a key of 1600, and
        // this keeps the outline on top of them.
        drawKey(doc, key, k);
    }
    text(doc, QStringLiteral("Graphical"), x0 + 1200, 9600 + 300, 24);
    doc.rectangle(QRectF(QPointF(x0 - 400, 1250), QPointF(x0 + 3 * (KeyW + Gap) + 100, 10800)), QPen(Qt::black, 15));
    doc.endDoc();
    return true;
}

// Prepares the document for printing. Its left and bottom margins survive drawTemplates, which
// changes only the right one.
void frmKeypadTemplates::setDefaultStyle() {
    vsP = std::make_unique<Printing::PageDocument>();
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(40);
    vsP->setFont(f);
    QMarginsF m = vsP->margins();
    m.setLeft(770);
    m.setBottom(770);
    vsP->setMargins(m);
}

void frmKeypadTemplates::printKeypadTemplates() {
    // Each preview starts a new document, while printing must keep the one setDefaultStyle
    // prepared or its margins would be lost.
    if (!vsP || mPreview) vsP = std::make_unique<Printing::PageDocument>();
    // Leaves lastPrintOk as it is, which is why cmdPrint_Click sets it to false beforehand.
    if (!drawTemplates(*vsP, imageLeft, ImageRight)) return;
    if (mPreview) {
        preview->setDocument(vsP.get());
        preview->setZoomMode(Printing::PagePreview::WholePage);
        preview->show();
        return;
    }
    printer->setPageOrientation(QPageLayout::Landscape);
    lastPrintOk = vsP->print(*printer);
}

// The button stays disabled until the work is done. mPreview has to be off before
// printKeypadTemplates runs, so that it prints, and is switched on again for later calls.
void frmKeypadTemplates::cmdPrint_Click() {
    cmdPrint->setEnabled(false);
    {
        clsMousePointer pointer;
        pointer.SetCursor(false, this);
        mPreview = false;
        setDefaultStyle();
        lastPrintOk = false;
        printKeypadTemplates();
        mPreview = true;
        // The preview keeps showing its own page.
        vsP = std::make_unique<Printing::PageDocument>();
        // This document has no setDefaultStyle margins, so the preview shows the same layout as
        // when the dialog opened.
        drawTemplates(*vsP, imageLeft, ImageRight);
        preview->setDocument(vsP.get());
    }
    cmdPrint->setEnabled(true);
}
