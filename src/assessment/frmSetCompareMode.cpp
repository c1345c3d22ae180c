// The compare-mode dialog of a node.
#include "assessment/frmSetCompareMode.h"

#include "common/Globals.h"
#include "common/Registry.h"
#include "hierarchy/TreeSupport.h"
#include "mainwindow/TabSupport.h"
#include "mainwindow/frmMain.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString kSection = QStringLiteral("SetCompareMode");
constexpr int kHelpContext = 298;

void place(QWidget *w, int left, int top, int width, int height) {
    w->setGeometry(Twips::toPixelsX(left), Twips::toPixelsY(top), Twips::toPixelsX(width), Twips::toPixelsY(height));
}
} // namespace

frmSetCompareMode::frmSetCompareMode(frmMain *parentFrmMain) : QDialog(parentFrmMain), mParentFrmMain(parentFrmMain) {
    setObjectName(QStringLiteral("frmSetCompareMode"));
    setWindowTitle(QStringLiteral("Set Comparison Mode"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    Frame1 = new QGroupBox(QStringLiteral("Comparison Mode"), this);
    place(Frame1, 60, 150, 4185, 945);
    static const char *const modes[] = {"", "&Verbal", "&Numerical", "&Graphical"};
    static const int modeLeft[] = {0, 300, 1560, 2940}, modeWidth[] = {0, 915, 1095, 1125};
    for (int i = 1; i <= 3; ++i) {
        optMode[i] = new QRadioButton(QString::fromLatin1(modes[i]), Frame1);
        optMode[i]->setObjectName(QStringLiteral("optMode_%1").arg(i));
        place(optMode[i], modeLeft[i], 420 - 150, modeWidth[i], 195 + 60);
        connect(optMode[i], &QRadioButton::clicked, this, [this, i] { optMode_Click(i); });
    }
    chkQmode = new QCheckBox(QStringLiteral("&Questionnaire"), Frame1);
    chkQmode->setObjectName(QStringLiteral("chkQmode"));
    place(chkQmode, 1140, 690 - 150, 1485, 195 + 60);
    chkQmode->setVisible(false);
    connect(chkQmode, &QCheckBox::clicked, this, [this] { chkQmode_Click(); });

    Frame2 = new QGroupBox(QStringLiteral("Type"), this);
    place(Frame2, 60, 1200, 4185, 795);
    static const char *const types[] = {"", "&Importance", "&Preference", "&Likelihood"};
    static const int typeLeft[] = {0, 300, 1560, 2940}, typeWidth[] = {0, 1305, 1335, 1155};
    for (int i = 1; i <= 3; ++i) {
        optType[i] = new QRadioButton(QString::fromLatin1(types[i]), Frame2);
        optType[i]->setObjectName(QStringLiteral("optType_%1").arg(i));
        place(optType[i], typeLeft[i], 300, typeWidth[i], 195 + 60);
        connect(optType[i], &QRadioButton::clicked, this, [this, i] { optType_Click(i); });
    }
    chkEnforceMode = new QCheckBox(QStringLiteral("&Enforce Selected Mode"), this);
    chkEnforceMode->setObjectName(QStringLiteral("chkEnforceMode"));
    place(chkEnforceMode, 330, 2160, 2115, 285);
    connect(chkEnforceMode, &QCheckBox::clicked, this, [this] { chkEnforceMode_Click(); });

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    place(cmdOK, 1770, 2820, 1215, 345);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(cmdCancel, 3000, 2820, 1215, 345);
    for (QPushButton *b : {cmdOK, cmdCancel}) b->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // The client area holds the controls; the design size includes the frame.
    setFixedSize(Twips::toPixelsX(4260 - 120), Twips::toPixelsY(3240 - 420));

    // The stored placement, the design placement where none is stored.
    auto stored = [&](const char *key, int current) {
        const QString text = Registry::fcnGetSetting(kSection, QString::fromLatin1(key), QString::number(current));
        return qRound(Globals::fcnToDouble(text, QLocale::c()));
    };
    const int left = stored("WindowLeft", 3840), top = stored("WindowTop", 2055);
    move(Twips::toPixelsX(left), Twips::toPixelsY(top));

    Tabs::setHelpContext(this, kHelpContext);
    for (QWidget *w : findChildren<QWidget *>()) Tabs::setHelpContext(w, kHelpContext);
}

bool frmSetCompareMode::SetComparisonModes(const TreeNode &inWRTNode, int inActiveAlts, QString &outJMode,
                                           QString &outJType, bool &outQMode, bool &outEnforce) {
    mJMode = outJMode;
    mJType = outJType;
    mQMode = outQMode;
    mEnforce = outEnforce;
    // The dispatch shows the busy pointer; the dialog is for the user.
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();

    const int children = TreeSupport::childCount(inWRTNode);
    const int elements = children > 0 ? children : inActiveAlts;
    if (children == 1 || (children == 0 && inActiveAlts < 2)) {
        Prompt::MsgBox(children == 1 ? QStringLiteral("There should be at least to elements to compare")
                                     : QStringLiteral("There should be at least two elements to compare"),
                       Prompt::vbOKOnly | Prompt::vbExclamation, QString::fromLatin1(Prompt::ProductName),
                       mParentFrmMain ? static_cast<QWidget *>(mParentFrmMain) : this);
        return true;
    }

    // Presets act as the user's choice would, so the working values follow them.
    int mode = mJMode == QLatin1String("V") ? 1 : mJMode == QLatin1String("N") ? 2 : mJMode == QLatin1String("G") ? 3 : 0;
    if (mode == 0) mode = elements == 2 ? 3 : 1;
    int type = mJType == QLatin1String("I") ? 1 : mJType == QLatin1String("P") ? 2 : mJType == QLatin1String("L") ? 3 : 0;
    if (type == 0) type = children > 0 ? 1 : 2;
    const bool q = mQMode, enforce = mEnforce;
    optMode[mode]->setChecked(true);
    optMode_Click(mode);
    optType[type]->setChecked(true);
    optType_Click(type);
    chkEnforceMode->setChecked(enforce);
    chkEnforceMode_Click();
    chkQmode->setChecked(q);
    chkQmode_Click();

    const bool cancelled = Prompt::ExecDialog(*this, QStringLiteral("frmSetCompareMode")) != QDialog::Accepted;
    if (!cancelled) {
        outJMode = mJMode;
        outJType = mJType;
        outQMode = mQMode;
        outEnforce = mEnforce;
    }
    return cancelled;
}

void frmSetCompareMode::optMode_Click(int index) {
    if (index < 1 || index > 3) return;
    mJMode = QString(QLatin1Char("VNG"[index - 1]));
    chkQmode->setEnabled(index != 3);
}

void frmSetCompareMode::optType_Click(int index) {
    if (index < 1 || index > 3) return;
    mJType = QString(QLatin1Char("IPL"[index - 1]));
}

void frmSetCompareMode::chkQmode_Click() {
    mQMode = chkQmode->isChecked();
    optMode[3]->setEnabled(!mQMode);
}

void frmSetCompareMode::chkEnforceMode_Click() { mEnforce = chkEnforceMode->isChecked(); }

void frmSetCompareMode::cmdOK_Click() { accept(); }

void frmSetCompareMode::cmdCancel_Click() { reject(); }

void frmSetCompareMode::keyPressEvent(QKeyEvent *e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        cmdOK_Click();
        return;
    case Qt::Key_Escape:
        e->accept();
        cmdCancel_Click();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void frmSetCompareMode::closeEvent(QCloseEvent *e) {
    if (mClosing) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
    const int answer = Prompt::MsgBox(QStringLiteral("Save current setting?"), Prompt::vbYesNo | Prompt::vbQuestion,
                                      QString::fromLatin1(Prompt::ProductName), this);
    if (answer == Prompt::vbYes)
        accept();
    else
        reject();
}

void frmSetCompareMode::done(int r) {
    if (!isMinimized() && !isMaximized()) {
        Registry::subSaveSetting(kSection, QStringLiteral("WindowTop"), QString::number(qRound(Twips::fromPixelsY(y()))));
        Registry::subSaveSetting(kSection, QStringLiteral("WindowLeft"), QString::number(qRound(Twips::fromPixelsX(x()))));
        Registry::subSaveSetting(kSection, QStringLiteral("WindowWidth"),
                                 QString::number(qRound(Twips::fromPixelsX(width()))));
        Registry::subSaveSetting(kSection, QStringLiteral("WindowHeight"),
                                 QString::number(qRound(Twips::fromPixelsY(height()))));
    }
    mClosing = true;
    QDialog::done(r);
    mClosing = false;
}
