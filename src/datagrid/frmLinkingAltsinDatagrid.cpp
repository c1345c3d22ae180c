#include "datagrid/frmLinkingAltsinDatagrid.h"

#include "common/FormResizer.h"
#include "common/Guards.h"
#include "platform/grid/FlexGrid.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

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
}
