#include "common/MBform.h"

#include "common/ProcessState.h"
#include "common/ModelFacts.h"
#include "common/Options.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace {

const QString kSensitivityCaption = QStringLiteral("Show Sensitivity graph?");
const QString kNotifySentence =
    QStringLiteral("If you do not want to be notified of updates, enter a zero in the days field.");

QPointer<MBform> &notice() {
    static QPointer<MBform> p;
    return p;
}

int toInt(const QVariant &v) {
    bool ok = false;
    double d = v.toDouble(&ok);
    return ok && std::isfinite(d) ? int(std::nearbyint(qBound(-2147483647.0, d, 2147483647.0))) : 0;
}

// The letter after the first "&" of a caption, upper-cased; empty when there is none.
QString accelerator(const QString &caption) {
    int i = caption.indexOf(QLatin1Char('&'));
    if (i < 0 || i + 1 >= caption.size()) return QString();
    return caption.mid(i + 1, 1).toUpper();
}

} // namespace

int &MBform::HelpContextID() {
    static int id = 0;
    return id;
}

MBform *MBform::fcnNotice() { return notice().data(); }

MBform::MBform(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MBform"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    QFont plain = f;
    plain.setBold(false);

    lbl = new QLabel(this);
    lbl->setObjectName(QStringLiteral("lbl"));
    lbl->setFont(plain);
    lbl->setStyleSheet(QStringLiteral("color: black"));
    mLbl = {120 / UnitX, 60 / UnitY, 1050 / UnitX, 390 / UnitY};

    auto *cancel = new QPushButton(QStringLiteral("<Cancel>"), this);
    cancel->setObjectName(QStringLiteral("cmd0"));
    cancel->setFont(plain);
    cancel->setAutoDefault(false);
    cancel->setStyleSheet(QStringLiteral("background-color: #C0C0C0"));
    cancel->installEventFilter(this);
    connect(cancel, &QPushButton::clicked, this, [this] { press(0); });
    cmd.push_back(cancel);
    mCmd.push_back({1200 / UnitX, 60 / UnitY, 870 / UnitX, 360 / UnitY});

    chkDontShow = new QCheckBox(QStringLiteral("Don't show this message again"), this);
    chkDontShow->setObjectName(QStringLiteral("chkDontShow"));
    chkDontShow->setFont(plain);
    chkDontShow->hide();
    mChk = {0, 0, 2895 / UnitX, 255 / UnitY};
    // The offer is switched off while the box is checked; the main window keeps the flag.
    connect(chkDontShow, &QCheckBox::clicked, this, [](bool checked) {
        if (ModelFacts *model = currentModelFacts()) model->setPromptToShowSensitivity(!checked);
    });

    lblPrompt = new QLabel(QStringLiteral("Check for &Updates Every"), this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setFont(plain);
    lblPrompt->hide();
    mLblPrompt = {0, 0, 1995 / UnitX, 285 / UnitY};

    txtPrompt = new QLineEdit(QStringLiteral("7"), this);
    txtPrompt->setObjectName(QStringLiteral("txtPrompt"));
    txtPrompt->setFont(plain);
    txtPrompt->setMaxLength(3);
    txtPrompt->hide();
    lblPrompt->setBuddy(txtPrompt);
    mTxt = {0, 0, 480 / UnitX, 285 / UnitY};
    // Every change sets the interval at once; the options dialog stores it.
    connect(txtPrompt, &QLineEdit::textChanged, this, [](const QString &t) {
        bool ok = false;
        double v = QLocale().toDouble(t.trimmed(), &ok);
        gProcess().gUpdatesInterval = ok && std::isfinite(v) ? static_cast<qint16>(qBound(-32768.0, std::nearbyint(v), 32767.0)) : 0;
    });

    lblDays = new QLabel(QStringLiteral("days"), this);
    lblDays->setObjectName(QStringLiteral("lblDays"));
    lblDays->setFont(plain);
    lblDays->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    lblDays->hide();
    mDays = {0, 0, 615 / UnitX, 285 / UnitY};

    lblNotifyOfUpdates = new QLabel(this);
    lblNotifyOfUpdates->setObjectName(QStringLiteral("lblNotifyOfUpdates"));
    lblNotifyOfUpdates->setFont(plain);
    lblNotifyOfUpdates->hide();
    mNotify = {0, 0, 1485 / UnitX, 195 / UnitY};
}

MBform::~MBform() = default;

double MBform::textWidth(const QString &text) const {
    QFont f = font();
    f.setBold(mBold);
    QFontMetricsF fm(f);
    double px = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) px = qMax(px, fm.horizontalAdvance(line));
    return px * Twips::perPixelX() / UnitX;
}

