// The main window's synthesis: the model's tree and collections handed to the
// pure synthesis (engine/Synthesis.h), and the commands that open the
// synthesis window or use it unseen.
#include "synthesis/SynthesisCommands.h"

#include "hierarchy/TreeNodes.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelFields.h"
#include "model/records.h"

#include "common/ProcessState.h"
#include "engine/EngineSupport.h"
#include "engine/ModelSynthesis.h"
#include "engine/Synthesis.h"
#include "synthesis/frmSynthesis.h"
#include "synthesis/SynthesisWindowHost.h"
#include "synthesis/SynthesisHost.h"
#include "platform/QvError.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>

using namespace Engine;
using namespace TreeSupport;

namespace {

const char *const kNotEnough =
    "Not enough judgements were made to calculate priorities.  Go to the 'next unassessed' node to make "
    "judgements (use 'Go| Next Unassessed' menu)";
const char *const kNothingBelow =
    "There is nothing to synthesize yet: the node has no objectives below it and the model has no alternatives.";


// A node of the plex without its participant record is an error of the model
// that the caller reports, as a collection lookup would.
void requireRecords(ModelContext &m, const Synthesis::Hierarchy &h, int start) {
    if (start < 0) return;
    std::vector<int> stack{start};
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        if (!ModelFields::nodeInfos(m).Exists(h.nodes[size_t(i)].nid))
            throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
        for (int c : h.nodes[size_t(i)].children) stack.push_back(c);
    }
    // The inversion reads the types of the ancestors too.
    for (int x = h.nodes[size_t(start)].parent; x >= 0; x = h.nodes[size_t(x)].parent)
        if (!ModelFields::nodeInfos(m).Exists(h.nodes[size_t(x)].nid))
            throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
}

void copyResult(const Synthesis::Result &r, bool alternatives, std::vector<double> &priorities, float &maxPriority,
                QStringList &altNames, std::vector<bool> &infeasible, int &numAlt, int &levels) {
    priorities = r.priorities;
    altNames = r.altNames;
    numAlt = r.numAlt;
    maxPriority = r.maxPriority;
    levels = std::max(levels, r.levels);
    if (alternatives) {
        if (infeasible.size() < size_t(numAlt) + 1) infeasible.resize(size_t(numAlt) + 1, false);
        for (int k = 1; k <= numAlt; ++k) infeasible[size_t(k)] = size_t(k) < r.infeasible.size() && r.infeasible[size_t(k)];
    }
}

// The mode label's clicks.
class LabelClicks : public QObject {
public:
    LabelClicks(QLabel *label, SynthesisCommands &commands, SynthesisHost &host)
        : QObject(label), mCommands(commands), mHost(host) { label->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) mCommands.lblSynMode_Click();
            mHost.lblSynMode_MouseUp();
        }
        return false;
    }
private:
    SynthesisCommands &mCommands;
    SynthesisHost &mHost;
};

} // namespace

SynthesisCommands::SynthesisCommands(ModelContext &model, std::unique_ptr<SynthesisHost> host)
    : m(model), mHost(std::move(host)), w(*mHost) {}

SynthesisCommands::~SynthesisCommands() = default;

void SynthesisCommands::subConnectSynthesisEvents() {
    if (mSynthesisEventsConnected) return;
    mSynthesisEventsConnected = true;
    w.subCreatePrioritiesPane();
    if (QLabel *label = w.lblSynMode()) {
        new LabelClicks(label, *this, w);
        label->setCursor(Qt::PointingHandCursor);
    }
}

