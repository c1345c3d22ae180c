// The inconsistencies window and its opening by the main window's command.
#include "assessment/frmInconsistencies.h"
#include "engine/ClusterInput.h"
#include "model/ModelChanges.h"

#include "common/Conversions.h"
#include "common/Guards.h"
#include "common/clsMousePointer.h"
#include "common/strBas.h"
#include "engine/Functions.h"
#include "hierarchy/TreeSupport.h"
#include "model/ModelFields.h"
#include "model/records.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"
#include "model/SqlChecks.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/tree/TreeControl.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QGroupBox>
#include <QMenuBar>
#include <QRadioButton>
#include <cmath>
#include <utility>
#include "hierarchy/ModelNodes.h"
#include "assessment/AssessmentCommands.h"
#include "hierarchy/TreeViews.h"
#include "model/ops/AssessmentEdits.h"

using TreeSupport::childCount;
using TreeSupport::keyOf;

namespace {

// Shows a grid of inconsistency ratios, with a row for each active participant and a column for
// each node in the chosen scope, after a column of overall figures. open creates the dialog, ties
// it to the main window, fills the grid and runs it; the scope buttons go through
// cmdCalculate_Click to subCalculateInconsistencies, which rebuilds the grid from the start. The
// node keys kept in mColNodesForInconDisplay link grid columns to tree nodes, and a double-click
// uses them to take the main window to that participant and node. The shown participant's figures
// come from the session's records, other participants' overall figures from stored rows swapped in
// for the calculation.
constexpr int kHelpContext = 586;

struct Participant {
    int PID = 0;
    QString Name;
};

// The active participants in the order the engine reports their ratios.
QList<Participant> activeParticipants(ModelContext &m) {
    QList<Participant> out;
    // Without a connection the list is empty, and the grid then has its two heading rows and no
    // participants.
    if (!ModelFields::connection(m)) return out;
    db::Recordset rs;
    SqlChecks::openPeopleQuery(rs, SqlChecks::activePeopleQuery(ModelFields::peopleActive(m), SqlChecks::NoPeopleQuery::Participating),
                               *ModelFields::connection(m));
    for (; !rs.eof(); rs.MoveNext())
        out << Participant{rs.value(QStringLiteral("PID")).toInt(), rs.value(QStringLiteral("PersonName")).toString()};
    rs.Close();
    return out;
}

// Reads a stored flag: a missing or null field counts as false, and a number other than 0 as true,
// so both 1 and -1 are true.
bool stored(const QVariant &v) { return v.isValid() && !v.isNull() && v.toInt() != 0; }

// Swaps a participant's stored node and alternative records in for the
// duration of a calculation, and the window's own back on every way out.
class ParticipantRecords {
public:
    ParticipantRecords(ModelContext &m, int pid) : m(m) {
        // Thrown before anything is exchanged. A constructor that throws has no destructor run for
        // it, so the window's records are left as they were; the same holds for a query that fails
        // further down.
        if (!ModelFields::connection(m)) throw QvError(QStringLiteral("No model is open"));
        db::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM NodeInfo WHERE PID = ?"), *ModelFields::connection(m), {pid});
        for (; !rs.eof(); rs.MoveNext()) {
            NodeInfo r;
            r.NID = rs.value(QStringLiteral("NID")).toString();
            r.PID = QString::number(pid);
            r.Dormant = stored(rs.value(QStringLiteral("Dormant")));
            r.Assessed = stored(rs.value(QStringLiteral("Assessed")));
            r.Lpriority = rs.value(QStringLiteral("Lpriority")).toDouble();
            r.EigenValue = rs.value(QStringLiteral("EigenValue")).toDouble();
            r.numMissing = qint16(rs.value(QStringLiteral("numMissing")).toInt());
            r.jType = rs.value(QStringLiteral("jType")).toString();
            // The first row for a node wins and later duplicates are skipped, so a key is not
            // added twice.
            if (!nodes.Exists(r.NID)) nodes.Add(r, r.NID);
        }
        rs.Close();
        // A node the participant has no row for is one the participant has not judged.
        for (const NodeDefs &d : ModelFields::nodeDefs(m)) {
            if (nodes.Exists(d.NID)) continue;
            // Apart from the two ids the record keeps its defaults, and each node definition ends
            // up with an entry.
            NodeInfo r;
            r.NID = d.NID;
            r.PID = QString::number(pid);
            nodes.Add(r, d.NID);
        }
        rs.Open(QStringLiteral("SELECT * FROM AltsPrty WHERE PID = ?"), *ModelFields::connection(m), {pid});
        for (; !rs.eof(); rs.MoveNext()) {
            AltPrty a;
            a.AID = rs.value(QStringLiteral("AID")).toString();
            a.WRT = rs.value(QStringLiteral("WRT")).toString();
            a.Lpriority = rs.value(QStringLiteral("Lpriority")).toDouble();
            a.Dormant = stored(rs.value(QStringLiteral("Dormant")));
            // An alternative has one priority under each node it is judged for, so the key joins
            // both ids.
            if (!alts.Exists(a.AID + a.WRT)) alts.Add(a, a.AID + a.WRT);
        }
        rs.Close();
        // The last step, once both collections are complete. From here until destruction, nodes
        // and alts hold the window's own records.
        AssessmentEdits::exchangeParticipantRecords(m, nodes, alts);
    }
    // The same exchange again puts the window's records back, also when a calculation throws.
    ~ParticipantRecords() { AssessmentEdits::exchangeParticipantRecords(m, nodes, alts); }
    // A copy would run the exchange a second time on destruction and leave the wrong records in
    // the model.
    ParticipantRecords(const ParticipantRecords &) = delete;
    ParticipantRecords &operator=(const ParticipantRecords &) = delete;

private:
    ModelContext &m;
    cNodeInfo nodes;
    cAltPriorities alts;
};

// A participant's overall inconsistency of the whole hierarchy: the shown
// participant's from the window's records, anyone else's from the rows the
// model stores, so that the window's unsaved work stays as it is. -999 when
// it cannot be computed.
float overallInconsistency(ModelContext &m, int pid, const Engine::ShownComparison &comparison) {
    // The walk starts from the first node of the tree; an empty tree gives the -999 that the
    // caller leaves blank.
    const TreeNode goal = TreeSupport::firstNode(m);
    if (goal.isNull()) return -999.0f;
    float incon = -999.0f;
    try {
        if (float(pid) == ModelFields::pid(m)) {
            Nodes::calcOverallIncon(m, goal, incon, comparison);
        } else {
            // The object needs a name: an unnamed temporary would be destroyed at the end of this
            // statement, before the calculation could use the records.
            ParticipantRecords theirs(m, pid);
            Nodes::calcOverallIncon(m, goal, incon, comparison);
        }
    } catch (const QvError &e) {
        // A participant whose rows do not read has no overall inconsistency to show.
        Guards::quietlyFailed("overallInconsistency", e.message());
        // Returns the marker itself and not incon, which the calculation may already have written
        // to when it failed.
        return -999.0f;
    }
    return incon;
}

QString ratioText(float v) { return Conv::Format(double(v), QStringLiteral("#.###0")); }

// The shown participant's ratio in the cluster under key, from the judgments
// the session holds: those in the model file are only the last save's, and a
// cluster judged since then would show an old ratio or none. Empty when the
// judgments do not span the cluster.
QVariant shownParticipantsRatio(ModelContext &m, const QString &key) {
    // A key without a node gives an invalid variant, which the caller shows as an empty cell.
    const TreeNode node = TreeSupport::treeNode(m, key);
    if (node.isNull()) return QVariant();
    const Engine::LaidOutCluster cluster = Engine::laidOutCluster(m, Nodes::clusterInput(node));
    const int n = cluster.size();
    const bool children = childCount(node) > 0;
    // Finds the place of an id in the matrix, counted from 1, with 0 for not found. Under a node
    // with children the ids are looked up in the cluster's keys; under a node without any they are
    // alternatives, counted in their active order.
    auto position = [&](const QString &id) {
        if (children) {
            for (int i = 1; i <= n; ++i)
                if (cluster.keys[size_t(i)] == id) return i;
            return 0;
        }
        int i = 0;
        for (const QString &aid : ModelFields::activeAlternatives(m)) {
            ++i;
            if (aid == id) return i;
        }
        return 0;
    };
    Functions::SingleMatrix M = Functions::NewMatrix(n);
    for (const Judgment &j : ModelFields::judgments(m)) {
        // The judgments of the whole model come through here, so those made under other nodes are
        // passed over.
        if (j.WRT.compare(key, Qt::CaseInsensitive) != 0) continue;
        const int b = position(j.N1), a = position(j.N2);
        // A judgment about an element that has no place in this cluster is left out.
        if (a == 0 || b == 0) continue;
        const float v = float(j.j);
        // Judgments between two different elements go above the diagonal. One stored the other way
        // round is turned by its reciprocal: N1 at place 3, N2 at place 1 and a value of 4 put
        // 0.25 in row 1, column 3. A 0 has no reciprocal and leaves the cell as it was.
        if (b < a) M.at(size_t(b)).at(size_t(a)) = v;
        else if (v != 0.0f) M.at(size_t(a)).at(size_t(b)) = 1.0f / v;
    }
    // Checked before the calculation, because priorities cannot be derived for elements that no
    // chain of judgments links to the rest.
    if (!Functions::fcnJudgmentsSpanAllElements(M, n)) return QVariant();
    Functions::SingleVector w = Functions::NewVector(n);
    float lambda = 0.0f;
    int missing = 0;
    // Fills w, lambda and missing; the ratio needs the last two, and the priorities in w are not
    // used further.
    Functions::subCalcPrioritiesAndLambda(n, M, w, lambda, missing);
    return QVariant(Functions::fcnConsistencyRatio(n, lambda, missing));
}

} // namespace

