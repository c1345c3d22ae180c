// The session's alternatives as records and the host's edits of them: global
// alternatives with the grid's totals and costs, active alternatives with
// their synthesized priorities, the alternatives' notes, the selection of
// alternatives in the data grid, and adding, extracting, inactivating and
// renaming alternatives through the main window's routines.
#include "automation/Session.h"
#include "hierarchy/HierarchyCommands.h"

#include "automation/SessionSupport.h"
#include "common/Globals.h"
#include "common/Guards.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"
#include "model/ModelContext.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/richtext/RichText.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace {

// The key the alternatives' own notes stand under: the goal's.
const QString kGoal = QStringLiteral("N1");

struct GridFigures {
    double total = 0.0;
    double cost = 0.0;
};

// The totals and costs the data grid shows, by the AID in each row's first
// column; a text that is no number reads 0.
QHash<QString, GridFigures> gridFigures(frmMain &m) {
    QHash<QString, GridFigures> out;
    WindowParts::dataGridView(m);
    FlexGrid *g = WindowParts::flxData(m);
    if (!g) return out;
    for (int r = 2; r < g->Rows(); ++r) {
        const QString aid = g->TextMatrix(r, 0);
        if (aid.isEmpty()) continue;
        auto number = [&](int col) {
            if (col < 0 || col >= g->Cols()) return 0.0;
            bool ok = false;
            const double v = g->TextMatrix(r, col).trimmed().toDouble(&ok);
            return ok ? v : Globals::fcnToDouble(g->TextMatrix(r, col));
        };
        out.insert(KeyedCollection<int>::fold(aid), GridFigures{number(modelOf(&m)->mposTotals), number(modelOf(&m)->mposUDCol)});
    }
    return out;
}

// The leading number of a text as a host's conversion reads it ("2", "2.6", "3x").
double leadingNumber(const QString &text) {
    static const QRegularExpression re(QStringLiteral("^\\s*[0-9]*(\\.[0-9]*)?"));
    const QString head = re.match(text).captured(0).trimmed();
    return head.toDouble();
}

} // namespace

cAlternativeNotes Session::ModelAlternativeNotes() const {
    cAlternativeNotes out;
    if (!model()) return out;
    // Only the record under the goal carries the alternative's own note.
    for (const AltPrty &p : model()->mcAltsPrty) {
        if (p.Note.isEmpty() || p.WRT.compare(kGoal, Qt::CaseInsensitive) != 0 || out.Exists(p.AID)) continue;
        out.Add(p.AID, p.Note, RichText::plainText(p.Note), p.AID);
    }
    return out;
}

cGlobalAlternatives Session::ModelGlobalAlternatives() {
    auto self = weak_from_this().lock();
    cGlobalAlternatives out;
    if (fcnNoModel()) return out;
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    const cInfoDocuments docs = ModelInfoDocuments();
    const cAlternativeNotes notes = ModelAlternativeNotes();
    QHash<QString, GridFigures> figures;
    Guards::Quietly("ModelGlobalAlternatives grid", [&] {
        if (!model()->mFlxDataUpToDate) WindowParts::subSetDataGridWithData(*FormMain());
        Tabs::setToolState(*FormMain(), QStringLiteral("ID_ViewDataTotalCost_1"), 1);
        WindowParts::calcTotals(*FormMain(), 0);
        figures = gridFigures(*FormMain());
    });
    if (!model()) return out;
    out.reserve(model()->mcAltsGlobal.Count());
    for (const AltGlobal &a : model()->mcAltsGlobal) {
        const GridFigures f = figures.value(KeyedCollection<int>::fold(a.AID));
        const QVInfoDocument *doc = docs.Find(a.AID);
        const QVNote4Alternative *note = notes.Find(a.AID);
        out.Add(a.AID, a.AltName, doc ? *doc : QVInfoDocument(), a.Infeasible, f.cost, f.total,
                note ? *note : QVNote4Alternative(), a.AID);
    }
    return out;
}

cActiveAlts Session::ModelActiveAlternatives() {
    auto self = weak_from_this().lock();
    cActiveAlts out;
    if (fcnNoModel() || model()->mcAltsActive.isEmpty()) return out;
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    const cInfoDocuments docs = ModelInfoDocuments();
    const cAlternativeNotes notes = ModelAlternativeNotes();
    // Every active alternative must be a global one before the synthesis runs.
    for (const QString &aid : model()->mcAltsActive)
        if (!model()->mcAltsGlobal.Exists(aid))
            throw QvError(QvError::InvalidProcedureCall,
                          QStringLiteral("The active alternative %1 is no global alternative.").arg(aid));
    std::vector<double> priorities(1001, 0.0);
    QStringList names;
    for (int i = 0; i <= 1000; ++i) names << QString();
    std::vector<bool> infeasible(1001, false);
    float maxPriority = 0;
    int numAlt = 0, levels = 0;
    WindowParts::subSynthesizeFrom(*FormMain(), 2, priorities, maxPriority, names, infeasible, numAlt, levels);
    if (!model()) return out;
    const int n = model()->mcAltsActive.Count();
    for (int i = 1; i <= n; ++i) {
        const QString aid = model()->mcAltsActive.Item(i);
        const AltGlobal &g = model()->mcAltsGlobal.Item(aid);
        // A synthesis that gave fewer priorities (covering objectives only) leaves 0.
        const double p = i <= numAlt && std::size_t(i) < priorities.size() ? priorities[std::size_t(i)] : 0.0;
        const QVInfoDocument *doc = docs.Find(aid);
        const QVNote4Alternative *note = notes.Find(aid);
        out.Add(mModelPID, aid, g.AltName, doc ? *doc : QVInfoDocument(), g.Infeasible, p,
                note ? *note : QVNote4Alternative(), aid);
    }
    return out;
}

