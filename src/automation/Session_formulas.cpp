// The session's formulas and rating intensities: each covering objective's
// formula (read as copies, set by record or by type through the main
// window's formula routines), the model's intensities and every objective's
// use of them, in ratings or step order.
#include "automation/Session.h"
#include "automation/SessionHost.h"
#include "assessment/AssessmentCommands.h"

#include "automation/SessionSupport.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/tree/TreeControl.h"

#include <QScopeGuard>
#include "hierarchy/TreeViews.h"
#include "model/ModelStore.h"
#include "model/ops/AutomationEdits.h"
#include "platform/db/Connection.h"

namespace {

struct FormulaType {
    int code;
    const char *name;   // the automation name
    const char *word;   // the main window's word
};
constexpr FormulaType kTypes[] = {
    {1, "INCREASING", "INCR"}, {2, "DECREASING", "DECR"}, {3, "DIRECT", "DIRECT"}, {4, "RATINGS", "RATINGS"},
    {5, "STEP", "STEP"},       {8, "NONE", "NONE"},       {9, "PAIRWISE", "Pairwise"},
};

// The code a stored FType reads as, 0 for text that is no number.
int codeOf(const QString &ftype) {
    bool ok = false;
    const double n = ftype.trimmed().toDouble(&ok);
    return ok && n == double(int(n)) ? int(n) : 0;
}

QString nameOfCode(const QString &ftype) {
    const int code = codeOf(ftype);
    for (const FormulaType &t : kTypes)
        if (t.code == code) return QString::fromLatin1(t.name);
    return QString();
}

// A host's FType: one of the codes, or a type's name or word in any case.
QString storedCode(const QString &ftype) {
    const QString t = ftype.trimmed();
    for (const FormulaType &k : kTypes) {
        if (t == QString::number(k.code) || t.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String(k.word), Qt::CaseInsensitive) == 0)
            return QString::number(k.code);
    }
    return QString();
}

// Values compared the way they were always compared: as single precision.
float single(double v) { return Globals::fcnToSingle(QString::number(v, 'g', 17), QLocale::c()); }

} // namespace

void Session::setModelFormulaIntensity(const QString &NID, const QString &IID, const llCritIntensity &value,
                                       const QString &IntensityName) {
    Q_UNUSED(IntensityName);
    SessionSupport::requireModelWrite(model(), "ModelFormulaIntensity");
    const QString nid = SessionSupport::requireId(model(), SessionSupport::IdOf::Node, NID, "NID");
    const QString iid = SessionSupport::requireId(model(), SessionSupport::IdOf::Intensity, IID, "IID");
    // The record is kept under the two keys it is stored by, whatever the host's copy says.
    llCritIntensity use = value;
    use.WRT = nid;
    use.IID = iid;
    AutomationEdits::setFormulaIntensity(*model(), use);
}

void Session::setModelIntensity(Intensity &value, const QString &IID) {
    SessionSupport::requireModelWrite(model(), "ModelIntensity");
    // Only the model numbers its intensities: a given IID names one it has
    // (the record's own, else the argument), which is replaced.
    const QString given = value.IID.isEmpty() ? IID : value.IID;
    if (!given.isEmpty()) {
        const QString iid = SessionSupport::requireId(model(), SessionSupport::IdOf::Intensity, given, "IID");
        if (!IID.isEmpty() && IID.compare(iid, Qt::CaseInsensitive) != 0)
            throw QvError(QvError::InvalidProcedureCall,
                          QStringLiteral("IID: the record is intensity %1, not \"%2\"; nothing was changed.").arg(iid, IID.left(40)));
        value.IID = iid;
    } else {
        value.IID = QStringLiteral("I") + QString::number(model()->mNextIntensID++);
    }
    // Intensities are written with the formulas: without the mark a new one
    // would not reach the file.
    AutomationEdits::setIntensity(*model(), value);
}

