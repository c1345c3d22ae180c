// The session's data grid content as records: data, values and data notes,
// values a host posts, one datum inserted with its note, grids pasted, and
// the grid's cells, whose datum a host writes through into the model.
#include "automation/Session.h"

#include "automation/SessionSupport.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/strBas.h"
#include "shell/WindowParts.h"
#include "model/ModelChanges.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/richtext/RichText.h"
#include "platform/tree/TreeControl.h"
#include "model/ops/AutomationEdits.h"
#include "model/ops/DataGridEdits.h"

namespace {

bool modelOpen(const ModelContext *m) { return m && !m->mAppFilename.isEmpty(); }

// The host's copy of a collection of per-alternative records: addOne adds
// each record with the name of its alternative.
template <class Out, class Records, class AddOne>
Out withAlternativeNames(ModelContext &m, const Records &records, AddOne addOne) {
    Out out;
    out.reserve(records.Count());
    for (const auto &r : records) addOne(out, r, m.mcAltsGlobal.Item(r.AID).AltName);
    return out;
}

// The text a grid shows for a datum: an intensity's name in place of its IID.
QString displayText(const ModelContext &m, const QString &datum) {
    if (!datum.startsWith(u'I')) return datum;
    const Intensity *i = m.mcIntensities.Find(datum);
    return i ? i->IntensityName : datum;
}

} // namespace

// ---- the cell's datum, written through -------------------------------------------

void QVdgCell::bindTo(frmMain *window) {
    mWindow = guardedWindow(window);
    mBound = true;
}

void QVdgCell::bindTo(Session *session) {
    mSession = session;
    mBound = mBoundToSession = true;
}

void QVdgCell::setData(const QString &text) {
    ModelContext *m = mBoundToSession ? (mSession ? mSession->model() : nullptr)
                                      : modelOf(mBound ? windowOf(mWindow) : windowOf(gProcess().gfrmMain));
    if (!m)
        throw QvError(QvError::Generic, mBound ? QStringLiteral("The model this cell was read from is closed.")
                                               : QStringLiteral("No model is open."));
    if (!modelOpen(m)) throw QvError(QvError::Generic, QStringLiteral("No model is open."));
    const QString aid = SessionSupport::requireId(m, SessionSupport::IdOf::Alternative, AID, "AID");
    const QString wrt = SessionSupport::requireId(m, SessionSupport::IdOf::Node, WRT, "WRT");
    SessionSupport::requireInstanceWrite(m, "QVdgCell.Data", m->mPID, wrt);
    mData = text;

    if (text == AutomationEdits::ensureDataRecords(*m, aid, wrt).Data) return;
    const llCritFormula *f = m->mcLLcritFormulas.Find(wrt);
    if (!f) return;

    // Everything that can fail comes before the first change.
    QString datum = text;
    if (Globals::fcnToDouble(f->FType) == 4) datum = m->RatingTextToIntensity(text);
    const double value = datum.isEmpty() ? 0.0 : m->DataToValueViaFormula(wrt, datum);
    mData = datum;
    // An emptied pair keeps blank records, marked changed, so that the save
    // writes the removal as well (a pair without records would keep the old
    // rows in the file).
    DataGridEdits::setAlternativeCell(*m, aid, wrt, datum, value);
}

// ---- builders ---------------------------------------------------------------------

Automation::cAltData Session::ModelAlternativeWRTData() const {
    if (!model()) return {};
    return withAlternativeNames<Automation::cAltData>(
        *model(), model()->mcAltsData, [](Automation::cAltData &out, const AltData &d, const QString &name) {
            out.Add(d.AID, name, d.WRT, d.Data, d.Note, d.Changed, d.AID + d.WRT);
        });
}

Automation::cAltValues Session::ModelAlternativeWRTValues() const {
    if (!model()) return {};
    return withAlternativeNames<Automation::cAltValues>(
        *model(), model()->mcAltsValues, [](Automation::cAltValues &out, const AltValue &v, const QString &name) {
            out.Add(v.AID, name, v.WRT, v.WRTname, v.Value, v.Changed, v.AID + v.WRT);
        });
}

cDataNotes Session::ModelDataNotes() const {
    cDataNotes out;
    if (!model()) return out;
    for (const AltData &d : model()->mcAltsData) {
        if (d.Note.isEmpty()) continue;
        const QString key = d.AID + d.WRT;
        if (out.Exists(key)) continue;
        out.Add(d.AID, d.WRT, d.Note, RichText::plainText(d.Note), key);
    }
    return out;
}

