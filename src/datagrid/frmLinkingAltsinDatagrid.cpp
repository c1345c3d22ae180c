#include "datagrid/frmLinkingAltsinDatagrid.h"

#include "common/FormResizer.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "datagrid/DataLinking.h"
#include "platform/grid/FlexGrid.h"
#include "platform/layout/FitTexts.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {

QRect twips(int x, int y, int w, int h) {
    return QRect(Twips::toPixelsX(x), Twips::toPixelsY(y), Twips::toPixelsX(w), Twips::toPixelsY(h));
}

// A push button whose caption wraps onto further lines when it is narrower than the text.
class WrappingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        opt.text.clear();
        p.drawControl(QStyle::CE_PushButton, opt);
        const QRect inner = rect().adjusted(4, 2, -4, -2);
        const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        // A smaller font where the caption would not fit the button otherwise.
        QFont f = font();
        for (double size = f.pointSizeF(); size > 6.0; size -= 0.5) {
            f.setPointSizeF(size);
            if (QFontMetrics(f).boundingRect(inner, flags, text()).height() <= inner.height()) break;
        }
        p.setFont(f);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(inner, flags, text());
    }
};

} // namespace

frmLinkingAltsinDatagrid::frmLinkingAltsinDatagrid(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLinkingAltsinDatagrid"));
    setWindowTitle(QStringLiteral("Linking Alternatives"));
    resize(Twips::toPixelsX(8505), Twips::toPixelsY(6345));

    grid = new FlexGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditable(flexEDKbdMouse);
    grid->setGeometry(twips(120, 120, 8295, 5295));
    cmdEraseJudgments = new WrappingButton(QStringLiteral("&Erase All Judgments and Calculate"), this);
    cmdEraseJudgments->setObjectName(QStringLiteral("cmdEraseJudgments"));
    cmdEraseJudgments->setGeometry(twips(165, 5700, 1725, 555));
    cmdCalculate = new QPushButton(QStringLiteral("&Calculate"), this);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    cmdCalculate->setGeometry(twips(2085, 5820, 1275, 345));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(3705, 5820, 1275, 345));
    // Enter and Esc choose Cancel when the grid does not take the key itself.
    for (QPushButton *b : {cmdEraseJudgments, cmdCalculate}) b->setAutoDefault(false);
    cmdCancel->setDefault(true);

    connect(cmdCalculate, &QPushButton::clicked, this, [this] { choose(QStringLiteral("GO")); });
    connect(cmdEraseJudgments, &QPushButton::clicked, this, [this] { choose(QStringLiteral("ERASE")); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { choose(QStringLiteral("CANCEL")); });
    // On and below the diagonal nothing is typed: the editor does not even open.
    connect(grid, &FlexGrid::BeforeEdit, this, [](int row, int col, bool &cancel) {
        if (col <= row) cancel = true;
    });
    connect(grid, &FlexGrid::KeyPressEdit, this, [this](int row, int col, int &key) { grid_KeyPressEdit(row, col, key); });

    mResizer = new clsResizer(this);
    mResizer->GetMySizes(this);
}

frmLinkingAltsinDatagrid::~frmLinkingAltsinDatagrid() = default;

namespace {
const QColor kRealBack(255, 255, 255);
const QColor kArtificialBack(255, 0, 255);
const QColor kBelowDiagonal(2, 0, 0);

// The width in pixels of a text's longest word in a font.
int widestWord(const QFontMetrics &fm, const QString &text) {
    int widest = 0;
    for (const QString &w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) widest = std::max(widest, fm.horizontalAdvance(w));
    return widest;
}
} // namespace

