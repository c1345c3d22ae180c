#include "assessment/UtilityCurveView.h"

#include "assessment/FormulaViewHost.h"
#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "common/clsMousePointer.h"
#include "engine/EngineSupport.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"
#include "model/ChangeFollower.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "platform/MouseCodes.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/twips.h"
#include "model/ops/AssessmentEdits.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cmath>

namespace {

const QString kTitle = QStringLiteral("Quorvane");

bool reportPrinting() { return Engine::calcState().gPrintingModelReport; }

// The classic button code of a mouse button (1 left, 2 right, 4 middle).
int buttonCode(Qt::MouseButtons b) { return MouseCodes::buttons(b); }

// The box filters of the text boxes: focus in and out, and Enter.
class BoxEvents : public QObject {
public:
    BoxEvents(QObject *parent, std::function<void()> gotFocus, std::function<void()> commit)
        : QObject(parent), mGotFocus(std::move(gotFocus)), mCommit(std::move(commit)) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        switch (e->type()) {
        case QEvent::FocusIn: mGotFocus(); break;
        case QEvent::FocusOut: mCommit(); break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                mCommit();
                return true;
            }
            break;
        }
        default: break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> mGotFocus, mCommit;
};

} // namespace

// ============================================================================
// ---- the canvas ----
// ============================================================================

UtilityCurveCanvas::UtilityCurveCanvas(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picUC"));
    setAutoFillBackground(false);
    setMouseTracking(false);
    // The window keeps its own minimum size: the plot takes what is left.
    setMinimumSize(Twips::toPixelsX(600), Twips::toPixelsY(600));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void UtilityCurveCanvas::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!picture.isNull()) p.drawPixmap(0, 0, picture);
}

void UtilityCurveCanvas::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    emit resized();
}

void UtilityCurveCanvas::mousePressEvent(QMouseEvent *e) { emit mouseDown(buttonCode(e->button()), e->position()); }
void UtilityCurveCanvas::mouseMoveEvent(QMouseEvent *e) { emit mouseMove(buttonCode(e->buttons()), e->position()); }
void UtilityCurveCanvas::mouseReleaseEvent(QMouseEvent *e) { emit mouseUp(buttonCode(e->button()), e->position()); }

bool UtilityCurveCanvas::event(QEvent *e) {
    // The right button is the read-out's; no context menu takes it.
    if (e->type() == QEvent::ContextMenu) {
        e->accept();
        return true;
    }
    return QWidget::event(e);
}

// ============================================================================
// ---- the controls ----
// ============================================================================

UtilityCurveView::UtilityCurveView(frmMain &m, std::unique_ptr<FormulaViewHost> host)
    : QObject(widgetOf(&m)), m(m), model(*modelOf(&m)), mHost(std::move(host)) {
    setObjectName(QStringLiteral("UtilityCurveView"));
    plot.font = QFont(QFont().family(), 1);
    plot.font.setPointSizeF(8.25);
    followChanges();
}

void UtilityCurveView::followChanges() {
    // The formula of the objective the tab edits, or every formula.
    auto wants = [this](const ModelChange &c) {
        return c.kind == ModelChange::Formulas &&
               (c.id.isEmpty() || c.id.compare(model.mCurrentObjFormulaKey, Qt::CaseInsensitive) == 0);
    };
    auto redraw = [this](const ChangeFollower::Pending &) {
        // A hidden tab loads its curve as it is entered; an edit of the
        // user's under way stays as he left it, and is recorded as he closes.
        TabStrip *tabs = WindowParts::Tab1(m);
        if (!tabs || tabs->CurrTab() != 9 || holdsOwnEdit() || reportPrinting()) return;
        const llCritFormula *f = model.fcnCurrentObjFormula();
        if (!f || !holdsACurve()) return;
        showChangedCurve(*f);
        model.mOrigFormulaType = f->FType;
    };
    mFollower = new ChangeFollower(model.changes(), wants, redraw, this);
    mFollower->setEditor(this);
}