void Session::PostAltValues(const Automation::cAltValues &values) {
    if (model()) SessionSupport::requireInstanceWrite(model(), "PostAltValues", model()->mPID);
    // Every pair is checked first: a missing one changes nothing.
    bool any = false;
    for (const AltValue &v : values) {
        const AltValue *t = model()->mcAltsValues.Find(v.AID + v.WRT);
        if (!t)
            throw QvError(QvError::InvalidProcedureCall,
                          QStringLiteral("Alternative %1 has no value under %2.").arg(v.AID, v.WRT));
        SessionSupport::requireInstanceWrite(model(), "PostAltValues", model()->mPID, t->WRT);
        any = true;
    }
    if (!any) return;
    DataGridEdits::updateAlternativeValues(*model(), values);
}

void Session::InsertDataAndNote(const QString &AID, const QString &WRT, const QString &Dat, const QString &Note,
                                bool dontRefreshDataGrid) {
    const QString aid = SessionSupport::requireId(model(), SessionSupport::IdOf::Alternative, AID, "AID");
    const QString wrt = SessionSupport::requireId(model(), SessionSupport::IdOf::Node, WRT, "WRT");
    SessionSupport::requireInstanceWrite(model(), "InsertDataAndNote", model()->mPID, wrt);
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().subInsertDataAndNote(aid, wrt, Dat, Note);
    // The datum is noted: a grid on screen follows it once, when the event
    // loop next runs, however many data the host puts in meanwhile, so there
    // is no refill here to leave out.
    Q_UNUSED(dontRefreshDataGrid);
}

void Session::PasteDataFromTabDelimitedFile(QString &fileName) {
    if (!modelOpen(model())) return;
    SessionSupport::requireInstanceWrite(model(), "PasteDataFromTabDelimitedFile", model()->mPID);
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    if (!model()->mFlxDataUpToDate) WindowParts::subSetDataGridWithData(*FormMain());
    if (model()) window().mnuDataEditPasteFromFile(fileName, true);
}

const ::cAltData &Session::AlternativeWRTData() const { return model()->mcAltsData; }
const ::cAltData &Session::AlternativeData() const { return model()->mcAltsData; }
const ::cAltValues &Session::AlternativeValues() const { return model()->mcAltsValues; }

void Session::setLLCriteriaWhileInDataGrid(const KeyedCollection<QString> &objectives) {
    model()->mcLLcritWhileInFlxData = objectives;
}

// ---- cells ------------------------------------------------------------------------

cDGcells Session::ModelDgCells() {
    cDGcells out;
    if (!modelOpen(model())) return out;
    const cInfoDocuments docs = ModelInfoDocuments();
    const cDataNotes notes = ModelDataNotes();
    const KeyedCollection<TreeNode> objectives = ModelCoveringObjectives();
    struct Objective {
        QString nid, name;
        QVInfoDocument doc;
    };
    std::vector<Objective> objs;
    objs.reserve(std::size_t(objectives.Count()));
    for (const TreeNode &n : objectives) {
        const QString nid = n.Key();
        const QVInfoDocument *doc = docs.Find(nid);
        objs.push_back({nid, strBas::fcnStripPriorityText(n.Text()), doc ? *doc : QVInfoDocument()});
    }
    out.reserve(model()->mcAltsGlobal.Count() * int(objs.size()));
    const QVnote4Data blankNote;
    for (const AltGlobal &a : model()->mcAltsGlobal) {
        for (const Objective &o : objs) {
            const QString key = a.AID + o.nid;
            const AltData *d = model()->mcAltsData.Find(key);
            const QString datum = d ? d->Data : QString();
            const AltValue *v = model()->mcAltsValues.Find(key);
            const QVnote4Data *note = notes.Find(key);
            QVdgCell &c = out.Add(a.AID, o.nid, datum, displayText(*model(), datum), v ? v->Value : 0.0, a.AltName,
                                  o.name, o.doc, note ? *note : blankNote, key);
            c.bindTo(this);
        }
    }
    return out;
}

QVdgCell Session::ModelDGCell(const QString &AID, const QString &WRT) {
    QVdgCell c;
    c.AID = AID;
    c.WRT = WRT;
    c.AltName = model()->mcAltsGlobal.Item(AID).AltName.trimmed();
    const QString key = AID + WRT;
    if (const AltData *d = model()->mcAltsData.Find(key)) {
        c.setStoredData(d->Data);
        c.DataDisplay = displayText(*model(), d->Data);
        c.Value = model()->mcAltsValues.Item(key).Value;
    }
    c.bindTo(this);
    return c;
}