Functions::SingleMatrix frmLinkingAltsinDatagrid::fill(const cJudgments &judgments, const QString &WRT, const std::vector<Shown> &shown) {
    FlexGrid &g = *grid;
    const int n = int(shown.size());
    g.Clear();
    g.setRows(n + 1);
    g.setCols(n + 1);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setCell(flexcpFontName, 0, 0, n, n, QStringLiteral("Tahoma"));
    Functions::SingleMatrix E = Functions::NewMatrix(n);
    for (int i = 1; i <= n; ++i) {
        g.setTextMatrix(i, 0, shown[size_t(i - 1)].name);
        g.setTextMatrix(0, i, shown[size_t(i - 1)].name);
        for (int t = i + 1; t <= n; ++t) {
            bool found = false;
            const float real = DataLinking::realEntry(judgments, WRT, shown[size_t(i - 1)].AID, shown[size_t(t - 1)].AID, found);
            if (found) {
                E[i][t] = real;
                g.setCell(flexcpFontSize, i, t, 10.0);
                g.setCell(flexcpFontBold, i, t, true);
                g.setCell(flexcpBackColor, i, t, kRealBack);
            } else {
                E[i][t] = float(shown[size_t(i - 1)].value / shown[size_t(t - 1)].value);
                g.setCell(flexcpFontSize, i, t, 7.0);
                g.setCell(flexcpFontBold, i, t, false);
                g.setCell(flexcpBackColor, i, t, kArtificialBack);
            }
            g.setTextMatrix(i, t, DataLinking::shortestText(E[i][t]));
        }
        g.setCell(flexcpBackColor, i, 1, i, i, kBelowDiagonal);
    }

    // The names wrap in the heading row, no word broken, within four lines;
    // the names' column is as wide as the longest name up to a third of the
    // grid, a longer one elided there with the whole name in its tooltip.
    g.setWordWrap(true);
    g.setHeadingLinesMax(4);
    QFont headingFont = g.font();
    headingFont.setFamily(QStringLiteral("Tahoma"));
    const QFontMetrics fm(headingFont, g.viewport());
    const int margin = 8;
    int widestName = 0;
    for (int i = 1; i <= n; ++i) {
        const QString &name = shown[size_t(i - 1)].name;
        widestName = std::max(widestName, fm.horizontalAdvance(name));
        const int word = std::min(widestWord(fm, name), Twips::toPixelsX(2400));
        const int width = int(Twips::fromPixelsX(std::max(word + margin, fm.horizontalAdvance(QStringLiteral("0.0000000")) + margin)));
        if (g.ColWidth(i) < width) g.setColWidth(i, width);
    }
    // The window opens wide enough for the names beside the matrix, up to
    // the screen's width; the grid grows with the window.
    int matrix = 0;
    for (int i = 1; i <= n; ++i) matrix += Twips::toPixelsX(g.ColWidth(i));
    // The grid's frame and scroll bar, and a few pixels for the grid's
    // width scaled with the window's rounding down.
    const int chrome = 2 * g.frameWidth() + g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g) + 10;
    const int wantGrid = widestName + margin + matrix + chrome;
    int gridWidth = grid->width();
    if (wantGrid > gridWidth && gridWidth > 0) {
        int wide = width() + (wantGrid - gridWidth) * width() / gridWidth + 1;
        const QRect screenRoom = Globals::fcnAvailableScreen(this);
        if (screenRoom.isValid()) {
            const QMargins frame = Globals::fcnFrameMargins(this);
            wide = std::min(wide, screenRoom.width() - frame.left() - frame.right());
        }
        if (wide > width()) {
            gridWidth = gridWidth * wide / width();
            resize(wide, height());
        }
    }
    const int third = std::max(Twips::toPixelsX(1500), gridWidth / 3);
    const int room = std::max(third, gridWidth - matrix - chrome);
    g.setColWidth(0, int(Twips::fromPixelsX(std::min(widestName + margin, room))));
    if (n > 0) g.AutoSizeRowHeights(1, n, 0, 0);
    if (n >= 2) {
        g.setRow(1);
        g.setCol(2);
    }
    return E;
}

void frmLinkingAltsinDatagrid::grid_KeyPressEdit(int row, int col, int &keyAscii) {
    if (col <= row) {
        keyAscii = 0;
        return;
    }
    grid->setCell(flexcpFontSize, row, col, 10.0);
    grid->setCell(flexcpFontBold, row, col, true);
    grid->setCell(flexcpBackColor, row, col, QColor(255, 255, 255));
}

void frmLinkingAltsinDatagrid::choose(const QString &command) {
    mCommand = command;
    if (command == QLatin1String("CANCEL")) reject();
    else accept();
}

void frmLinkingAltsinDatagrid::reject() {
    mCommand = QStringLiteral("CANCEL");
    QDialog::reject();
}

void frmLinkingAltsinDatagrid::closeEvent(QCloseEvent *e) {
    e->ignore();
    choose(QStringLiteral("CANCEL"));
}

void frmLinkingAltsinDatagrid::resizeEvent(QResizeEvent *e) {
    QDialog::resizeEvent(e);
    if (mResizer) Guards::Quietly("frmLinkingAltsinDatagrid resize", [&] { mResizer->ResizeAll(this); });
    // The resizer scales the design's sizes; each button keeps the room its
    // caption needs in the current font, and pushes the next one right.
    const int gap = Twips::toPixelsX(195);
    int x = cmdEraseJudgments->x();
    for (QPushButton *b : {cmdEraseJudgments, cmdCalculate, cmdCancel}) {
        const QSize need = FitTexts::need(b);
        QRect r = b->geometry();
        r.moveLeft(std::max(r.left(), x));
        r.setWidth(std::max(r.width(), need.width()));
        r.setHeight(std::max(r.height(), need.height()));
        b->setGeometry(r);
        x = r.right() + 1 + gap;
    }
}