frmInconsistencies::frmInconsistencies(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInconsistencies"));
    auto *layout = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    QMenu *file = menuBar->addMenu(QStringLiteral("&File"));
    mnuFileClose = file->addAction(QStringLiteral("&Close"));
    QMenu *edit = menuBar->addMenu(QStringLiteral("&Edit"));
    mnuEditCopyToClipboard = edit->addAction(QStringLiteral("&Copy to Clipboard"));
    layout->setMenuBar(menuBar);

    fraInclude = new QGroupBox(QStringLiteral("Include"), this);
    auto *scope = new QHBoxLayout(fraInclude);
    optCurrentNode = new QRadioButton(QStringLiteral("Current &Node"), fraInclude);
    optPlex = new QRadioButton(QStringLiteral("&Plex of Current Node"), fraInclude);
    optModel = new QRadioButton(QStringLiteral("Entire &Model"), fraInclude);
    // Agrees with the title that open sets. It starts no calculation, since the handlers below
    // hang on clicked, which setChecked does not emit.
    optCurrentNode->setChecked(true);
    for (QRadioButton *o : {optCurrentNode, optPlex, optModel}) scope->addWidget(o);
    scope->addStretch(1);
    layout->addWidget(fraInclude);

    flxInconsistencies = new FlexGrid(this);
    flxInconsistencies->setObjectName(QStringLiteral("flxInconsistencies"));
    layout->addWidget(flxInconsistencies, 1);
    resize(760, 420);

    connect(mnuFileClose, &QAction::triggered, this, &frmInconsistencies::mnuFileClose_Click);
    connect(mnuEditCopyToClipboard, &QAction::triggered, this, &frmInconsistencies::mnuEditCopyToClipboard_Click);
    connect(optCurrentNode, &QRadioButton::clicked, this, &frmInconsistencies::optCurrentNode_Click);
    connect(optPlex, &QRadioButton::clicked, this, &frmInconsistencies::optPlex_Click);
    connect(optModel, &QRadioButton::clicked, this, &frmInconsistencies::optModel_Click);
    connect(flxInconsistencies, &FlexGrid::Click, this,
            [this] { flxInconsistencies_Click(flxInconsistencies->MouseCol()); });
    connect(flxInconsistencies, &FlexGrid::DblClick, this,
            [this] { flxInconsistencies_DblClick(flxInconsistencies->MouseRow(), flxInconsistencies->MouseCol()); });
    // Remembers the last current row that belongs to a participant, for a double-click made while
    // a heading row is current. Rows 0 and 1 are headings.
    connect(flxInconsistencies, &FlexGrid::AfterRowColChange, this, [this](int, int, int newRow, int) {
        if (newRow >= 2) mLastParticipantRow = newRow;
    });

    Tabs::setHelpContext(this, kHelpContext);
    // Has to follow the building of the window, because findChildren sees the widgets and actions
    // that exist by now.
    for (QWidget *w : findChildren<QWidget *>()) Tabs::setHelpContext(w, kHelpContext);
    for (QAction *a : findChildren<QAction *>()) Tabs::setHelpContext(a, kHelpContext);
}