bool UtilityCurveView::holdsOwnEdit() const {
    return model.mFormulaChanged || mUCDragging || mFitting || mCommitting;
}

void UtilityCurveView::showChangedCurve(const llCritFormula &f) {
    mDecreasing = f.FType.trimmed() == QLatin1String("2");
    mLow = Globals::fcnToSingle(f.Low, QLocale::c());
    mHigh = Globals::fcnToSingle(f.High, QLocale::c());
    if (!(mHigh - mLow > 0)) {
        mLow = 0;
        mHigh = 1;
    }
    const float c = Globals::fcnToSingle(f.Curvature, QLocale::c());
    if (c != 0) {
        mLinear = false;
        mn = (mHigh - mLow) * c;
    } else {
        mLinear = true;
    }
    if (chkLinear) {
        const QSignalBlocker quiet(chkLinear);
        chkLinear->setChecked(mLinear);
    }
    if (txtLow) txtLow->setText(Conv::CStr(mLow, QLocale()));
    if (txtHigh) txtHigh->setText(Conv::CStr(mHigh, QLocale()));
    if (QRadioButton *rb = rbIncDec[mDecreasing ? 1 : 0]) {
        const QSignalBlocker quiet(rb);
        rb->setChecked(true);
    }
    setDataForPlot(1500);
    subSetupAndDrawUtilCurve();
}

UtilityCurveView::~UtilityCurveView() = default;

