#include "datagrid/frmLinkingAltsinDatagrid.h"

#include "platform/grid/FlexGrid.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmLinkingAltsinDatagrid::frmLinkingAltsinDatagrid(QWidget *parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Linking Alternatives"));
    auto *layout = new QVBoxLayout(this);
    grid = new FlexGrid(this);
    grid->setEditable(flexEDKbdMouse);
    layout->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    cmdCalculate = new QPushButton(QStringLiteral("&Calculate"), this);
    cmdEraseJudgments = new QPushButton(QStringLiteral("&Erase All Judgments and Calculate"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setDefault(true);
    for (QPushButton *b : {cmdCalculate, cmdEraseJudgments, cmdCancel}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { choose(QStringLiteral("GO")); });
    connect(cmdEraseJudgments, &QPushButton::clicked, this, [this] { choose(QStringLiteral("ERASE")); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { choose(QStringLiteral("CANCEL")); });
    // A cell above the diagonal that the user starts to edit holds a judgment of theirs from now on.
    connect(grid, &FlexGrid::StartEdit, this, [this](int row, int col, bool &) {
        if (col <= row) return;
        grid->setCell(flexcpFontSize, row, col, 10.0);
        grid->setCell(flexcpFontBold, row, col, true);
        grid->setCell(flexcpBackColor, row, col, QColor(255, 255, 255));
    });
}

void frmLinkingAltsinDatagrid::choose(const QString &command) {
    mCommand = command;
    if (command == QLatin1String("CANCEL")) reject();
    else accept();
}

void frmLinkingAltsinDatagrid::closeEvent(QCloseEvent *e) {
    e->ignore();
    choose(QStringLiteral("CANCEL"));
}
