// A participant's set of active alternatives kept in the model file, the
// alternatives named in clipboard text added and made active, and the data
// grid prepared for linking the alternatives' data through pairwise ratios.
#include "automation/Session.h"
#include "automation/SessionHost.h"
#include "hierarchy/HierarchyCommands.h"

#include "assessment/AssessmentCommands.h"
#include "automation/SessionSupport.h"
#include "common/Guards.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"
#include "model/ModelFields.h"
#include "model/ops/AutomationWrites.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "structuring/frmEditItem.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

namespace {

const QString kTable = QStringLiteral("PeopleAltsActive");
constexpr int kMaxName = 255;

// A participant number as the host gives it; anything else fails.
qint32 participantNumber(const QVariant &PID) {
    bool ok = false;
    const double n = PID.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(n) || std::fabs(n) > 2147483647.0)
        throw QvError(QvError::TypeMismatch, QStringLiteral("\"%1\" is no participant number.").arg(PID.toString()));
    return qint32(std::lround(n));
}

using SessionSupport::modelConnection;

// The alternative's number: its AID from the second character on (A12 is 12).
double aidNumber(const QString &aid) { return aid.mid(1).trimmed().toDouble(); }

} // namespace

void Session::SaveParticipantActiveAlternatives(const QVariant &PID, const cAltsActive &cActiveAlts) {
    SessionSupport::requireModelWrite(model(), "SaveParticipantActiveAlternatives");
    Q_UNUSED(cActiveAlts);   // the model's own active alternatives are stored
    const qint32 pid = participantNumber(PID);
    modelConnection(model());
    SessionSupport::requireId(model(), SessionSupport::IdOf::Participant, pid, "PID");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    auto cn = modelConnection(model()).openSecond();
    if (!cn->TableExists(kTable)) {
        cn.reset();
        ModelFields::addTable(*model(), kTable);
        ModelFields::addTableField(*model(), kTable, QStringLiteral("PID"), QStringLiteral("INTEGER"), 0);
        ModelFields::addTableField(*model(), kTable, QStringLiteral("AID"), QStringLiteral("STRING"), 8);
        cn = modelConnection(model()).openSecond();
        if (!cn->ColumnExists(kTable, QStringLiteral("PID")) || !cn->ColumnExists(kTable, QStringLiteral("AID")))
            throw QvError(QvError::Generic, QStringLiteral("The table %1 could not be made.").arg(kTable));
    }
    QStringList aids;
    for (const QString &aid : ModelFields::activeAlternatives(*model())) aids << aid;
    cn.reset();
    AutomationWrites::storeActiveAlternatives(*model(), pid, aids);
}

void Session::RetrieveParticipantActiveAlternatives(const QVariant &PID, cAltsActive &cActiveAlts) {
    const qint32 pid = participantNumber(PID);
    modelConnection(model());
    SessionSupport::requireId(model(), SessionSupport::IdOf::Participant, pid, "PID");
    SessionSupport::requireInstanceRead(model(), "RetrieveParticipantActiveAlternatives", float(pid));
    auto cn = modelConnection(model()).openSecond();
    // The table comes with the first saved set: a model without it has none to give.
    if (!cn->TableExists(kTable))
        throw QvError(QvError::InvalidProcedureCall,
                      QStringLiteral("RetrieveParticipantActiveAlternatives: the model holds no saved sets of active "
                                     "alternatives (SaveParticipantActiveAlternatives stores the first); nothing was read."));
    std::vector<QString> aids;
    QStringList names;
    cn->forEachRow(QStringLiteral("SELECT AID FROM PeopleAltsActive WHERE PID = ?"), {pid}, names,
                   [&](QVariant *v) { aids.push_back(v[0].toString()); });
    std::stable_sort(aids.begin(), aids.end(),
                     [](const QString &a, const QString &b) { return aidNumber(a) < aidNumber(b); });
    for (const QString &aid : aids) cActiveAlts.Add(aid);
}