qint16 Session::SelectAllGlobalalternatives() {
    const cGlobalAlternatives all = ModelGlobalAlternatives();
    cAltsActive ids;
    for (const QVglobalAlt &a : all) ids.Add(a.AID);
    if (!fcnNoModel()) setSelectedAlternatives(ids);
    return qint16(all.Count());
}

cAltsActive &Session::SelectedAlternatives() {
    if (modelOf(FormMain())->mcAltsSelected.isEmpty() && !fcnNoModel()) {
        auto self = weak_from_this().lock();
        const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
        if (!model()->mFlxDataUpToDate) WindowParts::subSwitchInAltDataGrid(*FormMain());
        WindowParts::SetSelectedAlternativesCollection(*FormMain());
    }
    return modelOf(FormMain())->mcAltsSelected;
}

void Session::setSelectedAlternatives(cAltsActive &alternatives) {
    if (fcnNoModel()) return;
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    const int tab = fcnCurrentTab().toInt();
    if (!model()->mFlxDataUpToDate) WindowParts::subSwitchInAltDataGrid(*FormMain());
    WindowParts::dataGridView(*FormMain());
    if (!WindowParts::flxData(*FormMain())) throw QvError(QvError::Generic, QStringLiteral("The data grid is not there."));
    const FlexGrid &g = *WindowParts::flxData(*FormMain());

    // Worked out on a copy: the host's list and the selection change only
    // once every row number was found in the grid.
    QStringList items;
    for (const QString &s : alternatives) items << s;
    for (int i = int(items.size()) - 1; i >= 0; --i) {
        const QString item = items[i];
        if (!item.isEmpty() && item[0] >= u'1' && item[0] <= u'9') {
            const int row = int(std::nearbyint(leadingNumber(item))) + 1;
            if (row < 2 || row >= g.Rows())
                throw QvError(QvError::SubscriptOutOfRange,
                              QStringLiteral("The data grid has no row for alternative number %1.").arg(item));
            const QString aid = g.TextMatrix(row, 0);
            items.removeAt(i);
            if (!items.contains(aid)) items.append(aid);
        } else if (items.count(item) > 1) {
            items.removeAt(i);   // of equal items the one nearest the front stays
        }
    }
    for (int i = int(items.size()) - 1; i >= 0; --i)
        if (items[i].isEmpty() || !model()->mcAltsGlobal.Exists(items[i])) items.removeAt(i);

    alternatives.Clear();
    for (const QString &aid : items) alternatives.Add(aid);
    cAltsActive selection;
    for (const QString &aid : items)
        if (!selection.Exists(aid)) selection.Add(aid, aid);
    modelOf(FormMain())->mcAltsSelected = std::move(selection);

    Guards::Quietly("SelectedAlternatives marks", [&] {
        if (!model()->mFlxDataUpToDate) WindowParts::subSwitchInAltDataGrid(*FormMain());
        window().CheckCollectionOfAlternativesInDataGrid(modelOf(FormMain())->mcAltsSelected);
    });
    Guards::Quietly("SelectedAlternatives tab", [&] {
        if (fcnCurrentTab().toInt() != tab) Tabs::setCurrentTab(*FormMain(), tab);
        if (tab == 0) WindowParts::SetMainToolbar(*FormMain(), QStringLiteral("TREEVIEW"));
    });
}

QString Session::AddGlobalAlternative(QString &AName) {
    SessionSupport::requireModelWrite(model(), "AddGlobalAlternative");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    QString aid;
    hierarchy().subAddAltGlobalDontMakeActive(AName, aid, true, false);
    return aid;
}

QString Session::AddGlobalAlternativeAndMakeActive(QString &AName) {
    SessionSupport::requireModelWrite(model(), "AddGlobalAlternativeAndMakeActive");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    QString aid;
    hierarchy().subAddAltGlobalAndMakeActive(AName, aid, true, false);
    return aid;
}

void Session::ExtractSelectedAlternatives(bool bExtractForAllParicipants) {
    SessionSupport::requireModelWrite(model(), "ExtractSelectedAlternatives");
    const db::CommandUnit unit;   // its steps commit one after another: one unit for the recovery after a kill
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    if (modelOf(FormMain())->mcAltsSelected.isEmpty()) SelectedAlternatives();
    if (model()) window().QvcExtractSelectedAlternatives(bExtractForAllParicipants);
}

void Session::InactivateAllAlternatives() {
    SessionSupport::requireModelWrite(model(), "InactivateAllAlternatives");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().InactivateAllAlternatives();
}

void Session::setModelAlternativeName(const QVglobalAlt &alternative, const QString &newName) {
    SessionSupport::requireModelWrite(model(), "ModelAlternativeName");
    const QString aid = SessionSupport::requireId(model(), SessionSupport::IdOf::Alternative, alternative.AID, "AID");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    window().QVCSetAlternativeText(aid, newName);
}

const ::cAltsGlobal &Session::GlobalAlternativeIDs() const { return model()->mcAltsGlobal; }
const cAltsActive &Session::ActiveAlternatives() const { return model()->mcAltsActive; }
const ::cAltPriorities &Session::AlternativePriorities() const { return model()->mcAltsPrty; }
