// The engine object, its opening and the solver session.
#include "allocation/engine/QVresourceAllocation.h"

#include "common/ProcessState.h"
#include "common/Registry.h"
#include "model/ModelFields.h"
#include "platform/db/Connection.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"

#include <QLocale>

using namespace Allocation;

namespace {
// The static is built on the first call, so a window module can register its factory during
// program start in whatever order the modules are initialised. An empty function means that none
// is registered.
QVresourceAllocation::WindowFactory &windowFactory() {
    static QVresourceAllocation::WindowFactory f;
    return f;
}

// The number with a blank before it when it is not negative.
QString strForm(qint64 n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }
QString plainForm(qint64 n) { return QString::number(n); }
} // namespace

// The first match wins, and case is ignored, so "Budget" finds "BUDGET". The pointer refers into
// the caller's list and holds only while that list lives unchanged; null means no such name.
const Pair *Allocation::findPair(const Pairs &pairs, const QString &name) {
    for (const Pair &p : pairs)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

void QVresourceAllocation::setWindowFactory(WindowFactory factory) { windowFactory() = std::move(factory); }
bool QVresourceAllocation::hasWindowFactory() { return bool(windowFactory()); }

QVresourceAllocation::QVresourceAllocation() = default;

QVresourceAllocation::~QVresourceAllocation() {
    if (Available) Terminate();
}

ModelContext *QVresourceAllocation::model() const {
    if (mModel) return mModel;
    return mMain.model();
}

// The caller owns the new connection. Null stands for no model, no connection or a closed one, so
// the result must be tested before use.
std::unique_ptr<db::Connection> QVresourceAllocation::ownConnection() const {
    ModelContext *m = model();
    db::Connection *cn = m ? ModelFields::connection(*m) : nullptr;
    if (!cn || !cn->isOpen()) return nullptr;
    return cn->openSecond();
}

QWidget *QVresourceAllocation::promptParent() const {
    if (mFrmBX && mFrmBX->widget()) return mFrmBX->widget();
    return mMain.widget();
}

void QVresourceAllocation::message(const QString &text) const { Prompt::MsgBox(text, Prompt::vbOKOnly, QString(), promptParent()); }

// Without a window every box reads as clear.
bool QVresourceAllocation::checked(Box box) const { return mFrmBX && mFrmBX->checked(box); }

// ---- opening ---------------------------------------------------------------

bool QVresourceAllocation::DoIt() {
    if (!windowFactory()) {
        Prompt::MsgBox(QStringLiteral("The resource allocation window is not available in this version of Quorvane."), Prompt::vbOKOnly,
                       QStringLiteral("Quorvane"), mMain.widget());
        return false;
    }
    mFrmBX = windowFactory()(*this);
    mWasFeasible = true;
    mNumConstraints = 0;
    ProgressWindow::tell(QObject::tr("Reading the alternatives..."));
    SetupArraysFromDataGrid();
    // The alternatives come first because the reset methods for dependencies, pools and risks take
    // their sizes from mNumAlts. With none, the window stays unshown and no table is loaded.
    if (mNumAlts == 0) return false;
    ProgressWindow::tell(QObject::tr("Reading the dependencies, groups and constraints..."));
    LoadDependencies();
    LoadMustsMustNotsPartials();
    LoadGroups();
    LoadConstraints();
    ProgressWindow::tell(QObject::tr("Reading the funding pools and risks..."));
    LoadFundingPools();
    LoadRisks();
    LoadBudgetLimit();
    ProgressWindow::tell(QObject::tr("Filling the allocation window..."));
    if (mFrmBX) mFrmBX->showWindow(mMain.isNull() || mMain.isVisible());
    return true;
}

// numGroups and numGroupMembers must be set before the call. The extra element keeps index 0
// unused: 3 groups give vectors of 4 elements, and a negative count is treated as 0.
void QVresourceAllocation::GroupArraysReset() {
    const int g = std::max(0, int(numGroups)), k = std::max(0, int(numGroupMembers));
    GroupIDs.assign(size_t(g) + 1, QString());
    GroupNames.assign(size_t(g) + 1, QString());
    GroupTypes.assign(size_t(g) + 1, 0);
    GroupMembers.redim(k, 2);
}

void QVresourceAllocation::DependenciesReset() { Dependencies.redim(mNumAlts, mNumAlts); }
void QVresourceAllocation::PoolsReset() { Pools.redim(mNumAlts + 1, std::max(0, int(numPools))); }
void QVresourceAllocation::RisksReset() { Risks.assign(size_t(mNumAlts) + 1, QString()); }
// Leaves only the unused element 0, whereas RisksReset makes an empty text for each alternative.
void QVresourceAllocation::RisksClear() { Risks.assign(1, QString()); }

// ---- solver session ------------------------------------------------------------

bool QVresourceAllocation::Initialize() {
    // Cleared first, because XAstartSession reads this word at its end and would report a code
    // left from an earlier call.
    mXAControlBlock.words[0] = 0;
    const qint16 code = XAstartSession(QStringLiteral("Maximize YES ListInput Yes MatList Variable Mpsx Yes Mute Yes Set CmprsName _ Wait No"));
    if (code != 0) {
        Available = false;
        ReturnMessage = QStringLiteral("Unable to initialize XA Routines, Reason Code ") + strForm(code);
        // After a failed start statusWord() gives the number of the step that failed (1 to 5, or
        // -1), not the library's own code.
        mXAControlBlock.words[0] = code;
        return true;
    }
    Available = true;
    return false;
}

qint16 QVresourceAllocation::XAstartSession(const QString &commandLine) {
    // A session already open is kept and merely given the commands again. Each step below has its
    // own return code, so the message tells which one failed.
    if (!Available && Xa::XAINIT(mXAControlBlock, 2000, 0, -3, 0) != 0) return 1;
    // Formatting a fraction shows which decimal sign the locale uses: "0,333" turns the European
    // setting on. A failure here is shown, but the start goes on.
    if (QLocale().toString(0.333f).contains(QLatin1Char(','))) {
        if (Xa::XACLP(mXAControlBlock, QStringLiteral("European Yes")) != 0)
            Prompt::MsgBox(QStringLiteral("XaCLP Error, Reason Code") + strForm(mXAControlBlock.words[0]), Prompt::vbOKOnly, QString(),
                           promptParent());
    }
    if (Xa::XACLP(mXAControlBlock, QStringLiteral("Set FreqLog 00:01  Set Debug No ")) != 0) return 2;
    if (Xa::XACLP(mXAControlBlock, QStringLiteral("ListInput No ")) != 0) return 3;
    if (Xa::XACLP(mXAControlBlock, QStringLiteral("Set SafeArray Yes ")) != 0) return -1;
    if (Xa::XACLP(mXAControlBlock, commandLine) != 0) return 4;
    if (Xa::XARCCI(mXAControlBlock) != 0) return 5;
    bool ok = false;
    const double seconds = Registry::fcnGetSetting(QStringLiteral("Option"), QStringLiteral("AllocationSolveSeconds"), QStringLiteral("60"))
                               .toDouble(&ok);
    // A setting that is no number, zero or negative falls back to 60 seconds; "30" gives 30.
    Xa::setMaximumSeconds(mXAControlBlock, ok && seconds > 0 ? seconds : 60);
    // Elements and the failure mark left by an earlier model must not reach the next one.
    mPendingCount = 0;
    mHandOverFailed = false;
    Available = true;
    if (mXAControlBlock.words[0] != 0) ReturnMessage = QStringLiteral("XA setup return code: ") + strForm(mXAControlBlock.words[0]);
    return 0;
}

void QVresourceAllocation::Terminate() {
    Xa::XADONE(mXAControlBlock);
    Available = false;
    mPendingCount = 0;
}

// The sets make the repeat test quick, while the lists keep the order in which names first came. A
// "_D" variable used in two rows gives one name but two coefficient records.
void QVresourceAllocation::recordNames(const QString &rName, const QString &cName, double value) {
    if (!mConstraintNameSet.contains(rName)) {
        mConstraintNameSet.insert(rName);
        mBxConstraintNames << rName;
    }
    if (cName.startsWith(QLatin1String("_D"))) {
        if (!mDummyNameSet.contains(cName)) {
            mDummyNameSet.insert(cName);
            mBxDummyVariableNames << cName;
        }
        ObjOfElements e;
        e.E1 = rName;
        e.E2 = cName;
        e.E3 = value;
        mBxDummyVariableConstraints << e;
    }
}

// Elements are collected and handed over a hundred at a time: of 250, two batches go from here and
// the last 50 wait for SolveModel. False therefore doesn't mean that the solver has taken this
// element yet.
bool QVresourceAllocation::AddPoint(const QString &rName, const QString &cName, double value) {
    mPendingRows[mPendingCount] = rName;
    mPendingColumns[mPendingCount] = cName;
    mPendingValues[mPendingCount] = value;
    ++mPendingCount;
    bool failed = false;
    if (mPendingCount == 100) {
        // A batch that cannot be handed over is dropped, and the model
        // marked: its solve reports the failure instead of a solution of the
        // elements that did arrive.
        if (!handOverPending()) {
            ReturnMessage = QStringLiteral("XARCCM FAILED, RC = ") + plainForm(mXAControlBlock.words[0]);
            mHandOverFailed = true;
            failed = true;
        }
        mPendingCount = 0;
    }
    // Names are recorded even if the batch was dropped, so the lists describe the model as
    // specified.
    recordNames(rName, cName, value);
    return failed;
}

// The count is left as it is; both callers set it to 0 afterwards, which keeps AddPoint inside its
// slots.
bool QVresourceAllocation::handOverPending() {
    return Xa::XARCCM(mXAControlBlock, mPendingRows, mPendingColumns, mPendingValues, int(mPendingCount)) == 0;
}

bool QVresourceAllocation::SolveModel() {
    const bool lastBatch = handOverPending();
    mPendingCount = 0;
    if (!lastBatch || mHandOverFailed) {
        // If only an earlier batch failed, the message AddPoint left is kept.
        if (!lastBatch) ReturnMessage = QStringLiteral("7) XARCCM FAILED, RC = ") + plainForm(mXAControlBlock.words[0]);
        ModelStatus = QStringLiteral("Optimization Failed");
        return true;
    }
    if (XAsolve()) return true;
    // This replaces the text XAsolve has just set, so SolutionFeasible is false even when the
    // model status was 1.
    if (mXASolverStatus != 1)
        ModelStatus = QStringLiteral("Report Solver Status Termination Condition of ") + strForm(mXASolverStatus) + QStringLiteral(" TO qvi");
    if (mXAControlBlock.words[0] == 6) ReturnMessage = QStringLiteral("Successful");
    // False says only that the solve ran; an infeasible model ends here too, so ask
    // SolutionFeasible before reading results.
    return false;
}

bool QVresourceAllocation::XAsolve() {
    if (Xa::XASOLV(mXAControlBlock, mXAModelStatus, mXASolverStatus) != 0) {
        ReturnMessage = QStringLiteral("8) XASOLV FAILED, RC = ") + plainForm(mXAControlBlock.words[0]);
        ModelStatus = QStringLiteral("Optimization Failed");
        if (mXAControlBlock.words[0] == Xa::CodeBoundsCross) ModelStatus += QStringLiteral(": lower bound > upper bound");
        else if (mXAControlBlock.words[0] == Xa::CodeBadNumber) ModelStatus += QStringLiteral(": a number the solver cannot use");
        return true;
    }
    // SolutionFeasible compares with this exact text, so the two must change together.
    if (mXAModelStatus == 1) ModelStatus = QStringLiteral("Successful");
    else if (mXAModelStatus == 4) ModelStatus = QStringLiteral("INFEASIBLE");
    else ModelStatus = QStringLiteral("Report Model Status Termination Condition of ") + strForm(mXAModelStatus) + QStringLiteral(" TO qvi");
    return false;
}

// Goes to the solver at once, past the waiting batch and without recording names. A failure is
// shown to the user, not returned.
void QVresourceAllocation::XAInsertOrReplaceElement(const QString &RowElement, const QString &ColElement, double Coeff) {
    const double v = Coeff;
    if (Xa::XARCCM(mXAControlBlock, &RowElement, &ColElement, &v, 1) != 0)
        Prompt::MsgBox(QStringLiteral("XARCCM FAILED, RC = ") + plainForm(mXAControlBlock.words[0]), Prompt::vbOKOnly, QString(),
                       promptParent());
}

bool QVresourceAllocation::XAaddBindingDummyVariable(const QString &rName, const QString &cName, double value) {
    XAInsertOrReplaceElement(rName, cName, value);
    return true;
}

// The recorded name lists are not touched, so a deleted "_D" variable remains in
// BxDummyVariableNames.
void QVresourceAllocation::XAdeleteVariable(const QString &varTodelete) {
    XAInsertOrReplaceElement(QStringLiteral("DELETE"), varTodelete, 0);
}

double QVresourceAllocation::SolutionValue(const QString &varName) {
    double v = 0;
    Xa::XAACTC(mXAControlBlock, varName, v);
    return v;
}

QString QVresourceAllocation::VarStatus(const QString &varName) {
    std::int32_t status = 0;
    Xa::XAVAR(mXAControlBlock, varName, status);
    // The bits are tested in this order, so a status of 20480 (16384 + 4096) gives only the
    // infeasible line. With neither bit set the text is empty.
    if (status & 16384) return varName + QStringLiteral(": is Infeasible.\r\n");
    if (status & 4096) return varName + QStringLiteral(": is 4096\r\n");
    return {};
}
