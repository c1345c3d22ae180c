// The compare-mode dialog of a node.
#include "assessment/frmSetCompareMode.h"

#include "common/Globals.h"
#include "common/Registry.h"
#include "hierarchy/TreeSupport.h"
#include "shell/TabSupport.h"
#include "common/ProcessState.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {
// The constructor reads the window's place from this section and done() writes it there, so a
// changed name makes the stored place unfindable.
const QString kSection = QStringLiteral("SetCompareMode");
constexpr int kHelpContext = 298;

} // namespace

// Builds the controls, ties each one's click to its handler and moves the window to its stored
// place. No mode or type is chosen here: SetComparisonModes presets them before the dialog is
// shown.
frmSetCompareMode::frmSetCompareMode(QWidget *parent) : QDialog(parent), mParent(parent) {
    setObjectName(QStringLiteral("frmSetCompareMode"));
    setWindowTitle(QStringLiteral("Set Comparison Mode"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    // Laid out rather than placed, so that the captions fit at any font.
    auto *layout = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Comparison Mode"), this);
    auto *modes = new QGridLayout(Frame1);
    // The empty first caption keeps captions, buttons and handler indexes in step from 1:
    // optMode[2] is "Numerical" and calls optMode_Click(2). Grid columns count from 0, hence the i
    // - 1 below.
    static const char *const modeCaptions[] = {"", "&Verbal", "&Numerical", "&Graphical"};
    for (int i = 1; i <= 3; ++i) {
        optMode[i] = new QRadioButton(QString::fromLatin1(modeCaptions[i]), Frame1);
        optMode[i]->setObjectName(QStringLiteral("optMode_%1").arg(i));
        modes->addWidget(optMode[i], 0, i - 1);
        // clicked comes from the user's click, not from setChecked, so code that presets a button
        // has to call the handler itself.
        connect(optMode[i], &QRadioButton::clicked, this, [this, i] { optMode_Click(i); });
    }
    // Never shown: the flag passes through the dialog as it came.
    chkQmode = new QCheckBox(QStringLiteral("&Questionnaire"), Frame1);
    chkQmode->setObjectName(QStringLiteral("chkQmode"));
    modes->addWidget(chkQmode, 1, 1);
    chkQmode->setVisible(false);
    connect(chkQmode, &QCheckBox::clicked, this, [this] { chkQmode_Click(); });
    layout->addWidget(Frame1);

    Frame2 = new QGroupBox(QStringLiteral("Type"), this);
    auto *types = new QHBoxLayout(Frame2);
    static const char *const typeCaptions[] = {"", "&Importance", "&Preference", "&Likelihood"};
    for (int i = 1; i <= 3; ++i) {
        optType[i] = new QRadioButton(QString::fromLatin1(typeCaptions[i]), Frame2);
        optType[i]->setObjectName(QStringLiteral("optType_%1").arg(i));
        types->addWidget(optType[i]);
        connect(optType[i], &QRadioButton::clicked, this, [this, i] { optType_Click(i); });
    }
    layout->addWidget(Frame2);

    chkEnforceMode = new QCheckBox(QStringLiteral("&Enforce Selected Mode"), this);
    chkEnforceMode->setObjectName(QStringLiteral("chkEnforceMode"));
    connect(chkEnforceMode, &QCheckBox::clicked, this, [this] { chkEnforceMode_Click(); });
    layout->addWidget(chkEnforceMode);

    auto *buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *b : {cmdOK, cmdCancel}) {
        // A button without auto-default leaves Enter to the dialog, so Enter means OK even while
        // Cancel has the focus.
        b->setAutoDefault(false);
        b->setMinimumWidth(Twips::toPixelsX(1215));
    }
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // A fixed border: at least the design size, more where the captions need it.
    setMinimumWidth(Twips::toPixelsX(4260 - 120));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The stored placement, the design placement where none is stored.
    auto stored = [&](const char *key, int current) {
        // The default goes in as text and comes back through the same parsing as a stored value.
        // The C locale keeps the reading independent of the user's number format.
        const QString text = Registry::fcnGetSetting(kSection, QString::fromLatin1(key), QString::number(current));
        return qRound(Globals::fcnToDouble(text, QLocale::c()));
    };
    const int left = stored("WindowLeft", 3840), top = stored("WindowTop", 2055);
    // The stored place is in twips; done() makes the opposite conversion when it saves.
    move(Twips::toPixelsX(left), Twips::toPixelsY(top));

    Tabs::setHelpContext(this, kHelpContext);
    // The search goes through the group boxes too, but finds only what exists by now; a control
    // added after this loop would get no help context.
    for (QWidget *w : findChildren<QWidget *>()) Tabs::setHelpContext(w, kHelpContext);
}

// Copies the caller's codes into the working values, presets the controls from them, runs the
// dialog and copies the values back only on OK. On any true result the out arguments keep what
// they held.
bool frmSetCompareMode::SetComparisonModes(const TreeNode &inWRTNode, int inActiveAlts, QString &outJMode,
                                           QString &outJType, bool &outQMode, bool &outEnforce) {
    mJMode = outJMode;
    mJType = outJType;
    mQMode = outQMode;
    mEnforce = outEnforce;
    const int children = TreeSupport::childCount(inWRTNode);
    // Alternatives count only for a node without children: 0 children and 5 alternatives give 5
    // elements, while 1 child and 5 alternatives give 1 and are refused below.
    const int elements = children > 0 ? children : inActiveAlts;
    if (children == 1 || (children == 0 && inActiveAlts < 2)) {
        Prompt::MsgBox(children == 1 ? QStringLiteral("There should be at least to elements to compare")
                                     : QStringLiteral("There should be at least two elements to compare"),
                       Prompt::vbOKOnly | Prompt::vbExclamation, QString::fromLatin1(Prompt::ProductName),
                       mParent ? mParent.data() : this);
        return true;
    }

    // Presets act as the user's choice would, so the working values follow them.
    int mode = mJMode == QLatin1String("V") ? 1 : mJMode == QLatin1String("N") ? 2 : mJMode == QLatin1String("G") ? 3 : 0;
    // An empty or unknown code gave 0. Two elements then start as graphical and three or more as
    // verbal.
    if (mode == 0) mode = elements == 2 ? 3 : 1;
    int type = mJType == QLatin1String("I") ? 1 : mJType == QLatin1String("P") ? 2 : mJType == QLatin1String("L") ? 3 : 0;
    // Without a known type, a node with children starts as importance and one without as
    // preference.
    if (type == 0) type = children > 0 ? 1 : 2;
    const bool q = mQMode, enforce = mEnforce;
    optMode[mode]->setChecked(true);
    // setChecked does not run the handler. Without this call an empty mJMode would stay empty if
    // the user pressed OK at once; with two elements it becomes "G" here.
    optMode_Click(mode);
    optType[type]->setChecked(true);
    optType_Click(type);
    chkEnforceMode->setChecked(enforce);
    chkEnforceMode_Click();
    chkQmode->setChecked(q);
    chkQmode_Click();

    // Any result other than Accepted counts as cancelled.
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
    // The letters stand in button order, so index 2 picks 'N'. SetComparisonModes maps the same
    // letters back to indexes; the two must change together.
    mJMode = QString(QLatin1Char("VNG"[index - 1]));
    // Graphical mode and the questionnaire flag exclude each other; chkQmode_Click holds the other
    // half of the rule.
    chkQmode->setEnabled(index != 3);
}

void frmSetCompareMode::optType_Click(int index) {
    if (index < 1 || index > 3) return;
    // Index 3 picks 'L', the reverse of the type lookup in SetComparisonModes.
    mJType = QString(QLatin1Char("IPL"[index - 1]));
}

void frmSetCompareMode::chkQmode_Click() {
    mQMode = chkQmode->isChecked();
    optMode[3]->setEnabled(!mQMode);
}

void frmSetCompareMode::chkEnforceMode_Click() { mEnforce = chkEnforceMode->isChecked(); }

void frmSetCompareMode::cmdOK_Click() { accept(); }

void frmSetCompareMode::cmdCancel_Click() { reject(); }

// Both keys are answered here and not passed on to QDialog. Esc rejects directly, so the question
// in closeEvent is not asked.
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
    // A close event that arrives while done() is running passes straight through; otherwise the
    // user would be asked again.
    if (mClosing) {
        QDialog::closeEvent(e);
        return;
    }
    // The window stays open behind the question. The answer then closes it through accept() or
    // reject(), which both lead to done().
    e->ignore();
    const int answer = Prompt::MsgBox(QStringLiteral("Save current setting?"), Prompt::vbYesNo | Prompt::vbQuestion,
                                      QString::fromLatin1(Prompt::ProductName), this);
    if (answer == Prompt::vbYes)
        accept();
    else
        reject();
}

void frmSetCompareMode::done(int r) {
    // A minimized or maximized window does not have its normal place, so the values stored earlier
    // are kept.
    if (!isMinimized() && !isMaximized()) {
        Registry::subSaveSetting(kSection, QStringLiteral("WindowTop"), QString::number(qRound(Twips::fromPixelsY(y()))));
        Registry::subSaveSetting(kSection, QStringLiteral("WindowLeft"), QString::number(qRound(Twips::fromPixelsX(x()))));
        Registry::subSaveSetting(kSection, QStringLiteral("WindowWidth"),
                                 QString::number(qRound(Twips::fromPixelsX(width()))));
        Registry::subSaveSetting(kSection, QStringLiteral("WindowHeight"),
                                 QString::number(qRound(Twips::fromPixelsY(height()))));
    }
    // Set only around the base call. Cleared afterwards, so that the same dialog object asks its
    // question again when it is next shown and closed.
    mClosing = true;
    QDialog::done(r);
    mClosing = false;
}
