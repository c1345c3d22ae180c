#include "help/frmAbout.h"

#include "help/Help.h"
#include "help/UpdateCheck.h"
#include "platform/MouseCodes.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

frmHelpAbout::frmHelpAbout(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHelpAbout"));
    setWindowTitle(QStringLiteral("About ") + QStringLiteral("Quorvane"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    setFixedSize(Twips::toPixelsX(8145), Twips::toPixelsY(6120));

    QFont small(QStringLiteral("Tahoma"));
    small.setPointSizeF(8.25);

    auto *strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Picture1"));
    strip->setFixedWidth(Twips::toPixelsX(945));
    strip->setAutoFillBackground(true);
    QPalette pal = strip->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 160));
    strip->setPalette(pal);

    lblVersion = new QLabel(QStringLiteral("Quorvane ") + Version::text(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont big = small;
    big.setPointSizeF(12);
    big.setBold(true);
    lblVersion->setFont(big);
    lblNotice = new QLabel(QStringLiteral("Decision support by the Analytic Hierarchy Process.\n"
                                          "Copyright \u00A9 the Quorvane developers. All rights reserved."),
                           this);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setFont(small);
    lblNotice->setWordWrap(true);
    lblUserData = new QLabel(this);
    lblUserData->setObjectName(QStringLiteral("lblUserData"));
    lblUserData->setFrameShape(QFrame::Box);
    lblUserData->setFont(small);
    lblUserData->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblUserData->setWordWrap(true);
    {
        const QString user = qEnvironmentVariable("USER");
        lblUserData->setText(user.isEmpty() ? QStringLiteral("This copy is in use.")
                                            : QStringLiteral("This copy is in use by ") + user + QLatin1Char('.'));
    }
    lblUserData->setMinimumHeight(Twips::toPixelsY(1200));
    lblUserData->setMaximumHeight(Twips::toPixelsY(1600));
    lblUserData->installEventFilter(this);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    lblContactInfo = new QLabel(QStringLiteral("For support, use Tech Support below or visit the product's web site."), this);
    lblContactInfo->setObjectName(QStringLiteral("lblContactInfo"));
    lblContactInfo->setWordWrap(true);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdTechSupport = new QPushButton(QStringLiteral("&Tech Support ..."), this);
    cmdTechSupport->setObjectName(QStringLiteral("cmdTechSupport"));
    cmdUpdate = new QPushButton(QStringLiteral("&Updates ..."), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    for (QPushButton *b : {cmdOK, cmdTechSupport, cmdUpdate}) {
        b->setFont(small);
        b->setFixedSize(Twips::toPixelsX(1425), Twips::toPixelsY(345));
        b->setAutoDefault(false);
    }
    cmdOK->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(strip, 0, 0, 6, 1);
    grid->addWidget(lblVersion, 0, 1, 1, 2);
    grid->addWidget(lblNotice, 1, 1, 1, 2);
    grid->addWidget(lblUserData, 2, 1, 1, 2);
    grid->addWidget(line, 3, 1, 1, 2);
    grid->addWidget(lblContactInfo, 4, 1, 2, 1, Qt::AlignTop);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdTechSupport);
    buttons->addWidget(cmdUpdate);
    grid->addLayout(buttons, 4, 2, 2, 1, Qt::AlignRight | Qt::AlignBottom);
    grid->setRowStretch(1, 1);

    // OK and Esc close the box.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdTechSupport, &QPushButton::clicked, this,
            [this] { modHTMLHelp::subLaunchWebPage(this, QStringLiteral("Support"), QString()); });
    // This button names no page of its own: the home page opens.
    connect(cmdUpdate, &QPushButton::clicked, this,
            [this] { modHTMLHelp::subLaunchWebPage(this, QStringLiteral("BETA8"), QString()); });
}

QString frmHelpAbout::fcnBuildMessage() {
    return QStringLiteral("QV 11 version ") + QString::number(Version::Minor) + QStringLiteral(" build ") +
           QString::number(Version::Revision);
}

void frmHelpAbout::lblUserData_MouseDown(int button, int shift) {
    Q_UNUSED(button);
    if (shift == 3) Prompt::MsgBox(fcnBuildMessage(), Prompt::vbOKOnly, QString(), this);
}

bool frmHelpAbout::eventFilter(QObject *watched, QEvent *event) {
    if (watched == lblUserData && event->type() == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(event);
        const Qt::KeyboardModifiers m = me->modifiers();
        lblUserData_MouseDown(int(me->button()), MouseCodes::shift(m));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmHelpAbout::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    cmdOK->setFocus();
}