double MBform::textHeight(const QString &text) const {
    QFont f = font();
    f.setBold(mBold);
    QFontMetricsF fm(f);
    return fm.lineSpacing() * (text.count(QLatin1Char('\n')) + 1) * Twips::perPixelY() / UnitY;
}

void MBform::build(const QString &caption, const QString &prompt, int n, const QStringList &captions, int defaultButton,
                   bool showDontShow) {
    // 1.
    mCount = qMax(n, 0);
    mCaptions = QStringList{QString()};
    for (int i = 1; i <= mCount; ++i) mCaptions << captions.value(i);
    // 2.
    setWindowTitle(caption);
    lbl->setText(prompt);
    double wCap = textWidth(caption) + 2;
    mLbl.width = textWidth(prompt) + 1;
    if (n <= 0) return;
    // 3. The buttons follow the prompt on its row.
    QFont plain = lbl->font();
    for (int i = 1; i <= n; ++i) {
        auto *b = new QPushButton(mCaptions[i], this);
        b->setObjectName(QStringLiteral("cmd%1").arg(i));
        b->setFont(plain);
        b->setAutoDefault(false);
        b->setStyleSheet(cmd[0]->styleSheet());
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { press(i); });
        cmd.push_back(b);
        Geo g = mCmd[0];
        g.width = textWidth(QString(mCaptions[i].size() + 1, QLatin1Char('a')));
        g.left = i == 1 ? mLbl.right() + 2 : mCmd[i - 1].right() + 0.5;
        mCmd.push_back(g);
    }
    // Tab order: the choices, then cancel.
    for (int i = 1; i < n; ++i) setTabOrder(cmd[i], cmd[i + 1]);
    // 4.
    mCmd[0].left = mCmd[n].right() + 0.5;
    setTabOrder(cmd[n], cmd[0]);
    mDefault = defaultButton;
    // 5.
    if (UnitX * wCap >= mWidth)
        mWidth = UnitX * wCap;
    else
        mWidth = (mCmd[0].right() + 3) * UnitX;
    // 6.
    if (caption == kSensitivityCaption)
        layoutSensitivity(showDontShow);
    else if (caption == QLatin1String(Prompt::ProductName))
        layoutUpdate(showDontShow);
}

void MBform::layoutSensitivity(bool showDontShow) {
    mHeight = 2 * mHeight - 300;
    for (int i = 1; i <= 2 && i <= mCount; ++i) {
        mCmd[i].top = mLbl.bottom();
        mCmd[i].width = 8;
    }
    if (showDontShow && mCount >= 2) {
        mChk.top = mCmd[2].bottom();
        mChk.left = mLbl.left;
        chkDontShow->show();
    }
    cmd[0]->hide();
    // A prompt too short for the formula would leave no room for the pair.
    mWidth = qMax((mLbl.right() - 10) * UnitX, 20 * UnitX);
    if (mCount >= 1) mCmd[1].left = mWidth / UnitX / 2 - 9;
    if (mCount >= 2) mCmd[2].left = mCmd[1].right() + 1;
}

void MBform::layoutUpdate(bool showDontShow) {
    // 1.
    mBold = false;
    QFont f = font();
    f.setBold(false);
    setFont(f);
    // 2.
    if (mHeight < 1125) mHeight = 1125;
    mHeight *= 2.5;
    // 3.
    mLbl.height = textHeight(lbl->text()) + 1;
    mLbl.width = textWidth(kNotifySentence) + 1;
    lbl->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // 4.
    for (int i = 1; i <= 2 && i <= mCount; ++i) {
        mCmd[i].top = mLbl.bottom();
        mCmd[i].width = 8;
    }
    // 5. The interval row, centred under the prompt.
    double rowTop = (mCount >= 1 ? mCmd[1].bottom() : mLbl.bottom()) + 1;
    mLblPrompt.top = rowTop;
    mLblPrompt.left = mLbl.width / 2 - (mLblPrompt.width + mTxt.width + mDays.width) / 2 - mLbl.left;
    mTxt.top = mLblPrompt.top - 0.1;
    mTxt.left = mLblPrompt.right();
    txtPrompt->setText(QString::number(gProcess().gUpdatesInterval));
    mDays.top = mLblPrompt.top;
    mDays.height = mLblPrompt.height;
    mDays.left = mTxt.right();
    lblPrompt->show();
    txtPrompt->show();
    lblDays->show();
    // 6.
    mNotify.top = mTxt.bottom() + 1;
    mNotify.left = mLbl.left;
    mNotify.width = textWidth(kNotifySentence) + 1;
    mNotify.height = textHeight(kNotifySentence) + 1;
    lblNotifyOfUpdates->setText(kNotifySentence);
    lblNotifyOfUpdates->show();
    // 7.
    if (showDontShow) {
        mChk.top = mNotify.bottom();
        mChk.left = mLbl.left;
        mHeight += 700 * mChk.height;
        chkDontShow->show();
    }
    // 8.
    cmd[0]->hide();
    mWidth = mLbl.right() * UnitX + 200;
    if (mCount >= 1) mCmd[1].left = mWidth / UnitX / 2 - 9;
    if (mCount >= 2) mCmd[2].left = mCmd[1].right() + 1;
}