std::shared_ptr<llCritIntensity> Session::ModelFormulaIntensity(const QString &NID, QString IID,
                                                                const QString &IntensityName) {
    if (!IID.isEmpty()) {
        const Intensity *known = model()->mcIntensities.Find(IID);
        if (!known) return nullptr;
        IID = known->IID;
    } else {
        // A new intensity only for an objective the model has, and by the facilitator.
        SessionSupport::requireModelWrite(model(), "ModelFormulaIntensity");
        SessionSupport::requireId(model(), SessionSupport::IdOf::Node, NID, "NID");
        Intensity fresh;
        fresh.IntensityName = IntensityName;
        setModelIntensity(fresh);
        IID = fresh.IID;
    }
    // The model's own record: a host edits the objective's use of the
    // intensity through it, the host's programming interface.
    if (llCritIntensity *own = model()->store().mcLLcritIntensities.Find(NID + IID))
        return std::shared_ptr<llCritIntensity>(std::shared_ptr<void>(), own);
    auto r = std::make_shared<llCritIntensity>();
    r->WRT = NID;
    r->IID = IID;
    return r;
}

std::shared_ptr<Automation::cLLcritIntensities> Session::ModelLLCritIntensities() {
    auto out = std::make_shared<Automation::cLLcritIntensities>();
    out->reserve(model()->mcLLcritIntensities.Count());
    for (const llCritIntensity &i : model()->mcLLcritIntensities) out->Add(i, i.WRT + i.IID);
    mLLCritIntensities = out;
    return out;
}

Automation::cLLcritIntensities Session::ModelClusterLLIntensities() {
    if (model()->mFormulaChanged) {
        auto self = weak_from_this().lock();
        const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
        mHost->assessment().AfterFormulaChange();
    }
    Automation::cLLcritIntensities out;
    for (const llCritIntensity &i : model()->mcClusterLLcritIntensities) out.Add(i, i.WRT + i.IID);
    return out;
}

const Intensity &Session::ModelIntensity(const QString &IID) const { return model()->mcIntensities.Item(IID); }

Automation::cIntensities Session::ModelIntensities() const {
    Automation::cIntensities out;
    for (const Intensity &i : model()->mcIntensities) out.Add(i, i.IID);
    return out;
}

void Session::AddOrChangeDataFormula(qint16 formulaType, const QString &WRT) {
    SessionSupport::requireModelWrite(model(), "AddOrChangeDataFormula");
    if (WRT.isEmpty() || fcnNoModel()) return;
    SessionSupport::requireId(model(), SessionSupport::IdOf::Node, WRT, "WRT");
    // The formula, the change recorded and the priorities recalculated
    // commit one after another: one unit for the recovery after a kill.
    const db::CommandUnit unit;
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    if (!model()->mFlxDataUpToDate) WindowParts::subSetDataGridWithData(*FormMain());
    const QString before = ModelCurrentDataCoveringObjective();
    TreeControl *const treeBefore = TreeViews::mtv(*model());
    // The current tree and the grid's column are the caller's again on every way out.
    const auto restore = qScopeGuard([&] {
        if (!model()) return;
        TreeViews::mtv(*model()) = treeBefore;
        if (!before.isEmpty()) Guards::Quietly("AddOrChangeDataFormula column", [&] { setModelCurrentDataCoveringObjective(before); });
    });
    setModelCurrentDataCoveringObjective(WRT);   // an objective the grid lacks fails here
    // The formula routine changes the selected node's formula: it must be
    // WRT's, in the data grid's tree, or in the main tree while that one is
    // not filled yet.
    if (WindowParts::TV2(*FormMain())) TreeViews::mtv(*model()) = WindowParts::TV2(*FormMain());
    if (!Tabs::selectKey(*FormMain(), WRT)) {
        TreeViews::mtv(*model()) = treeBefore;
        Tabs::selectKey(*FormMain(), WRT);
    }
    if (Tabs::selectedKey(*FormMain()).compare(WRT, Qt::CaseInsensitive) != 0)
        throw QvError(QvError::InvalidProcedureCall, QStringLiteral("%1 is not in the hierarchy.").arg(WRT));
    WindowParts::subFormulaType(*FormMain(), formulaType, true);
    if (!model()) return;
    WindowParts::RecordFormulaChange(*FormMain());
    WindowParts::AfterFormulaChange(*FormMain());
}

void Session::MakeDataFormulaRatings(const QString &WRT) { AddOrChangeDataFormula(4, WRT); }
void Session::MakeDataFormulaDecreasingUtilityCurve(const QString &WRT) { AddOrChangeDataFormula(2, WRT); }
void Session::MakeDataFormulaIncreasingUtilityCurve(const QString &WRT) { AddOrChangeDataFormula(1, WRT); }
void Session::MakeDataFormulaStep(const QString &WRT) { AddOrChangeDataFormula(5, WRT); }
void Session::MakeDataFormulaDirect(const QString &WRT) { AddOrChangeDataFormula(3, WRT); }
void Session::MakeDataFormulaNone(const QString &WRT) { AddOrChangeDataFormula(8, WRT); }