QString frmInconsistencies::fcnCurrentNodeName() const {
    // The name is empty when the main window has gone or no node is selected; otherwise it is the
    // tree caption without its priority text.
    if (mParentFrmMain.isNull()) return QString();
    const TreeNode sel = TreeSupport::selectedNode(*modelOf(mParentFrmMain));
    return sel.isNull() ? QString() : strBas::fcnStripPriorityText(sel.Text());
}

void frmInconsistencies::optCurrentNode_Click() {
    // Clicking an option that is already checked emits clicked too, so it refreshes both the title
    // and the figures after a change of selection.
    setWindowTitle(QStringLiteral("Inconsistencies at Current Node: ") + fcnCurrentNodeName());
    cmdCalculate_Click();
}
void frmInconsistencies::optPlex_Click() {
    setWindowTitle(QStringLiteral("Inconsistencies for Plex of Node: ") + fcnCurrentNodeName());
    cmdCalculate_Click();
}
void frmInconsistencies::optModel_Click() {
    setWindowTitle(QStringLiteral("Inconsistencies for Entire Model"));
    cmdCalculate_Click();
}

void frmInconsistencies::cmdCalculate_Click() {
    // open calculates before the dialog is shown, and then there is no focus to move.
    if (isVisible()) flxInconsistencies->setFocus();
    clsMousePointer pointer;
    pointer.SetCursor();
    try {
        subCalculateInconsistencies();
    } catch (const QvError &e) {
        // A QvError ends here, so the option handlers and open carry on without one.
        Guards::quietlyFailed("frmInconsistencies::cmdCalculate_Click", e.message());
    }
}