void MBform::place() {
    auto apply = [](QWidget *w, const Geo &g) {
        w->setGeometry(Twips::toPixelsX(g.left * UnitX), Twips::toPixelsY(g.top * UnitY), Twips::toPixelsX(g.width * UnitX),
                       Twips::toPixelsY(g.height * UnitY));
    };
    apply(lbl, mLbl);
    for (size_t i = 0; i < cmd.size(); ++i) apply(cmd[i], mCmd[i]);
    apply(chkDontShow, mChk);
    apply(lblPrompt, mLblPrompt);
    apply(txtPrompt, mTxt);
    apply(lblDays, mDays);
    apply(lblNotifyOfUpdates, mNotify);
    // The window is at least tall enough for every control it shows.
    double bottom = mHeight / UnitY;
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) bottom = qMax(bottom, Twips::fromPixelsY(w->geometry().bottom()) / UnitY + 0.25);
    setFixedSize(qMax(1, Twips::toPixelsX(mWidth)), qMax(1, Twips::toPixelsY(bottom * UnitY)));
}

void MBform::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // The default button takes the focus first, once.
    if (mDefault > 0 && mDefault <= mCount) cmd[size_t(mDefault)]->setFocus();
    else if (mCount >= 1) cmd[1]->setFocus();
}

void MBform::press(int index) {
    mAnswer = index;
    mPressed = true;
    hide();
    done(index == 0 ? QDialog::Rejected : QDialog::Accepted);
}

int MBform::acceleratorButton(const QString &keyText) const {
    QString key = keyText.toUpper();
    if (key.isEmpty()) return -1;
    for (int i = 1; i <= mCount; ++i)
        if (accelerator(mCaptions[i]) == key) return i;
    return -1;
}

bool MBform::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Escape) {
            press(0);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            for (size_t i = 0; i < cmd.size(); ++i)
                if (cmd[i] == watched) {
                    press(int(i));
                    return true;
                }
        }
        int i = acceleratorButton(k->text());
        if (i > 0) {
            press(i);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void MBform::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        press(0);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter presses the button with the focus, the default one before any has it.
        for (size_t i = 0; i < cmd.size(); ++i)
            if (cmd[i] == focusWidget()) {
                press(int(i));
                return;
            }
        press(mDefault > 0 && mDefault <= mCount ? mDefault : qMin(1, mCount));
        return;
    }
    QDialog::keyPressEvent(event);
}

std::unique_ptr<MBform> MBform::question(const QString &caption, const QString &prompt, int n, const QStringList &captions,
                                         int defaultButton, bool showDontShow, QWidget *owner) {
    auto box = std::make_unique<MBform>(owner);
    // Centred for the design size; later sizes keep the top-left corner.
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        QRect r = s->geometry();
        box->move(r.left() + r.width() / 2 - Twips::toPixelsX(box->mWidth) / 2,
                  r.top() + r.height() / 2 - Twips::toPixelsY(box->mHeight) / 2);
    }
    box->build(caption, prompt, n, captions, defaultButton, showDontShow);
    box->place();
    return box;
}

void MBform::MBformsub(const QString &caption, const QString &prompt, const QVariant &buttonCount, const QStringList &captions,
                       const QVariant &defaultButton, QVariant &result, bool showDontShow) {
    int n = toInt(buttonCount);
    QWidget *owner = currentWindowWidget();
    if (n <= 0) {
        // A modeless notice at the given place; it stays until its button hides it.
        delete notice().data();
        auto *box = new MBform(owner);
        box->setAttribute(Qt::WA_DeleteOnClose, false);
        box->build(caption, prompt, n, captions, 0, false);
        box->cmd[0]->setText(captions.value(1));
        box->place();
        box->move(Twips::toPixelsX(toInt(result)), Twips::toPixelsY(toInt(defaultButton)));
        box->setModal(false);
        notice() = box;
        box->show();
        return;
    }
    std::unique_ptr<MBform> shownBox = question(caption, prompt, n, captions, toInt(defaultButton), showDontShow, owner);
    MBform &box = *shownBox;
    int shown = Prompt::ExecDialog(box, QStringLiteral("MBform"));
    HelpContextID() = 0;
    // A box accepted without a button pressed (Enter before any focus) took the default.
    if (shown == QDialog::Accepted && !box.mPressed)
        box.mAnswer = box.mDefault > 0 && box.mDefault <= n ? box.mDefault : 1;
    result = box.mAnswer;
}
