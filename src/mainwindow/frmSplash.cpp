#include "mainwindow/frmSplash.h"

#include "common/Globals.h"
#include "help/UpdateCheck.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The design's size at least; wider where the desktop's font needs it.
    setMinimumSize(Twips::toPixelsX(7080), Twips::toPixelsY(4650));
    resize(minimumSize());

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Upper area: a coloured strip on the left, the product beside it.
    auto *upper = new QFrame(this);
    upper->setObjectName(QStringLiteral("vsElastic1"));
    upper->setFixedHeight(Twips::toPixelsY(3825));
    auto *upperLayout = new QHBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    auto *strip = new QFrame(upper);
    strip->setObjectName(QStringLiteral("vsElastic2"));
    strip->setFixedWidth(Twips::toPixelsX(1275));
    strip->setAutoFillBackground(true);
    QPalette pal = strip->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 160));
    strip->setPalette(pal);
    upperLayout->addWidget(strip);
    auto *product = new QFrame(upper);
    product->setObjectName(QStringLiteral("vsElastic3"));
    auto *productLayout = new QVBoxLayout(product);
    auto *title = new QLabel(QStringLiteral("Quorvane"), product);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 2.2);
    f.setBold(true);
    title->setFont(f);
    auto *sub = new QLabel(QStringLiteral("Decision support by the Analytic Hierarchy Process"), product);
    auto *version = new QLabel(QStringLiteral("Version ") + Version::text(), product);
    version->setObjectName(QStringLiteral("lblVersion"));
    productLayout->addStretch();
    productLayout->addWidget(title);
    productLayout->addWidget(sub);
    productLayout->addWidget(version);
    productLayout->addStretch();
    upperLayout->addWidget(product, 1);
    outer->addWidget(upper);

    // Bottom strip: the maker's notice in small print.
    auto *bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("VideoSoftElastic2"));
    bottom->setFrameShape(QFrame::StyledPanel);
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(Twips::toPixelsX(1275), 2, 4, 2);
    lblNotice = new QLabel(bottom);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    QFont nf = lblNotice->font();
    nf.setPointSize(7);
    lblNotice->setFont(nf);
    lblNotice->setText(QStringLiteral("Copyright \u00A9 the Quorvane developers.\n"
                                      "All rights reserved.\n"
                                      "This program is protected by copyright law.\n"
                                      "Use is subject to the terms of its licence."));
    bottomLayout->addWidget(lblNotice);
    outer->addWidget(bottom, 1);

    Globals::subCenterForm(this);

    QPointer<frmSplash> self(this);
    mPromptHook = Prompt::addPromptShowingHook([self] {
        if (self && self->isVisible()) self->hide();
    });
}

frmSplash::~frmSplash() { Prompt::removePromptShowingHook(mPromptHook); }

void frmSplash::closeEvent(QCloseEvent *event) {
    // The user cannot close it; the start-up hides and removes it.
    if (isVisible() && event->spontaneous())
        event->ignore();
    else
        QWidget::closeEvent(event);
}