void UtilityCurveView::subCreateControls(QWidget *page) {
    auto *outer = qobject_cast<QBoxLayout *>(page->layout());
    if (!outer) outer = new QVBoxLayout(page);
    auto *base = new QWidget(page);
    base->setObjectName(QStringLiteral("vsElUCBase"));
    outer->addWidget(base, 1);
    auto *column = new QVBoxLayout(base);

    vsElucCaption = new QLabel(base);
    vsElucCaption->setObjectName(QStringLiteral("vsElucCaption"));
    vsElucCaption->setAlignment(Qt::AlignCenter);
    vsElucCaption->setFrameShape(QFrame::Panel);
    vsElucCaption->setFrameShadow(QFrame::Raised);
    QFont bold = vsElucCaption->font();
    bold.setBold(true);
    vsElucCaption->setFont(bold);
    column->addWidget(vsElucCaption);

    auto *row = new QHBoxLayout;
    column->addLayout(row, 1);
    auto *controls = new QVBoxLayout;
    row->addLayout(controls);

    frameUtilityIncDec = new QGroupBox(QStringLiteral("Inc/Dec"), base);
    frameUtilityIncDec->setObjectName(QStringLiteral("frameUtilityIncDec"));
    auto *incDec = new QVBoxLayout(frameUtilityIncDec);
    rbIncDec[0] = new QRadioButton(QStringLiteral("&Increase"), frameUtilityIncDec);
    rbIncDec[1] = new QRadioButton(QStringLiteral("&Decrease"), frameUtilityIncDec);
    rbIncDec[0]->setObjectName(QStringLiteral("rbIncDec0"));
    rbIncDec[1]->setObjectName(QStringLiteral("rbIncDec1"));
    rbIncDec[0]->setChecked(true);
    incDec->addWidget(rbIncDec[0]);
    incDec->addWidget(rbIncDec[1]);
    controls->addWidget(frameUtilityIncDec);

    chkLinear = new QCheckBox(QStringLiteral("&Linear"), base);
    chkLinear->setObjectName(QStringLiteral("chkLinear"));
    controls->addWidget(chkLinear);

    auto box = [&](const char *name, const char *caption) {
        auto *label = new QLabel(QString::fromUtf8(caption), base);
        auto *edit = new QLineEdit(base);
        edit->setObjectName(QString::fromLatin1(name));
        label->setBuddy(edit);
        controls->addWidget(label);
        controls->addWidget(edit);
        return edit;
    };
    txtHigh = box("txtHigh", "High &X value");
    txtLow = box("txtLow", "Low X val&ue");

    cmdUCApply = new QPushButton(QStringLiteral("&Apply"), base);
    cmdUCApply->setObjectName(QStringLiteral("cmdUCApply"));
    cmdUtilityTabExit = new QPushButton(QStringLiteral("&Close"), base);
    cmdUtilityTabExit->setObjectName(QStringLiteral("cmdUtilityTabExit"));
    for (QPushButton *b : {cmdUCApply, cmdUtilityTabExit}) {
        b->setAutoDefault(false);
        controls->addWidget(b);
    }
    controls->addStretch(1);

    picUC = new UtilityCurveCanvas(base);
    picUC->setFont(plot.font);
    row->addWidget(picUC, 1);

    lblXYcoordinates = new QLabel(picUC);
    lblXYcoordinates->setObjectName(QStringLiteral("lblXYcoordinates"));
    lblXYcoordinates->setStyleSheet(QStringLiteral("background-color: #ffffe1; border: 1px solid black;"));
    lblXYcoordinates->setWordWrap(true);
    lblXYcoordinates->setFont(plot.font);
    lblXYcoordinates->hide();

    connect(txtHigh, &QLineEdit::textChanged, this, [this] { txtHigh_Change(); });
    connect(txtLow, &QLineEdit::textChanged, this, [this] { txtLow_Change(); });
    txtHigh->installEventFilter(new BoxEvents(this, [this] { txtHigh_GotFocus(); }, [this] { txtHigh_LostFocus(); }));
    txtLow->installEventFilter(new BoxEvents(this, [this] { txtLow_GotFocus(); }, [this] { txtLow_LostFocus(); }));
    connect(cmdUCApply, &QPushButton::clicked, this, [this] { cmdUCApply_Click(); });
    connect(cmdUtilityTabExit, &QPushButton::clicked, this, [this] { cmdUtilityTabExit_Click(); });
    connect(chkLinear, &QCheckBox::toggled, this, [this] { chkLinear_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(rbIncDec[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) rbIncDec_Click(i);
        });
    connect(picUC, &UtilityCurveCanvas::mouseDown, this, [this](int b, QPointF p) { picUC_MouseDown(b, p); });
    connect(picUC, &UtilityCurveCanvas::mouseMove, this, [this](int b, QPointF p) { picUC_MouseMove(b, p); });
    connect(picUC, &UtilityCurveCanvas::mouseUp, this, [this](int b, QPointF p) { picUC_MouseUp(b, p); });
    connect(picUC, &UtilityCurveCanvas::resized, this, [this] { picUC_Resize(); });
}

// ============================================================================
// ---- the boxes ----
// ============================================================================

void UtilityCurveView::showInBox(QLineEdit *box, float v) {
    if (box) box->setText(Conv::CStr(v, QLocale()));
}

// Only the last character is judged: a digit, the decimal point, or a minus
// sign typed first. Anything else is named and taken off again.
void UtilityCurveView::filterLastCharacter(QLineEdit *box) {
    if (mFiltering || !box) return;
    QString text = box->text();
    if (text.isEmpty()) return;
    const QChar c = text.back();
    const bool accepted = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
                          text.endsWith(QLocale().decimalPoint()) || (c == QLatin1Char('-') && text.size() == 1);
    if (accepted) return;
    Prompt::MsgBox(QStringLiteral("Invalid character '") + c + QLatin1Char('\''), Prompt::vbOKOnly | Prompt::vbExclamation,
                   kTitle, widgetOf(&m));
    FlagGuard<bool> filtering(mFiltering, true);
    text.chop(1);
    box->setText(text);
    box->setCursorPosition(int(text.size()));
}

void UtilityCurveView::txtHigh_GotFocus() {
    if (!txtHigh) return;
    mUCHighOnFocus = Globals::fcnToSingle(txtHigh->text());
    Globals::subSelectAllText(txtHigh);
}

void UtilityCurveView::txtLow_GotFocus() {
    if (!txtLow) return;
    mUCLowOnFocus = Globals::fcnToSingle(txtLow->text());
    Globals::subSelectAllText(txtLow);
}

void UtilityCurveView::txtHigh_LostFocus() { commitHigh(); }
void UtilityCurveView::txtLow_LostFocus() { commitLow(); }

// A commit's own message takes the focus from the box; that second leaving commits nothing.
void UtilityCurveView::commitHigh() {
    if (mCommitting || !txtHigh) return;
    FlagGuard<bool> committing(mCommitting, true);
    const float x = Globals::fcnToSingle(txtHigh->text());
    if (x > 1e10f) {
        Prompt::MsgBox(QStringLiteral("The upper limit of X value is set to 10^10"), Prompt::vbOKOnly, kTitle, widgetOf(&m));
        showInBox(txtHigh, mHigh);
        return;
    }
    if (mUCPlotFailed) return;
    mUCPrevHigh = mUCHighOnFocus;
    mUCHighOnFocus = x;
    cmdUCApply_Click();
}

void UtilityCurveView::commitLow() {
    if (mCommitting || !txtLow) return;
    FlagGuard<bool> committing(mCommitting, true);
    const float x = Globals::fcnToSingle(txtLow->text());
    if (x < -1e10f) {
        Prompt::MsgBox(QStringLiteral("The lower limit of X value is (-10^10)"), Prompt::vbOKOnly, kTitle, widgetOf(&m));
        showInBox(txtLow, mLow);
        return;
    }
    if (mUCPlotFailed || model.mIE) return;
    mUCPrevLow = mUCLowOnFocus;
    mUCLowOnFocus = x;
    cmdUCApply_Click();
}

// ============================================================================
// ---- apply, shape, direction ----
// ============================================================================

void UtilityCurveView::cmdUCApply_Click() {
    if (!txtLow || !txtHigh) return;
    if (mUCPlotFailed && mUCPrevHigh - mUCPrevLow > 0) {
        showInBox(txtHigh, mUCPrevHigh);
        showInBox(txtLow, mUCPrevLow);
    }
    model.mFormulaChanged = true;   // the editor's own mark: its formula differs from the stored one
    mUCDragging = false;
    const float h = Globals::fcnToSingle(txtHigh->text());
    const float l = Globals::fcnToSingle(txtLow->text());
    if (h > l) {
        mLow = l;
        mHigh = h;
    } else {
        Prompt::MsgBox(QStringLiteral("Low cannot equal or exceed high"), Prompt::vbOKOnly, kTitle, widgetOf(&m));
        showInBox(txtLow, mLow);
        showInBox(txtHigh, mHigh);
    }
    // The scale mn stays in data units: a wider range means a smaller stored curvature.
    setDataForPlot(1500);
    subDrawCurve();
    mUCApplied = true;
}

void UtilityCurveView::chkLinear_Click() {
    if (WindowParts::mWindowSwitchInProgress(m) || !chkLinear) return;
    model.mFormulaChanged = true;   // the editor's own mark: its formula differs from the stored one
    mLinear = chkLinear->isChecked();
    if (model.mIE) return;
    if (mn == 0) mn = 1;
    setDataForPlot(1500);
    subDrawCurve();
    Guards::DoEvents(modelOf(&m)->mCallFromDoEvents);
}

void UtilityCurveView::rbIncDec_Click(int) {
    if (model.mIE) return;
    mDecreasing = !(rbIncDec[0] && rbIncDec[0]->isChecked());
    QLineEdit *high = txtHigh, *low = txtLow;
    if ((high && high->text().isEmpty()) || (low && low->text().isEmpty())) mHost->subEnterHighLowValues();
    setDataForPlot(1500);
    subDrawCurve();
    Guards::DoEvents(modelOf(&m)->mCallFromDoEvents);
    model.mFormulaChanged = true;   // the editor's own mark: its formula differs from the stored one
}

// ============================================================================
// ---- recording and closing ----
// ============================================================================

QString UtilityCurveView::fmtString(float v) {
    if (v == 0) return QStringLiteral("0.#");
    if (v > 1) return QStringLiteral("#####0.#");
    QString pattern = QStringLiteral("0.#");
    for (int i = 0; i < 10; ++i) {
        pattern += QLatin1Char('#');
        v *= 10;
        if (v > 1) break;
    }
    return pattern;
}

QString UtilityCurveView::storedLowHigh(float v) {
    QString text = Conv::Format(double(v), fmtString(v), QLocale::c());
    // A pattern's point is written even without decimals after it; the stored number does not need it.
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

QString UtilityCurveView::storedCurvature(float n, float low, float high) {
    return Conv::Format(double(n / (high - low)), QStringLiteral("0.00E-00"), QLocale::c());
}

// The stored formula read as the tab reads it when entered: equal to the
// editor's curve means there is nothing to record.
bool UtilityCurveView::curveUnchanged() {
    const llCritFormula *f = model.fcnCurrentObjFormula();
    if (!f) return false;
    const QString ftype = f->FType.trimmed();
    if (ftype != QLatin1String("1") && ftype != QLatin1String("2")) return false;
    // A type given just before the editor opened still has its follow-up to run.
    if (model.mOrigFormulaType.trimmed() != ftype) return false;
    if ((ftype == QLatin1String("2")) != mDecreasing) return false;
    const float low = Globals::fcnToSingle(f->Low, QLocale::c());
    const float high = Globals::fcnToSingle(f->High, QLocale::c());
    if (!(high - low > 0) || low != mLow || high != mHigh) return false;
    const float c = Globals::fcnToSingle(f->Curvature, QLocale::c());
    if ((c == 0) != mLinear) return false;
    return mLinear || (high - low) * c == mn;
}

// The objective's formula is a curve, or was just given a curve's type by the
// formula-type command that opened the tab.
bool UtilityCurveView::holdsACurve() {
    const llCritFormula *f = model.fcnCurrentObjFormula();
    if (!f) return false;
    const QString ftype = f->FType.trimmed();
    return ftype == QLatin1String("1") || ftype == QLatin1String("2");
}

// The tab was opened on an objective without a curve (a step function, a
// ratings scale, no formula) and closed without an edit: recording would turn
// it into a straight line from 0 to 1 and drop its steps or ratings, so it
// stays as it was, and the empty formula that opening gave it goes again.
void UtilityCurveView::leaveFormulaAsItWas() {
    if (const llCritFormula *f = model.fcnCurrentObjFormula()) {
        const bool empty = f->FType.trimmed().isEmpty() && f->Low.trimmed().isEmpty() && f->High.trimmed().isEmpty() &&
                           f->Curvature.trimmed().isEmpty() && f->GE.trimmed().isEmpty() && f->LE.trimmed().isEmpty();
        const QString key = f->WRT;
        if (empty && model.mcLLcritFormulas.Exists(key)) {
            model.mCurrentObjFormulaKey.clear();
            AssessmentEdits::removeFormula(model, key);
        }
    }
    WindowParts::ShowHideTab(m, 9, false);
    model.mFormulaChanged = false;
}

void UtilityCurveView::recordCurve(bool leaveTab) {
    // A curve closed as it was loaded stays as it is stored: no re-rounding, no recomputation.
    if (!curveUnchanged()) {
        if (const llCritFormula *f = model.fcnCurrentObjFormula()) {
            // The editor's own record: its follower passes it by.
            const ModelChanges::Origin mine(model.changes(), this);
            // An end of the range that was not edited keeps its stored text, digits and all.
            QString low = f->Low, high = f->High;
            if (Globals::fcnToSingle(low, QLocale::c()) != mLow || low.trimmed().isEmpty()) low = storedLowHigh(mLow);
            if (Globals::fcnToSingle(high, QLocale::c()) != mHigh || high.trimmed().isEmpty()) high = storedLowHigh(mHigh);
            AssessmentEdits::setEditedFormulaCurve(model, mDecreasing ? QStringLiteral("2") : QStringLiteral("1"), low, high,
                                                   mLinear ? QString() : storedCurvature(mn, mLow, mHigh));
            WindowParts::RecordFormulaChange(m);
            WindowParts::AfterFormulaChange(m);
        }
    }
    mHost->flxData_EnterCell();
    if (leaveTab) WindowParts::ShowHideTab(m, 9, false);
    model.mFormulaChanged = false;
}

void UtilityCurveView::takeOpenEdit() {
    // Only the tab on screen holds an edit: entering it again reloads the
    // curve from the formula. A box being committed or a bend under way
    // finishes first; a model report draws the tab without editing it.
    TabStrip *tabs = WindowParts::Tab1(m);
    if (!tabs || tabs->CurrTab() != 9 || !txtHigh || !txtLow || mCommitting || mFitting || reportPrinting()) return;
    const bool typed = Globals::fcnToSingle(txtHigh->text()) != mHigh || Globals::fcnToSingle(txtLow->text()) != mLow;
    // A type the formula-type command has just given marks the formula
    // changed before the user touched the curve: that is the command's, and
    // the save stores it as the command left it.
    const llCritFormula *f = model.fcnCurrentObjFormula();
    const bool typeJustGiven = f && model.mOrigFormulaType.trimmed() != f->FType.trimmed();
    if (!typed && !mUCApplied && (!model.mFormulaChanged || typeJustGiven)) return;
    // The boxes as typed, as Close applies them before it records.
    if (typed || !mUCApplied) cmdUCApply_Click();
    if (model.mFormulaChanged && holdsACurve()) recordCurve(false);
}

void UtilityCurveView::cmdUtilityTabExit_Click() {
    const bool report = reportPrinting();
    clsMousePointer mp;
    mp.SetCursor(report);
    // Close applies the boxes itself; whether the user changed anything is known before that.
    const bool edited = mUCApplied || model.mFormulaChanged;
    cmdUCApply_Click();
    if (!report && model.mFormulaChanged) {
        if (edited || holdsACurve()) recordCurve();
        else leaveFormulaAsItWas();
    }
    WindowParts::pCoverOn(m, true, false, QStringLiteral("Please wait..."));
    Guards::DoEvents(modelOf(&m)->mCallFromDoEvents);
    const int back = WindowParts::mEnteredTabFrom(m);
    if (WindowParts::Tab1(m)) WindowParts::Tab1(m)->setCurrTab(back);
    if (back == 7) {
        Guards::DoEvents(modelOf(&m)->mCallFromDoEvents);
        if (WindowParts::flxFormulas(m)) WindowParts::flxFormulas(m)->setFocus();
    } else if (back == 8) {
        Guards::DoEvents(modelOf(&m)->mCallFromDoEvents);
        Guards::Quietly("cmdUtilityTabExit_Click", [&] {
            const QVariant leftCol = mHost->mDataGridLeftCol();
            if (WindowParts::flxData(m) && leftCol.isValid()) WindowParts::flxData(m)->setLeftCol(leftCol.toInt());
        });
    }
    if (Tabs::coverVisible(m)) WindowParts::pCoverOn(m, false);
    mUCApplied = false;
}

void UtilityCurveView::QVCrecordUtilityCurveChanges() {
    if (!mUCApplied) cmdUCApply_Click();
    if (model.mFormulaChanged) recordCurve();
}

// ============================================================================
// ---- the plot ----
// ============================================================================

void UtilityCurveView::setDataForPlot(int numPoints) { computePoints(numPoints, true); }

bool UtilityCurveView::computePoints(int numPoints, bool putBackRange) {
    mUCPlotFailed = false;
    {
        FlagGuard<bool> ie(model.mIE, true);
        if (plot.computePoints(mLow, mHigh, mn, mLinear, mDecreasing, numPoints)) return true;
    }
    // The earlier points stay; the range goes back to the one before the failing edit.
    mUCPlotFailed = true;
    Prompt::MsgBox(QStringLiteral("Please adjust curve to fit your new number range"), Prompt::vbOKOnly, kTitle, widgetOf(&m));
    if (putBackRange && txtHigh && txtLow) {
        if (mUCPrevHigh - mUCPrevLow > 0) {
            showInBox(txtHigh, mUCPrevHigh);
            showInBox(txtLow, mUCPrevLow);
        }
        const float h = Globals::fcnToSingle(txtHigh->text()), l = Globals::fcnToSingle(txtLow->text());
        if (h > l) {
            mHigh = h;
            mLow = l;
        }
    }
    return false;
}

void UtilityCurveView::subSetupAndDrawUtilCurve() {
    FlagGuard<bool> ie(model.mIE, true);
    QWidget *window = widgetOf(&m);
    if (window->isMinimized()) return;
    if (!window->isMaximized()) {
        const int minH = Twips::toPixelsY(2000), minW = Twips::toPixelsX(4500);
        if (window->height() < minH || window->width() < minW) window->resize(std::max(window->width(), minW), std::max(window->height(), minH));
    }
    subDrawCurve();
}

void UtilityCurveView::subDrawCurve() {
    if (!picUC) return;
    const QRectF area(QPointF(0, 0), QSizeF(picUC->size()));
    if (mUCDragging && plot.hasAxes()) {
        // Held: the positions follow the points, the picture stays.
        plot.layout(area, picUC);
        return;
    }
    const qreal ratio = picUC->devicePixelRatioF();
    QPixmap picture(picUC->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        plot.draw(p, area, !mUCDragging);
    }
    picUC->picture = picture;
    picUC->update();
}

void UtilityCurveView::picUC_Resize() {
    if (!model.mIE) subSetupAndDrawUtilCurve();
}

// ============================================================================
// ---- the mouse on the plot ----
// ============================================================================

void UtilityCurveView::picUC_MouseDown(int button, const QPointF &pos) {
    if (mFitting) return;
    mUCDragging = true;
    if (button == 2) showReadout(pos);
}

void UtilityCurveView::picUC_MouseMove(int button, const QPointF &pos) {
    if (button & 2) showReadout(pos);
}

void UtilityCurveView::showReadout(const QPointF &pos) {
    if (!lblXYcoordinates) return;
    const double tolX = 50 / Twips::perPixelX(), tolY = 50 / Twips::perPixelY();
    int found = 0;
    for (int i = 1; i <= plot.numPoints(); ++i) {
        const QPointF &s = plot.screen[i];
        if (s.x() - tolX < pos.x() && pos.x() < s.x() + tolX && s.y() - tolY < pos.y() && pos.y() < s.y() + tolY) found = i;
    }
    if (found == 0) return;
    const QLocale shown;
    // Rounded as the axis shows x, and to two decimals for the value, then written plainly.
    const QString xPattern = plot.xMax < 0.01f ? QStringLiteral(".0####")
                             : plot.xMax >= 1  ? QStringLiteral("#,###,###,###")
                                               : QStringLiteral(".0#");
    auto plain = [&](double v, const QString &pattern) {
        return Conv::CStr(Globals::fcnToDouble(Conv::Format(v, pattern, shown), shown), shown);
    };
    const QString text = QStringLiteral("(") + plain(plot.x[found], xPattern) + QStringLiteral("), (") +
                         plain(plot.u[found], QStringLiteral("#.0#")) + QLatin1Char(')');
    lblXYcoordinates->setText(text);
    const QFontMetricsF fm(lblXYcoordinates->font());
    const int width = int(std::ceil(fm.horizontalAdvance(text))) + Twips::toPixelsX(100);
    const int height = int(std::ceil(fm.height())) + 4;
    lblXYcoordinates->setGeometry(int(pos.x()), int(pos.y()) - height, width, height);
    lblXYcoordinates->show();
}

void UtilityCurveView::picUC_MouseUp(int, const QPointF &pos) {
    // The fit lets events run between its steps; a release meanwhile starts no second fit.
    if (mFitting) return;
    FlagGuard<bool> fitting(mFitting, true);
    if (lblXYcoordinates) lblXYcoordinates->hide();
    if (mUCPlotFailed) {
        showInBox(txtHigh, mUCPrevHigh);
        showInBox(txtLow, mUCPrevLow);
        mUCPlotFailed = false;
    } else {
        showInBox(txtHigh, mHigh);
        showInBox(txtLow, mLow);
    }
    model.mFormulaChanged = true;   // the editor's own mark: its formula differs from the stored one
    if (mLinear) {
        // Pointing bends a straight line: it becomes the exponential curve of scale 1.
        mLinear = false;
        mn = 1;
        if (chkLinear) {
            const QSignalBlocker quiet(chkLinear);
            chkLinear->setChecked(false);
        }
        setDataForPlot(1500);
        subDrawCurve();
    }
    fitThrough(pos);
    mUCApplied = true;
}

// Bends the curve step by step until it passes within the fit's tolerance of
// the point: a release below the curve lowers it, one above raises it.
void UtilityCurveView::fitThrough(const QPointF &pos) {
    const int n = plot.numPoints();
    if (n < 1) return;
    const double tX = 60 / Twips::perPixelX(), tY = 60 / Twips::perPixelY();
    const double x = pos.x(), y = pos.y();
    auto inBox = [&] {
        const QPointF p1 = plot.screen[1], pn = plot.screen[plot.numPoints()];
        if (!(p1.x() + tX <= x && x <= pn.x() - tX)) return false;
        if (mDecreasing) return p1.y() - tY <= y && y <= plot.frame.bottom() + tY;
        return pn.y() + tY <= y && y <= p1.y() - tY;
    };
    if (!inBox()) return;   // the drawing stays held until Apply

    // The curve's height at the release's x, between the two points around it:
    // on a wide plot the points can lie further apart than the tolerance, so
    // that no point lies within it of x.
    auto curveYAt = [&](double &yi) {
        const int count = plot.numPoints();
        for (int i = 1; i <= count; ++i) {
            const QPointF &a = plot.screen[i];
            if (std::fabs(a.x() - x) < 1e-9) {
                yi = a.y();
                return true;
            }
            if (i < count) {
                const QPointF &b = plot.screen[i + 1];
                if (a.x() < x && x < b.x()) {
                    yi = a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
                    return true;
                }
            }
        }
        return false;
    };

    float share = 0.5f;
    int lastDirection = 0;
    for (int step = 0; step < kMaxFitSteps; ++step) {
        double yi = 0;
        if (!curveYAt(yi)) break;
        if (yi - tY <= y && y < yi + tY) break;
        const float before = mn;
        // Half the scale's size at each step, and half that again whenever the
        // curve has passed the point: fixed steps can leap over the point for
        // ever, smaller ones after each crossing close in on it.
        const int direction = y >= yi + tY ? 1 : -1;
        if (lastDirection != 0 && direction != lastDirection) share = std::max(share / 2, 1e-4f);
        lastDirection = direction;
        mn = mn + float(direction) * std::fabs(mn * share);
        // Each step has the final curve's points: fewer points end a step short
        // of High elsewhere and can change the axes, so that a curve that met
        // the point in a step would miss it once drawn.
        if (!computePoints(kFitPoints, false)) {
            // The scale became too small for the range: the fit ends on the last curve that could be drawn.
            mn = before;
            break;
        }
        subDrawCurve();
        Guards::DoEvents(modelOf(&m)->mCallFromDoEvents);
    }
    setDataForPlot(1500);
    mUCDragging = false;
    subDrawCurve();
    Guards::DoEvents(modelOf(&m)->mCallFromDoEvents);
}

void UtilityCurveView::subDrawUtilCurve(QPainter &painter, const QRectF &rect) {
    // A copy draws: the screen positions the mouse is tested against stay the screen's.
    UtilityCurvePlot page = plot;
    page.draw(painter, rect);
}