void frmInconsistencies::subCalculateInconsistencies() {
    if (mParentFrmMain.isNull()) return;
    frmMain &m = *windowOf(mParentFrmMain);
    ModelContext &model = *modelOf(&m);
    // The headings are the tree's captions: drawn first with what the model changed.
    ModelFields::changes(model).drawWaiting();

    const QList<Participant> people = activeParticipants(model);
    const int P = int(people.size());

    // Emptied on each run, so that key j belongs to grid column j + 2 of the grid about to be
    // built.
    mColNodesForInconDisplay = KeyedCollection<QString>();
    const TreeNode sel = TreeSupport::selectedNode(model);
    if (optPlex->isChecked() || optModel->isChecked()) {
        // The entire model and a plex differ in the starting node alone; the keys then come in the
        // pre-order of the walk, which becomes the order of the columns.
        const TreeNode from = optModel->isChecked() ? TreeSupport::firstNode(model) : sel;
        if (!from.isNull())
            for (const TreeNode &n : TreeSupport::plexPreOrder(from)) mColNodesForInconDisplay.Add(keyOf(n));
    } else if (!sel.isNull()) {
        mColNodesForInconDisplay.Add(keyOf(sel));
    }
    const int N = mColNodesForInconDisplay.Count();

    FlexGrid &g = *flxInconsistencies;
    g.setRedraw(false);
    g.Clear();
    // The fixed rows and columns are released before the grid is resized and set again afterwards.
    // This also undoes the two fixed columns that a click may have left.
    g.setFixedRows(0);
    g.setFixedCols(0);
    // Two heading rows, then the participants; three leading columns for PID, name and overall
    // figure, then the nodes. With 4 participants and 2 nodes the grid is 6 rows by 5 columns.
    g.setRows(P + 2);
    g.setCols(N + 3);
    g.setFixedRows(2);
    g.setFixedCols(1);
    g.setRowHeight(0, 500);
    g.setColAlignment(0, flexAlignCenterCenter);
    g.setFixedAlignment(0, flexAlignCenterCenter);
    g.setCell(flexcpAlignment, 0, 1, 0, N + 2, int(flexAlignCenterCenter));

    int a = 0;
    for (const Participant &p : people) a = std::max(a, int(p.Name.size()));
    g.setTextMatrix(0, 0, QStringLiteral("PID"));
    g.setTextMatrix(0, 1, a > 4 ? QStringLiteral("Name").leftJustified(a) : QStringLiteral("Name"));
    g.setTextMatrix(1, 1, QString(a + 3, QLatin1Char(' ')));
    for (int i = 0; i < P; ++i) {
        g.setTextMatrix(2 + i, 0, QString::number(people[i].PID));
        g.setTextMatrix(2 + i, 1, people[i].Name.leftJustified(a));
    }

    const int alts = ModelFields::activeAlternativeCount(model);
    g.setTextMatrix(0, 2, QStringLiteral("Overall"));
    g.setTextMatrix(1, 2, QStringLiteral("  #Factors"));

    {
        clsMousePointer pointer;
        pointer.SetCursor();
        for (int j = 1; j <= N; ++j) {
            const QString key = mColNodesForInconDisplay.Item(j);
            const TreeNode node = TreeSupport::treeNode(model, key);
            // The column keeps its place without heading or figures, so the columns after it still
            // match their keys.
            if (node.isNull()) continue;
            const int col = 2 + j;
            g.setTextMatrix(0, col, node.Text());
            const int children = childCount(node);
            // The second heading row tells how many elements the cluster compares: " 4" for four
            // children, "5 Alts" for a node without children when five alternatives are active,
            // and nothing when there are neither.
            g.setTextMatrix(1, col, children > 0 ? QStringLiteral(" %1").arg(children)
                                    : alts > 0   ? QStringLiteral("%1 Alts").arg(alts)
                                                 : QString());
            KeyedCollection<QVariant> ratios;
            try {
                ratios = ModelFields::activeParticipantsInconsistencies(model, key, WindowParts::assessment(m)->comparison());
            } catch (const QvError &e) {
                // The cluster's ratios cannot be read: its column stays empty.
                Guards::quietlyFailed("subCalculateInconsistencies", e.message());
                continue;
            }
            // Ratios are matched to participants by position, so the loop stops at the shorter of
            // the two lists. With i counted from 1, the first participant lands in row 2.
            for (int i = 1; i <= P && i <= ratios.Count(); ++i) {
                // The shown participant's ratio is worked out afresh from the session's judgments;
                // the others take the one that was read.
                const QVariant r = float(people[i - 1].PID) == ModelFields::pid(model) ? shownParticipantsRatio(model, key) : ratios.Item(i);
                if (r.isValid() && !r.isNull()) g.setTextMatrix(1 + i, col, ratioText(r.toFloat()));
            }
        }
    }

    // The overall inconsistency is one walk of the hierarchy per participant.
    const int treeNodes = TreeViews::mtv(model) ? TreeViews::mtv(model)->NodeCount() : 0;
    bool include = true;
    // The work grows with participants times nodes: 20 participants and 50 nodes make exactly 1000
    // and go ahead unasked, while 51 nodes bring up the question. The product is taken in 64 bits
    // so that it cannot overflow an int. An answer other than No includes the figures.
    if (qint64(P) * treeNodes > 1000)
        include = Prompt::MsgBox(QStringLiteral("Calculating overall inconsistencies can be time consuming for this model. "
                                                "Do you want to include them?"),
                                 Prompt::vbYesNo, QString(), this) != Prompt::vbNo;
    if (include) {
        clsMousePointer pointer;
        pointer.SetCursor();
        for (int i = 0; i < P; ++i) {
            const float overall = overallInconsistency(model, people[i].PID, WindowParts::assessment(m)->comparison());
            // The -999 marker, an infinity or a NaN leaves the cell empty.
            if (overall != -999.0f && std::isfinite(overall)) g.setTextMatrix(2 + i, 2, ratioText(overall));
        }
    }

    // Runs after the texts are in place, since the widths depend on them.
    g.AutoSize(0, N + 2);
    if (P > 0) g.setCell(flexcpAlignment, 1, 2, P + 1, N + 2, int(flexAlignCenterCenter));
    else g.setCell(flexcpAlignment, 1, 2, 1, N + 2, int(flexAlignCenterCenter));
    // This cell lies in the range centred just above, so its own alignment has to be set
    // afterwards.
    g.setCell(flexcpAlignment, 1, 2, int(flexAlignRightBottom));
    g.setRedraw(true);
}