// The model's own records, as the host's programming interface hands them
// out for a host to edit.
KeyedCollection<llCritIntensity *> Session::CoveringObjectiveIntensities(const QString &WRT) const {
    std::vector<llCritIntensity *> ordered;
    for (llCritIntensity &r : model()->store().mcLLcritIntensities) {
        if (r.WRT != WRT) continue;
        const bool ratings = codeOf(model()->mcLLcritFormulas.Item(WRT).FType) == 4;
        // Inserted after the last one that ranks before it or equal; first when none does.
        std::size_t pos = 0;
        for (std::size_t i = ordered.size(); i >= 1; --i) {
            const llCritIntensity &o = *ordered[i - 1];
            if (ratings ? single(o.Lpriority) >= single(r.Lpriority) : single(o.StepGE) <= single(r.StepGE)) {
                pos = i;
                break;
            }
        }
        ordered.insert(ordered.begin() + std::ptrdiff_t(pos), &r);
    }
    KeyedCollection<llCritIntensity *> out;
    for (llCritIntensity *r : ordered) out.Add(r, r->IID);
    return out;
}

const llCritIntensity &Session::ModelNewIntensityAndLLCritIntensity(const QString &WRT, const QString &IntensityName,
                                                              double StepGE, double Priority, bool Dormant) {
    SessionSupport::requireModelWrite(model(), "ModelNewIntensityAndLLCritIntensity");
    const QString wrt = SessionSupport::requireId(model(), SessionSupport::IdOf::Node, WRT, "WRT");
    Intensity fresh;
    fresh.IntensityName = IntensityName;
    setModelIntensity(fresh);
    llCritIntensity use;
    use.WRT = wrt;
    use.IID = fresh.IID;
    use.StepGE = StepGE;
    use.Lpriority = Priority;
    use.Dormant = Dormant;
    setModelFormulaIntensity(wrt, fresh.IID, use);
    return model()->mcLLcritIntensities.Item(wrt + fresh.IID);
}

const ::cIntensities &Session::Intensities() const { return model()->mcIntensities; }
const ::cLLcritIntensities &Session::FormulaIntensities() const { return model()->mcLLcritIntensities; }

cFormulas Session::ModelFormulas() const {
    cFormulas out;
    for (const llCritFormula &f : model()->mcLLcritFormulas)
        out.Add(f.WRT, nameOfCode(f.FType), f.Low, f.High, f.Curvature, f.GE, f.LE, f.WRT);
    return out;
}

QVformula Session::ModelFormula(const QString &WRT) const {
    const llCritFormula *f = model()->mcLLcritFormulas.Find(WRT);
    if (!f) return QVformula();
    return QVformula{f->WRT, f->FType, f->Low, f->High, f->Curvature, f->GE, f->LE};
}

void Session::setModelFormula(const QVformula &value, const QString &WRT) {
    Q_UNUSED(WRT);   // the record names its objective
    SessionSupport::requireModelWrite(model(), "ModelFormula");
    const QString code = storedCode(value.FType);
    if (code.isEmpty())
        throw QvError(QvError::InvalidProcedureCall,
                      QStringLiteral("\"%1\" is no formula type: use a type's code or name (RATINGS, STEP, ...).")
                          .arg(value.FType));
    if (value.WRT.isEmpty()) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("The formula names no objective."));
    llCritFormula f;
    f.WRT = SessionSupport::requireId(model(), SessionSupport::IdOf::Node, value.WRT, "WRT");
    f.FType = code;
    f.Low = value.Low;
    f.High = value.High;
    f.Curvature = value.Curvature;
    f.GE = value.GE;
    f.LE = value.LE;
    const db::CommandUnit unit;   // the formula and the recalculation after it
    // Replaced where it stands, so the objective never lacks its formula.
    AutomationEdits::setFormula(*model(), f);
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    Guards::Quietly("ModelFormula current", [&] {
        if (!model()->mCurrentObjFormulaKey.isEmpty()) return;
        const QString selected = mHost->selectedKey();
        if (model()->mcLLcritFormulas.Exists(selected)) window().setCurrentObjFormula(selected);
    });
    Guards::Quietly("ModelFormula after", [&] { mHost->assessment().AfterFormulaChange(); });
}