void Session::AddAlternativesFromClipboard(bool quiet) {
    SessionSupport::requireModelWrite(model(), "AddAlternativesFromClipboard");
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts unattended(*this, fcnUnattended());
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) {
        if (!quiet) Prompt::MsgBox(QStringLiteral("Clipboard is empty"), Prompt::vbOKOnly, QString(), mHost->promptParent());
        return;
    }
    // One name a line, whichever line break the text was written with.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList names = text.split(lineBreak);

    for (int i = 0; i < names.size(); ++i) {
        QString &name = names[i];
        if (name.size() <= kMaxName) continue;
        if (quiet) {
            name = name.left(kMaxName);
            continue;
        }
        std::unique_ptr<frmEditItem> edit;
        while (name.size() > kMaxName) {
            const QString quoted = QStringLiteral("'") + name + QStringLiteral("'");
            Prompt::MsgBox(i == 0 ? QStringLiteral("The alternative name ") + quoted +
                                        QStringLiteral(" is too long - it contains ") + QString::number(name.size()) +
                                        QStringLiteral(" characters.  Please trancate it to 255 characters.")
                                  : QStringLiteral("The alternative name ") + quoted +
                                        QStringLiteral(" is too long.  Please trancate it to 255 characters."),
                           Prompt::vbOKOnly, QStringLiteral("Quorvane"), mHost->promptParent());
            if (!edit) edit = std::make_unique<frmEditItem>(mHost->promptParent());
            QString shown = name;
            while (shown.endsWith(u' ')) shown.chop(1);
            edit->Text1[1]->setText(shown);
            Prompt::ExecDialog(*edit, QStringLiteral("frmEditItem"));
            name = edit->Text1[1]->text();
        }
    }

    int last = -1;   // the last name added gets the refresh
    for (int i = 0; i < names.size(); ++i)
        if (!names[i].isEmpty()) last = i;
    if (last < 0) return;

    if (!quiet) {
        QString question = QStringLiteral("Insert the following Alternatives and make them active? ");
        for (const QString &name : names) question += QStringLiteral("\n") + name;
        if (Prompt::MsgBox(question, Prompt::vbYesNo, QStringLiteral("Paste from Clipboard"), mHost->promptParent()) != Prompt::vbYes)
            return;
    }
    if (!model()) return;
    if (!hierarchy().fcnRevertCopyFirst(QStringLiteral("Before Inserting Alterntives from clipboard"))) return;
    for (int i = 0; i <= last && model(); ++i) {
        if (names[i].isEmpty()) continue;
        QString aid;
        hierarchy().subAddAltGlobalAndMakeActive(names[i], aid, quiet, i == last);
    }
}

void Session::ConvertForLinking() {
    SessionSupport::requireModelWrite(model(), "ConvertForLinking");
    if (fcnNoModel()) return;
    const db::CommandUnit unit;   // its steps commit one after another: one unit for the recovery after a kill
    auto self = weak_from_this().lock();
    const SessionSupport::UnattendedPrompts quiet(*this, fcnUnattended());
    frmMain &m = *FormMain();
    ModelContext &mc = *modelOf(&m);
    const bool invisibleBefore = ModelFields::invisible(mc);
    const bool shownBefore = widgetOf(&m)->isVisible();
    const Engine::ShownComparison before = WindowParts::assessment(m)->comparison();
    // The window is hidden and the assessment compares the alternatives by
    // their clusters, formulas kept, only while the conversion runs.
    const auto restore = qScopeGuard([&, w = guardedWindow(FormMain())] {
        if (w.isNull()) return;
        ModelFields::invisible(*modelOf(windowOf(w))) = invisibleBefore;
        AssessmentCommands &a = *WindowParts::assessment(*windowOf(w));
        a.compareAlternativeClusters(before.alternativeClusters);
        a.keepFormulas(before.keepFormulas);
        if (shownBefore && !invisibleBefore) widgetOf(w)->show();
    });
    ModelFields::invisible(mc) = true;
    widgetOf(&m)->hide();
    WindowParts::assessment(m)->compareAlternativeClusters(true);
    WindowParts::assessment(m)->keepFormulas(true);
    const int tab = fcnCurrentTab().toInt();
    ModelFields::linkAltsInDataGrid(mc) = true;

    WindowParts::subSetDataGridWithData(m);
    WindowParts::dataGridView(m);
    if (!WindowParts::flxData(m)) throw QvError(QvError::Generic, QStringLiteral("The data grid is not there."));
    FlexGrid &g = *WindowParts::flxData(m);
    const int col = g.Col();
    g.setCol(ModelFields::posCosts(mc));
    window().mnuDataEditSort_Click(1);
    g.setCol(col);

    cAltsActive remembered = SelectedAlternatives();
    window().mnuEditSelectDeselectAll_Click(0);
    window().ReplaceAltsFromDataGrid(false);
    window().ConvertToPairwiseForAlternatives();

    setSelectedAlternatives(remembered);
    if (remembered.isEmpty()) window().InactivateAllAlternatives();
    else window().ReplaceAltsFromDataGrid(false);

    if (tab == 0) {
        Tabs::setCurrentTab(m, 0);
        WindowParts::SetMainToolbar(m, QStringLiteral("TREEVIEW"));
    } else if (tab == 8) {
        Tabs::setCurrentTab(m, 8);
    }
}