void frmInconsistencies::flxInconsistencies_Click(int mouseCol) {
    FlexGrid &g = *flxInconsistencies;
    // A click in the PID column lets the whole grid scroll sideways; a click elsewhere pins PID
    // and name again, so the names stay in view beside distant nodes.
    if (mouseCol == 0) g.setFixedCols(0);
    else if (g.Cols() >= 2) g.setFixedCols(2);
}

void frmInconsistencies::flxInconsistencies_DblClick(int mouseRow, int mouseCol) {
    FlexGrid &g = *flxInconsistencies;
    // Node columns start at 3, and fewer than 3 rows means there is no participant to go to. Row 1
    // is allowed although it is a heading, because the participant is taken from the current row
    // and not from the one under the mouse.
    if (mParentFrmMain.isNull() || mouseCol < 3 || mouseRow < 1 || g.Rows() < 3) return;
    frmMain &m = *windowOf(mParentFrmMain);
    ModelContext &model = *modelOf(&m);
    int row = g.Row();
    if (row < 2) row = mLastParticipantRow;
    // The remembered row can date from a longer list than the grid now holds, so it is checked
    // against the present row count as well.
    if (row < 2 || row >= g.Rows()) return;
    // Turns the grid column back into a key position: column 3 is the first node.
    const int j = mouseCol - 2;
    if (j < 1 || j > mColNodesForInconDisplay.Count()) return;
    bool ok = false;
    const int pid = g.TextMatrix(row, 0).toInt(&ok);
    if (!ok) return;
    const QString key = mColNodesForInconDisplay.Item(j);

    if (float(pid) != ModelFields::pid(model)) {
        // The participant shown changes only once the window's work is saved:
        // the switch reads the other participant's rows in place of these.
        if (ModelFields::editsNotInWorkingCopy(model)) {
            ModelFields::saveIntoWorkingCopy(model);
            // Asked again after saving: if edits are still pending, the save did not take them,
            // and going on would lose them to the other participant's rows.
            if (ModelFields::editsNotInWorkingCopy(model)) return;
        }
        QVariant p = pid;
        ModelFields::changePerson(model, p);
        WindowParts::setAppCaption(m);
    }
    // Looked up by key after the switch, not before it, so the node comes from the tree as it
    // stands now. If the key is no longer there, the selection is left alone.
    const TreeNode node = TreeSupport::treeNode(model, key);
    if (node.isNull()) return;
    TreeViews::mtv(model)->setSelectedItem(node);
    // Runs the main window's handling of a node click, after the selection has moved to that node.
    WindowParts::TV_NodeClick(m, 1, node);
}

