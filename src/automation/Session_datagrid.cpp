// The session's data grid and synthesis members: moving through the grid by
// covering objective, the current cell's alternative, the synthesis and its
// copies, the synthesis mode and the totals' normalisation.
#include "automation/Session.h"

#include "automation/SessionSupport.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"
#include "model/ModelFields.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/tree/TreeControl.h"

namespace {

// The covering objectives in the grid's column order, 1..n: those the grid
// was filled with, else the list the window keeps while the grid is set up.
std::vector<QString> coveringObjectives(frmMain &m) {
    if (ModelFields::dataGridColNIDs(*modelOf(&m)).size() > 1) return ModelFields::dataGridColNIDs(*modelOf(&m));
    std::vector<QString> out{QString()};
    for (const QString &nid : ModelFields::llcritWhileInFlxData(*modelOf(&m))) out.push_back(nid);
    return out;
}

FlexGrid &dataGrid(frmMain &m) {
    if (!WindowParts::flxData(m)) WindowParts::dataGridView(m);
    if (!WindowParts::flxData(m)) throw QvError(TreeControl::ErrNoNode, QStringLiteral("The data grid is not there."));
    return *WindowParts::flxData(m);
}

// Position of NID among the covering objectives (keys ignore case, as the
// model's do); the count plus 1 for none.
int positionOf(const std::vector<QString> &objectives, const QString &nid) {
    const int n = int(objectives.size()) - 1;
    for (int i = 1; i <= n; ++i)
        if (objectives[std::size_t(i)].compare(nid, Qt::CaseInsensitive) == 0) return i;
    return n + 1;
}

bool gridModelOpen(const ModelContext &m) { return !ModelFields::appFilename(m).isEmpty(); }

} // namespace

QString Session::ModelCurrentDataCoveringObjective() const {
    if (!WindowParts::flxData(*FormMain())) return QString();
    const auto objectives = coveringObjectives(*FormMain());
    const int k = qint16(WindowParts::flxData(*FormMain())->Col() - ModelFields::udCol(*model()));
    if (k < 1 || k >= int(objectives.size())) return QString();
    return objectives[std::size_t(k)];
}

void Session::MoveNextCoveringObjective() {
    const auto objectives = coveringObjectives(*FormMain());
    const int n = int(objectives.size()) - 1;
    const int i = positionOf(objectives, ModelCurrentDataCoveringObjective());
    if (i >= n) return;
    dataGrid(*FormMain()).setCol(ModelFields::udCol(*model()) + i + 1);
}

void Session::MovePriorCoveringObjective() {
    const auto objectives = coveringObjectives(*FormMain());
    const int i = positionOf(objectives, ModelCurrentDataCoveringObjective());
    if (i < 2) return;
    dataGrid(*FormMain()).setCol(ModelFields::udCol(*model()) + i - 1);
}

void Session::setModelCurrentDataCoveringObjective(const QString &NID) {
    dataGrid(*FormMain());
    auto objectives = coveringObjectives(*FormMain());
    if (objectives.size() <= 1 && !ModelFields::flxDataUpToDate(*model())) {
        // A grid not filled yet lists no objectives: filled, it has its columns.
        auto self = weak_from_this().lock();
        const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
        WindowParts::subSetDataGridWithData(*FormMain());
        objectives = coveringObjectives(*FormMain());
    }
    const int i = positionOf(objectives, NID);
    // The column after the last objective is a real one (the grid's next
    // column): an objective the grid lacks must not move there.
    if (NID.isEmpty() || i >= int(objectives.size()))
        throw QvError(QvError::SubscriptOutOfRange,
                      QStringLiteral("NID: \"%1\" is no covering objective of the data grid; nothing was changed.").arg(NID.left(40)));
    FlexGrid &g = dataGrid(*FormMain());
    const int col = ModelFields::udCol(*model()) + i;
    // No such column: the grid's own refusal reaches the caller.
    if (col < 0 || col >= g.Cols())
        throw QvError(QvError::SubscriptOutOfRange, QStringLiteral("%1 is no covering objective of the data grid.").arg(NID));
    g.setCol(col);
}

QString Session::ModelCurrentDataAlternativeAID() { return window().QvcModelCurrentDataAlternativeAID(); }

void Session::CopyDataGridToClipboard() {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    if (!ModelFields::flxDataUpToDate(*model())) WindowParts::subSetDataGridWithData(*FormMain());
    if (model()) window().mnuDataEditCopy_Click(true);
}

// Without a model there is nothing to paste into: the pasted alternatives
// would belong to no file.
void Session::PasteDataGridFromClipboard() {
    if (!gridModelOpen(*model())) return;
    SessionSupport::requireInstanceWrite(model(), "PasteDataGridFromClipboard", ModelFields::pid(*model()));
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    if (!ModelFields::flxDataUpToDate(*model())) WindowParts::subSetDataGridWithData(*FormMain());
    if (model()) window().mnuDataEditPaste_Click(true);
}

void Session::CopySynthesisDetailsToClipboard() {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().QvcCopySynthesisDetailsToClipboard();
}

void Session::CopySynthesisSummaryToClipboard() {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().QvcCopySynthesisSummaryToClipboard();
}

void Session::Syntheisize() {
    if (!gridModelOpen(*model())) return;
    auto self = weak_from_this().lock();
    // A hidden session is shown for the synthesis, but its host still cannot
    // answer: the synthesis window's modal display is not waited for.
    const bool unattended = fcnUnattended();
    const bool shown = !widgetOf(mFm)->isVisible();
    if (shown) setInvisible(false);
    {
        const SessionSupport::UnattendedPrompts quiet(*this, unattended);
        window().QvcSynthesize(true);
    }
    if (shown && model()) setInvisible(true);
}

frmSynthesis *Session::SynthesisLoad() {
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    return window().QvcSynthesisLoad();
}

QString Session::TotalsNormalizedAs() const {
    static const struct {
        const char *key;
        const char *name;
    } tools[] = {
        {"ID_DataTotalColumnNormalizeWhat_1", "% of Maximum"},
        {"ID_DataTotalColumnNormalizeWhat_2", "Priority"},
        {"ID_DataTotalColumnNormalizeWhat_3", "Multiple of Minimum"},
    };
    for (const auto &t : tools)
        if (Tabs::toolState(*FormMain(), QString::fromLatin1(t.key)) == 1) return QString::fromLatin1(t.name);
    return QStringLiteral("Un-normalized");
}

QVariant Session::ModelSynthesisMode() const {
    return ModelFields::synIdeal(*model()) != 0 ? QStringLiteral("Ideal Mode") : QStringLiteral("Distributive Mode");
}

void Session::setModelSynthesisMode(const QVariant &value) {
    bool ideal = false;
    if (value.typeId() == QMetaType::Bool) {
        ideal = value.toBool();
    } else {
        // Compared with true (-1) as a number; a text that is no number is refused.
        bool ok = false;
        const double n = value.toString().trimmed().toDouble(&ok);
        if (!ok) throw QvError(QvError::TypeMismatch, QStringLiteral("The synthesis mode is true or false."));
        ideal = n == -1.0;
    }
    ModelFields::synIdeal(*model()) = ideal ? -1 : 0;
}
