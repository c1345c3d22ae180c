#include "mainwindow/frmSplash.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Quorvane"), this);
    QFont f = title->font();
    f.setPointSize(f.pointSize() * 2);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    auto *sub = new QLabel(QStringLiteral("Decision support by the Analytic Hierarchy Process"), this);
    sub->setAlignment(Qt::AlignCenter);
    auto *version = new QLabel(QStringLiteral("Version ") + QCoreApplication::applicationVersion(), this);
    version->setAlignment(Qt::AlignCenter);
    if (QCoreApplication::applicationVersion().isEmpty()) version->hide();
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(sub);
    layout->addWidget(version);
    layout->addStretch();
    resize(420, 220);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