void SynthesisCommands::subSynthesizeFrom(int synWhat, std::vector<double> &priorities, float &maxPriority,
                                QStringList &altNames, std::vector<bool> &infeasible, int &numAlt, int &levels) {
    // The list beside the tree synthesises on every refresh: by then the
    // synthesis controls of the window are ready.
    subConnectSynthesisEvents();
    ModelHierarchy mh = modelHierarchy(ModelFields::hierarchy(m), ModelFields::nodeInfos(m));
    int start = -1;
    if (synWhat == 1 && !mh.h.nodes.empty()) {
        start = 0;
    } else if (synWhat == 2) {
        const TreeNode sel = selectedNode(m);
        if (!sel.isNull()) start = mh.index.value(sel.Key().toUpper(), -1);
    }
    requireRecords(m, mh.h, start);

    Synthesis::Alternatives alts;
    const bool alternatives = !ModelFields::synForCoveringObjectivesOnly(m) && ModelFields::activeAlternativeCount(m) > 0;
    if (!alternatives && start >= 0 && mh.h.nodes[size_t(start)].children.empty()) {
        // Without alternatives the results are the objectives below the
        // node; a node without any is no result of its own.
        priorities.assign(std::max<size_t>(priorities.size(), 1), 0.0);
        maxPriority = 0;
        numAlt = 0;
        return;
    }
    if (alternatives) {
        QStringList aids;
        for (const QString &aid : ModelFields::activeAlternatives(m)) {
            const AltGlobal *g = ModelFields::altsGlobal(m).Find(aid);
            // An active alternative without its global record cannot be named.
            if (!g) throw QvError(QvError::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
            aids << g->AID;
            alts.names << g->AltName;
            alts.infeasible.push_back(g->Infeasible);
        }
        // Local priorities only where the synthesis reads them: under the leaves.
        alts.local.resize(mh.h.nodes.size());
        for (size_t i = 0; i < mh.h.nodes.size(); ++i) {
            const Synthesis::Node &n = mh.h.nodes[i];
            if (!n.children.empty() || !n.assessed) continue;
            auto &v = alts.local[i];
            v.assign(size_t(aids.size()), 0.0f);
            for (int k = 0; k < aids.size(); ++k)
                if (const AltPrty *p = ModelFields::altsPrty(m).Find(aids[k] + n.nid)) v[size_t(k)] = float(p->Lpriority);
        }
    }
    const Synthesis::Result r =
        Synthesis::synthesizeFrom(mh.h, start, alts, ModelFields::synIdeal(m) != 0, ModelFields::synForCoveringObjectivesOnly(m), levels);
    copyResult(r, alternatives, priorities, maxPriority, altNames, infeasible, numAlt, levels);
}

void SynthesisCommands::subSynthesizeThru(int thruLevel, std::vector<double> &priorities, float &maxPriority,
                                QStringList &altNames, std::vector<bool> &infeasible, int &numAlt, int &levels) {
    ModelHierarchy mh = modelHierarchy(ModelFields::hierarchy(m), ModelFields::nodeInfos(m));
    numAlt = 0;
    requireRecords(m, mh.h, mh.h.nodes.empty() ? -1 : 0);
    const Synthesis::Result r = Synthesis::synthesizeThru(mh.h, thruLevel, ModelFields::synIdeal(m) != 0, levels);
    copyResult(r, false, priorities, maxPriority, altNames, infeasible, numAlt, levels);
}

// ---- commands -------------------------------------------------------------------

namespace {

// The synthesis of the mode starts at a node with no objectives below it and
// has no alternatives to rank.
bool nothingBelow(ModelContext &m, int mode) {
    if (!ModelFields::synForCoveringObjectivesOnly(m) && ModelFields::activeAlternativeCount(m) > 0) return false;
    const TreeNode start = mode == 1 ? firstNode(m) : selectedNode(m);
    return !start.isNull() && start.Children() == 0;
}

} // namespace

void SynthesisCommands::mnuSynthesize_Click(int mode) {
    std::vector<double> priorities;
    float maxPriority = 0;
    QStringList names;
    std::vector<bool> infeasible(1001, false);
    int numAlt = 0, levels = 0;
    if (mode == 3)
        subSynthesizeThru(2, priorities, maxPriority, names, infeasible, numAlt, levels);
    else
        subSynthesizeFrom(mode, priorities, maxPriority, names, infeasible, numAlt, levels);
    if (maxPriority == 0) {
        Prompt::MsgBox(QString::fromLatin1(mode != 3 && nothingBelow(m, mode) ? kNothingBelow : kNotEnough),
                       Prompt::vbOKOnly, QString(), w.frmMainWidget());
        return;
    }

    const bool reused = w.mFrmSynthesis() && w.mFrmSynthesis()->isLoaded();
    if (!w.mFrmSynthesis()) w.newSynthesisWindow();
    QPointer<frmSynthesis> win = w.mFrmSynthesis();
    w.setParentFrmMain(*win);
    win->mSynWhat = qint16(mode);
    win->mAbort = false;   // what an earlier fill of a kept window reported is past
    win->Load();
    // A window that the copy entry left loaded shows what this command asks
    // for, not the summary it was loaded with.
    if (reused && win) win->subSynthesisSummary();
    if (win && !win->mAbort) Prompt::ExecDialog(*win, QStringLiteral("frmSynthesis"));
    if (win) {
        win->unloadWindow();
        win->deleteLater();
    }
    w.setFrmSynthesis(nullptr);
}

void SynthesisCommands::QvcCopySynthesisSummaryToClipboard() {
    if (!w.mFrmSynthesis()) w.newSynthesisWindow();
    frmSynthesis *win = w.mFrmSynthesis();
    w.setParentFrmMain(*win);
    win->mSynWhat = 1;
    win->mAbort = false;
    const bool freshLoad = !win->isLoaded();
    win->Load();
    win->setCurrentTab(0);
    // A window loaded just now has filled its summary already.
    if (!freshLoad) win->subSynthesisSummary();
    win->mnuEditCopyToClipboard_Click();
}

void SynthesisCommands::mnuDebugSynDetailPrep_Click() {
    frmSynthesis *win = frmSynthesis::defaultInstance(m, w.windowHost());
    win->Load();
    Prompt::ExecDialog(*win, QStringLiteral("frmSynthesis"));
}

void SynthesisCommands::lblSynMode_Click() {
    if (ModelFields::ie(m)) return;
    switchSynMode();
}

void SynthesisCommands::switchSynMode() { w.mnuViewMode_Click(ModelFields::synIdeal(m) != 0 ? 1 : 2); }

frmSynthesis *SynthesisCommands::QvcSynthesisLoad() {
    frmSynthesis *s = w.newSynthesisWindow();
    w.setParentFrmMain(*s);
    if (s->mSynWhat == 0) s->mSynWhat = 1;
    s->Load();
    frmSynthesis *held = w.mFrmSynthesis();
    if (w.frmMainWidget()->isVisible() && held) held->show();
    return held;
}

void SynthesisCommands::QvcSynthesize(bool visible) {
    (void)visible;
    mnuSynthesize_Click(1);
}

void SynthesisCommands::QvcCopySynthesisDetailsToClipboard() {
    frmSynthesis *s = w.mFrmSynthesis();
    if (!s) s = w.newSynthesisWindow();
    w.setParentFrmMain(*s);
    s->mSynWhat = 1;
    s->Load();
    if (!w.mFrmSynthesis()) return;
    s->setCurrentTab(1);
    s->subSynthesisDetails();
    s->mnuEditCopyToClipboard_Click();
}