void frmInconsistencies::mnuEditCopyToClipboard_Click() {
    const FlexGrid &g = *flxInconsistencies;
    QClipboard *clip = QApplication::clipboard();
    // Cleared first, so copying a grid without cells leaves the clipboard empty and not with its
    // former content. Otherwise the copy covers the whole grid, headings included, whatever is
    // selected.
    clip->clear();
    if (g.Rows() > 0 && g.Cols() > 0) clip->setText(g.ClipRange(0, 0, g.Rows() - 1, g.Cols() - 1));
}

void frmInconsistencies::mnuFileClose_Click() { close(); }

// ---- the main window's command -------------------------------------------------

void frmInconsistencies::open(frmMain &m) {
    frmInconsistencies dlg(widgetOf(&m));
    // Must precede the next two calls: without the main window the node name is empty and the
    // calculation returns at once.
    dlg.mParentFrmMain = guardedWindow(&m);
    dlg.setWindowTitle(QStringLiteral("Inconsistencies at Current Node: ") + dlg.fcnCurrentNodeName());
    // Calculated before the dialog runs, so it opens with its figures in place; the question about
    // overall inconsistencies can therefore appear ahead of it.
    dlg.cmdCalculate_Click();
    Prompt::ExecDialog(dlg, QStringLiteral("frmInconsistencies"));
}
