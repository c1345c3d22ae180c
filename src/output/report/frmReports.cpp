// The reports dialog: its pages and controls, the lists filled at load, the
// section boxes with their checks, Select Defaults, Clear All, Preview, Print
// and Cancel. The questionnaire page is frmReports_questionnaire.cpp, the
// format page, the placement and the settings frmReports_format.cpp.
#include "output/report/frmReports.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/clsMousePointer.h"
#include "common/modCheckers.h"
#include "datagrid/DataGridView.h"
#include "engine/EngineSupport.h"
#include "model/ModelContext.h"
#include "model/People.h"
#include "output/word/ParticipantsNotes.h"
#include "synthesis/SynthesisDetails.h"
#include "synthesis/frmSynthesis.h"
#include "shell/TabSupport.h"
#include "shell/WindowParts.h"
#include "common/StartupSettings.h"
#include "output/print/PrintWindowHost.h"
#include "output/print/frmPrint.h"
#include "output/report/QuestionnaireChoice.h"
#include "platform/QvError.h"
#include "platform/db/Connection.h"
#include "platform/prompt.h"
#include "platform/tabs/TabStrip.h"
#include "platform/tree/TreeControl.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include "hierarchy/ModelNodes.h"
#include "hierarchy/TreeViews.h"

namespace PrintPublic {
// What the synthesis section prints: 0 for the summary, 1 for the details. Set by
// optReportSynSummary_Click and optReportSynDetails_Click.
int gSynPrintWhat = 0;
}

namespace {

const QString kTitle = QStringLiteral("Quorvane");

// The dialog registered for each model, found by the model's address. The pointers become null
// when a dialog is destroyed, and the destructor removes the entry, so that an address used again
// does not find an old one.
QHash<const ModelContext *, QPointer<frmReports>> &loadedDialogs() {
    static QHash<const ModelContext *, QPointer<frmReports>> dialogs;
    return dialogs;
}

// The sections Select Defaults ticks and Clear All unticks.
constexpr int kDefaultSections[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 18};

// The four note queries of a data source, each to be followed by the participant's number for a participant.
QStringList noteQueries(int dbSource, bool facilitator) {
    // Sources 3 and 4 get a different test for a note that is not empty; the rest of the statement
    // is the same for all sources.
    const bool server = dbSource == 3 || dbSource == 4;
    const QString notEmpty = server ? QStringLiteral(" not like''") : QStringLiteral("<>''");
    QStringList q;
    for (const char *table : {"NodeInfo", "AltsPrty", "AltsData", "Judgments"})
        q << QStringLiteral("select NOTE from %1 where NOTE%2").arg(QLatin1String(table), notEmpty);
    // The added condition brings exactly one placeholder into each query. The caller must bind one
    // value for a participant and none for the facilitator, whose queries cover everybody's notes.
    if (!facilitator)
        for (QString &s : q) s += QStringLiteral(" and PID = ?");
    return q;
}

// What count answers on the model's database; a count that fails counts none
// (the check fails, which says why).
template <class F>
qint64 countedOn(ModelContext &model, F count) {
    // Without an open database the answer is 0, so a section that depends on the count is refused
    // like one without data.
    if (!model.mAdoCn || !model.mAdoCn->isOpen()) return 0;
    try {
        return count(*model.mAdoCn);
    } catch (const std::exception &e) {
        // The error goes to the log and stops here. The counts run inside the click handlers of
        // check boxes, which an exception must not leave.
        Globals::subWriteLog(QStringLiteral("frmReports: ") + QString::fromUtf8(e.what()));
        return 0;
    }
}

// Rows a query returns, up to limit.
int rowsUpTo(ModelContext &model, const QString &sql, const QVariantList &params, int limit) {
    // Counts by walking through the rows. The callers ask whether there is a row at all and pass a
    // limit of 1, so the database stops at the first one; a limit of 0 or less reads them all.
    return int(countedOn(model, [&](db::Connection &cn) {
        int rows = 0;
        QStringList names;
        cn.forEachRow(sql + (limit > 0 ? QStringLiteral(" limit %1").arg(limit) : QString()), params, names,
                      [&](QVariant *) { ++rows; });
        return qint64(rows);
    }));
}

QListWidget *newList(QWidget *parent) {
    auto *l = new QListWidget(parent);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return l;
}

} // namespace

// ---- the dialog ------------------------------------------------------------------------------------

frmReports::frmReports(ModelContext &m, std::unique_ptr<PrintWindowHost> host, QWidget *parent)
    : QDialog(parent), mModel(m), mHost(std::move(host)) {
    setWindowTitle(QStringLiteral("Reports"));
    setWindowFlags((windowFlags() | Qt::WindowCloseButtonHint) & ~(Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
    // The order is fixed: Form_Load fills and sets the controls that buildPages creates. The
    // handlers are connected by then as well, so values set during loading run them.
    buildPages();
    Form_Load();
}

frmReports::~frmReports() {
    // A dialog destroyed while loaded (its main window going) is no longer anyone's.
    auto &dialogs = loadedDialogs();
    auto it = dialogs.find(&mModel);
    // The entry goes if it is this dialog's own or already null. If a newer dialog has been
    // registered for the same model, its entry stays.
    if (it != dialogs.end() && (it.value() == this || !it.value())) dialogs.erase(it);
}

// Tells whether a section's box is ticked. An index out of range or a box not yet created counts
// as not ticked.
bool frmReports::ticked(int section) const {
    return section >= 0 && section < SectionCount && chkReport[section] && chkReport[section]->isChecked();
}

// Creates the pages and controls and connects the handlers. Nothing is read from the model here;
// that is left to Form_Load.
void frmReports::buildPages() {
    auto *outer = new QVBoxLayout(this);
    Tab2 = new QTabWidget(this);
    Tab2->setUsesScrollButtons(true);
    outer->addWidget(Tab2);
    // The position of a caption is the number of its section, so the order must match the section
    // constants and the numbers in kDefaultSections.
    static const char *const captions[SectionCount] = {
        "Goal &Information Document", "&Hierarchy", "&Alternatives", "Data Gr&id", "&Priority Graphs", "S&ynthesis",
        "&Information Documents", "Not&es", "R&ating Scales", "List of &Participants", "&Pros/Cons View",
        "Affinity &Diagramming", "&All Pros/Cons", "Utilit&y Curve", "St&ep Function Scales", "Te&xtboxes",
        "&Priorities", "Show P&riorities and Histograms", "Qu&estionnaire"};
    // All the boxes are made before any page, because the pages place them in an order of their
    // own. They have no parent until a layout takes them in.
    for (int i = 0; i < SectionCount; ++i) chkReport[i] = new QCheckBox(QString::fromUtf8(captions[i]));

    auto page = [&](const char *caption) {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        Tab2->addTab(w, QString::fromUtf8(caption));
        return l;
    };
    // Label and list are taken by reference, so the helper sets the dialog's own members, which
    // showSubOptions later shows and hides together.
    auto listWithLabel = [&](QVBoxLayout *l, QLabel *&label, QListWidget *&list, const char *caption) {
        label = new QLabel(QString::fromUtf8(caption));
        list = newList(nullptr);
        l->addWidget(label);
        l->addWidget(list);
    };

    // Model view.
    QVBoxLayout *p = page("Model Vie&w");
    chkModelViewHierarchy = new QCheckBox(QStringLiteral("Mode&lView "));
    p->addWidget(chkModelViewHierarchy);
    p->addWidget(chkReport[GoalInfo]);
    p->addWidget(chkReport[Hierarchy]);
    fraShowInTreeview = new QGroupBox(QStringLiteral("Show"));
    auto *show = new QVBoxLayout(fraShowInTreeview);
    show->addWidget(chkReport[TreePriorities]);
    show->addWidget(chkReport[TextBoxes]);
    p->addWidget(fraShowInTreeview);
    p->addWidget(chkReport[Alternatives]);
    p->addWidget(chkReport[AltPriorities]);
    p->addStretch();

    // Data grid.
    p = page("&Data Grid");
    p->addWidget(chkReport[DataGrid]);
    fraShowInDataGrid = new QGroupBox(QStringLiteral("View"));
    auto *view = new QVBoxLayout(fraShowInDataGrid);
    optDataValues[0] = new QRadioButton(QStringLiteral("D&ata"));
    optDataValues[1] = new QRadioButton(QStringLiteral("Valu&es"));
    chkDataValuesBars = new QCheckBox(QStringLiteral("&Bars"));
    view->addWidget(optDataValues[0]);
    view->addWidget(optDataValues[1]);
    view->addWidget(chkDataValuesBars);
    // The columns get a group box of their own because radio buttons with the same parent exclude
    // each other: choosing a column range must not undo the choice between data and values.
    auto *columns = new QGroupBox(QStringLiteral("Columns"));
    auto *cols = new QVBoxLayout(columns);
    optPrintTable[2] = new QRadioButton(QStringLiteral("A&ll"));
    optPrintTable[1] = new QRadioButton(QStringLiteral("Selected Ple&x"));
    optPrintTable[0] = new QRadioButton(QStringLiteral("Cu&rrent Column"));
    // Shown from the widest choice to the narrowest, while the index of each button keeps its
    // meaning for the other methods.
    for (int i : {2, 1, 0}) cols->addWidget(optPrintTable[i]);
    view->addWidget(columns);
    p->addWidget(fraShowInDataGrid);
    p->addStretch();

    // Functions.
    p = page("&Functions");
    p->addWidget(chkReport[RatingScales]);
    listWithLabel(p, lblRatScales, lstRatScales, "for Objectives:");
    p->addWidget(chkReport[StepScales]);
    listWithLabel(p, lblStepScales, lstStepScales, "for Objectives:");
    p->addWidget(chkReport[UtilityCurve]);
    listWithLabel(p, lblUC, lstUC, "for Objectives:");
    p->addStretch();

    // Synthesis.
    p = page("&Synthesis");
    p->addWidget(chkReport[Synthesis]);
    fraReportSynMode = new QGroupBox(QStringLiteral("Mode"));
    auto *mode = new QVBoxLayout(fraReportSynMode);
    optReportSynMode[1] = new QRadioButton(QStringLiteral("Distri&butive"));
    optReportSynMode[2] = new QRadioButton(QStringLiteral("&Ideal"));
    mode->addWidget(optReportSynMode[1]);
    mode->addWidget(optReportSynMode[2]);
    p->addWidget(fraReportSynMode);
    fraReportSynView = new QGroupBox(QStringLiteral("View"));
    auto *synView = new QVBoxLayout(fraReportSynView);
    optReportSynSummary = new QRadioButton(QStringLiteral("Summ&ary"));
    optReportSynDetails = new QRadioButton(QStringLiteral("D&etails"));
    chkReportShowTotals = new QCheckBox(QStringLiteral("S&how totals"));
    chkReportOutline = new QCheckBox(QStringLiteral("Out&line"));
    chkReportByAlts = new QCheckBox(QStringLiteral("By alte&rnatives"));
    for (QWidget *w : std::initializer_list<QWidget *>{optReportSynSummary, optReportSynDetails, chkReportShowTotals,
                                                       chkReportOutline, chkReportByAlts})
        synView->addWidget(w);
    p->addWidget(fraReportSynView);
    p->addStretch();

    // Priority graphs.
    p = page("Priority &Graphs");
    p->addWidget(chkReport[PriorityGraphs]);
    listWithLabel(p, lblPriorities, lstPriorities, "Include for objectives:");
    p->addStretch();

    // Documents.
    p = page("D&ocuments");
    p->addWidget(chkReport[InfoDocuments]);
    p->addWidget(chkReport[Notes]);
    p->addStretch();

    // Questionnaire.
    p = page("&Questionnaire");
    p->addWidget(chkReport[Questionnaire]);
    chkIncludeAlts = new QCheckBox(QStringLiteral("I&nclude Alternatives"));
    p->addWidget(chkIncludeAlts);
    fraQuestionnaire = new QGroupBox(QStringLiteral("View"));
    auto *quest = new QVBoxLayout(fraQuestionnaire);
    chkQuestionnaire[1] = new QCheckBox(QStringLiteral("&Judgments"));
    chkQuestionnaire[2] = new QCheckBox(QStringLiteral("&Priorities"));
    quest->addWidget(chkQuestionnaire[1]);
    quest->addWidget(chkQuestionnaire[2]);
    // The index of each button is the scope number handed to subFillQuestionnaireList when it is
    // chosen.
    optIncludeJudgmentsPrioritiesFor[1] = new QRadioButton(QStringLiteral("for Ent&ire Model"));
    optIncludeJudgmentsPrioritiesFor[2] = new QRadioButton(QStringLiteral("for Current Ple&x"));
    optIncludeJudgmentsPrioritiesFor[3] = new QRadioButton(QStringLiteral("for Cu&rrent Node"));
    optIncludeJudgmentsPrioritiesFor[4] = new QRadioButton(QStringLiteral("for Selected Nodes at &Level "));
    for (int s = 1; s <= 3; ++s) quest->addWidget(optIncludeJudgmentsPrioritiesFor[s]);
    auto *levelRow = new QHBoxLayout;
    cmbLevel = new QComboBox;
    // The fourth button shares its row with the list of levels. The row is just a layout inside
    // the same group box, so the button still excludes the other three.
    levelRow->addWidget(optIncludeJudgmentsPrioritiesFor[4]);
    levelRow->addWidget(cmbLevel);
    levelRow->addStretch();
    quest->addLayout(levelRow);
    p->addWidget(fraQuestionnaire);
    lblQuest = new QLabel(QStringLiteral("Include for clusters"));
    lstQuestionnaire = newList(nullptr);
    p->addWidget(lblQuest);
    p->addWidget(lstQuestionnaire);
    p->addStretch();

    // Structuring.
    p = page("Str&ucturing");
    p->addWidget(chkReport[ProsConsView]);
    listWithLabel(p, lblAlts, lstAlts, "for Alternatives:");
    p->addWidget(chkReport[AffinityDiagram]);
    p->addWidget(chkReport[AllProsCons]);
    p->addStretch();

    // Participants.
    p = page("Participa&nts");
    p->addWidget(chkReport[Participants]);
    fraShowParticipants = new QGroupBox;
    auto *people = new QVBoxLayout(fraShowParticipants);
    optParticipants[0] = new QRadioButton(QStringLiteral("A&ll"));
    optParticipants[1] = new QRadioButton(QStringLiteral("Activ&e"));
    people->addWidget(optParticipants[0]);
    people->addWidget(optParticipants[1]);
    p->addWidget(fraShowParticipants);
    p->addStretch();

    // Format (its values: frmReports_format.cpp).
    p = page("For&mat");
    auto *title = new QGroupBox(QStringLiteral("Title"));
    auto *tl = new QGridLayout(title);
    cmbTitleFontSize = new QComboBox;
    cmbTitleFontStyle = new QComboBox;
    cmbTitleAlignment = new QComboBox;
    int row = 0;
    for (auto [caption, box] : {std::pair{"Font si&ze", cmbTitleFontSize}, std::pair{"Font st&yle", cmbTitleFontStyle},
                                std::pair{"A&lignment", cmbTitleAlignment}}) {
        box->setEditable(true);
        auto *label = new QLabel(QString::fromUtf8(caption));
        label->setBuddy(box);
        tl->addWidget(label, row, 0);
        tl->addWidget(box, row, 1);
        ++row;
    }
    p->addWidget(title);
    auto *treeview = new QGroupBox(QStringLiteral("Treeview"));
    auto *tv = new QHBoxLayout(treeview);
    cmbTVIndent = new QComboBox;
    cmbTVIndent->setEditable(true);
    auto *indentLabel = new QLabel(QStringLiteral("&Indent (twips):"));
    indentLabel->setBuddy(cmbTVIndent);
    tv->addWidget(indentLabel);
    tv->addWidget(cmbTVIndent);
    p->addWidget(treeview);
    auto *header = new QGroupBox(QStringLiteral("Header and Footer"));
    auto *hl = new QVBoxLayout(header);
    chkDateTime = new QCheckBox(QStringLiteral("Date&/Time"));
    chkPageNumbers = new QCheckBox(QStringLiteral("Page num&bers"));
    hl->addWidget(chkDateTime);
    hl->addWidget(chkPageNumbers);
    Frame5 = new QGroupBox(QStringLiteral("User name/company"));
    auto *fl = new QGridLayout(Frame5);
    // The first entry is a filler, because the choices are numbered from 1; the button for choice
    // i goes into grid row i - 1.
    static const char *const choices[] = {"", "N&ame", "Company", "Bot&h", "None"};
    for (int i = 1; i <= 4; ++i) {
        optUserNameCompany[i] = new QRadioButton(QString::fromUtf8(choices[i]));
        fl->addWidget(optUserNameCompany[i], i - 1, 2);
    }
    lblUserName = new QLabel(QStringLiteral("User name:"));
    lblUserCompany = new QLabel(QStringLiteral("User company:"));
    txtUserName = new QLineEdit;
    txtUserCompany = new QLineEdit;
    for (QLineEdit *e : {txtUserName, txtUserCompany}) {
        e->setReadOnly(true);
        e->setFrame(false);
        QPalette pal = e->palette();
        // The fields are read-only, and the button colour as background lets them look like plain
        // text.
        pal.setColor(QPalette::Base, pal.color(QPalette::Button));
        e->setPalette(pal);
    }
    fl->addWidget(lblUserName, 0, 0);
    fl->addWidget(txtUserName, 0, 1);
    fl->addWidget(lblUserCompany, 1, 0);
    fl->addWidget(txtUserCompany, 1, 1);
    hl->addWidget(Frame5);
    p->addWidget(header);
    p->addStretch();

    // Export to Word.
    p = page("&Export to Word");
    cmdViewNotes = new QPushButton(QStringLiteral("Notes for &All Active Participants"));
    p->addWidget(cmdViewNotes);
    p->addStretch();

    auto *buttons = new QHBoxLayout;
    cmdPreview = new QPushButton(QStringLiteral("Pre&view"));
    cmdPrintReport = new QPushButton(QStringLiteral("Prin&t"));
    cmdSelectAll = new QPushButton(QStringLiteral("Select Defaults"));
    cmdClearAll = new QPushButton(QStringLiteral("&Clear All"));
    cmdPrintCancel = new QPushButton(QStringLiteral("Cancel"));
    for (QPushButton *b : {cmdPreview, cmdPrintReport, cmdSelectAll, cmdClearAll, cmdPrintCancel}) {
        // In a dialog, push buttons are automatic defaults, so Enter in one of the format fields
        // could otherwise start a preview or print.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);

    // The handlers. A box's click runs whether the user or the dialog itself changed it.
    for (int i = 0; i < SectionCount; ++i)
        connect(chkReport[i], &QCheckBox::toggled, this, [this, i] { chkReport_Click(i); });
    // Connected to clicked, not toggled: a change of this box from code does not tick or untick
    // the four sections it stands for.
    connect(chkModelViewHierarchy, &QCheckBox::clicked, this, [this] { chkModelViewHierarchy_Click(); });
    // A radio button reports being switched off as well as on. The handlers run for the one
    // switched on, so a change of choice is handled once.
    for (int i : {1, 2})
        connect(optReportSynMode[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) optReportSynMode_Click(i); });
    connect(optReportSynDetails, &QRadioButton::toggled, this, [this](bool on) { if (on) optReportSynDetails_Click(); });
    connect(optReportSynSummary, &QRadioButton::toggled, this, [this](bool on) { if (on) optReportSynSummary_Click(); });
    connect(chkReportShowTotals, &QCheckBox::toggled, this, [this] { chkReportShowTotals_Click(); });
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { cmdSelectAll_Click(); });
    connect(cmdClearAll, &QPushButton::clicked, this, [this] { cmdClearAll_Click(); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
    connect(cmdPrintReport, &QPushButton::clicked, this, [this] { cmdPrintReport_Click(); });
    connect(cmdViewNotes, &QPushButton::clicked, this, [this] { cmdViewNotes_Click(); });
    connect(cmdPrintCancel, &QPushButton::clicked, this, [this] { cmdPrintCancel_Click(); });
    for (int i : {1, 2}) connect(chkQuestionnaire[i], &QCheckBox::toggled, this, [this] { chkQuestionnaire_Click(); });
    connect(chkIncludeAlts, &QCheckBox::toggled, this, [this] { chkIncludeAlts_Click(); });
    for (int s = 1; s <= 4; ++s)
        connect(optIncludeJudgmentsPrioritiesFor[s], &QRadioButton::toggled, this,
                [this, s](bool on) { if (on) subFillQuestionnaireList(s); });
    connect(cmbLevel, &QComboBox::currentIndexChanged, this, [this] { subFillQuestionnaireList(4); });
    // Every change of the clusters' selection, by mouse or keyboard, is the one the report takes.
    connect(lstQuestionnaire, &QListWidget::itemSelectionChanged, this,
            [this] { modPrintReprts::subStoreQuestionnaireSelection(*lstQuestionnaire); });
    // Takes effect at once in the shared settings. Cancel does not undo it.
    connect(chkDateTime, &QCheckBox::toggled, this, [](bool on) { StartupSettings::values().gPrintDateTime = on; });
    connect(chkPageNumbers, &QCheckBox::toggled, this, [](bool on) { StartupSettings::values().gPrintPageNumbers = on; });
}

// Brings the dialog into its starting state: lists filled, sub-options hidden, format page
// prepared. The dialog is registered for its model near the end, when it is ready for use.
void frmReports::Form_Load() {
    ModelContext &model = mModel;
    clsMousePointer mp;
    mp.SetCursor();
    // 1. The print window the report will be built in.
    mHost->printWindow();
    // 2.
    optPrintTable[2]->setChecked(true);
    Tab2->setCurrentIndex(0);
    mAnySectionChecked = false;
    // 3. The lists.
    fillLists();
    // Each list appears together with its label once its section is ticked; see showSubOptions.
    for (QWidget *w : std::initializer_list<QWidget *>{lstPriorities, lblPriorities, lstUC, lblUC, lstAlts, lblAlts,
                                                       lstRatScales, lblRatScales, lstStepScales, lblStepScales,
                                                       lstQuestionnaire, lblQuest})
        w->hide();
    // 4. The levels of the hierarchy; choosing the first fills the level scope once.
    int levels = 0, level = 0;
    // Traverse reports the depth of the tree through levels. Without a tree or without the goal
    // "N1" it stays 0, and the list of levels stays empty.
    if (TreeViews::mtv(model) && TreeViews::mtv(model)->Nodes().Exists(QStringLiteral("N1")))
        Nodes::Traverse(model, TreeViews::mtv(model)->Nodes(QStringLiteral("N1")), levels, nullptr, nullptr, false, level);
    for (int i = 1; i <= levels; ++i) cmbLevel->addItem(QString::number(i));
    if (cmbLevel->count() > 0) cmbLevel->setCurrentIndex(0);
    // 5.
    fraReportSynMode->hide();
    fraReportSynView->hide();
    mReportIdeal = model.mSynIdeal != 0;
    optParticipants[1]->setChecked(true);
    const DataGridView *grid = mHost->mDataGrid();
    // The report starts with the view the data grid has now; without a data grid it starts with
    // the data.
    const bool values = grid && grid->mshowValuesOnDataGrid;
    optDataValues[values ? 1 : 0]->setChecked(true);
    chkDataValuesBars->setChecked(true);
    // Sub-options of the sections stay hidden until their box is ticked.
    fraShowInTreeview->hide();
    chkReport[AltPriorities]->hide();
    fraShowParticipants->hide();
    // 6. The format page.
    prepareFormatPage();
    // 7.
    lstQuestionnaire->hide();
    lblQuest->hide();
    fraShowInDataGrid->hide();
    fraQuestionnaire->hide();
    chkIncludeAlts->hide();
    // 8.
    mLoaded = true;
    // Replaces an earlier entry for the same model, so loadedFor finds the newest dialog.
    loadedDialogs().insert(&model, this);
    installFormatSource();
    // From here on a refused section tells the user why. The commands that tick several boxes at
    // once switch this off while they run.
    mShowWarnings = true;
}

void frmReports::fillLists() {
    ModelContext &model = mModel;
    // Without a tree all lists stay empty, the one of alternatives included.
    if (!TreeViews::mtv(model)) return;
    const int activeAlts = model.mcAltsActive.Count();
    const TreeNodes nodes = TreeViews::mtv(model)->Nodes();
    const int count = nodes.Count();
    for (int i = 1; i <= count; ++i) {
        const TreeNode n = nodes.Item(i);
        const QString key = n.Key();
        const QString text = n.Text();
        // The key without its first letter: "N12" gives 12.
        const int number = key.mid(1).toInt();
        auto add = [&](QListWidget *list) {
            auto *item = new QListWidgetItem(text, list);
            // The entry carries the number alone; the letter cut off the key goes into gKeyLetter,
            // so that a key can be put together again from the two.
            item->setData(Qt::UserRole, number);
            gKeyLetter = key.left(1);
        };
        if (const NodeInfo *r = model.mcNodeinfo.Find(key); r && r->Assessed) {
            const int children = n.Children();
            // There must be something to compare: two or more children, or for a node without
            // children two or more active alternatives. A node with a single child is left out.
            if (children > 1 || (children == 0 && activeAlts > 1)) add(lstPriorities);
        }
        if (const llCritFormula *f = model.mcLLcritFormulas.Find(key)) {
            // The type is kept as text. Type 4 goes to the rating scales, 5 to the step functions,
            // 1 and 2 to the utility curves. Other types, and text that is no number and so gives
            // 0, go into no list.
            const int t = f->FType.trimmed().toInt();
            if (t == 4) add(lstRatScales);
            else if (t == 5) add(lstStepScales);
            else if (t == 1 || t == 2) add(lstUC);
        }
    }
    // The alternatives with pros or cons: an item's PC4A is the number in its alternative's AID.
    QSet<int> withItems;
    // The numbers are gathered once into a set, so that each alternative below needs one lookup
    // and not a pass over all the items.
    for (int i = 1; i <= model.mcProCons.Count(); ++i) withItems.insert(model.mcProCons.Item(i).PC4A);
    for (int p = 1; p <= activeAlts; ++p) {
        const QString aid = model.mcAltsActive.Item(p);
        // The first character of the AID is dropped to get the number the set holds. An
        // alternative without pros or cons is not listed.
        if (!withItems.contains(aid.mid(1).toInt())) continue;
        // An alternative missing from the global records is still listed, under its AID.
        const AltGlobal *a = model.mcAltsGlobal.Find(aid);
        auto *item = new QListWidgetItem(a ? a->AltName : aid, lstAlts);
        // Here the entry carries the whole AID as text, unlike the lists above, whose entries
        // carry a number.
        item->setData(Qt::UserRole, aid);
    }
}

// ---- the section boxes ---------------------------------------------------------------------------------

bool frmReports::checkSection(int index) {
    ModelContext &model = mModel;
    // Answers false in every case, so that a check can be written as a condition followed by "or
    // warn": if the condition fails, the message appears when allowed and the section is refused.
    auto warn = [&](const QString &text, bool show) {
        if (show) Prompt::MsgBox(text, Prompt::vbExclamation, kTitle, this);
        return false;
    };
    const bool w = mShowWarnings;
    // The goal is counted too, so two nodes mean at least one objective below it.
    const int nodes = TreeViews::mtv(model) ? TreeViews::mtv(model)->NodeCount() : 0;
    switch (index) {
    case GoalInfo:
        return rowsUpTo(model, QStringLiteral("select INFODOC from Documents where NID='N1'"), {}, 1) > 0 ||
               warn(QStringLiteral("No information document"), w);
    case Hierarchy:
    case AffinityDiagram: return nodes >= 2 || warn(QStringLiteral("No objectives under Goal"), w);
    case Alternatives: return model.mcAltsActive.Count() > 0 || warn(QStringLiteral("No alternatives"), w);
    case DataGrid: return model.mcAltsGlobal.Count() > 0 || warn(QStringLiteral("No data"), w);
    case PriorityGraphs: return lstPriorities->count() >= 1 || warn(QStringLiteral("Cannot calculate"), w);
    case InfoDocuments:
        // One document anywhere is enough. The goal's own document is asked for second, when no
        // other node has one.
        return rowsUpTo(model, QStringLiteral("select NID,INFODOC from Documents where NID<>'N1'"), {}, 1) > 0 ||
               rowsUpTo(model, QStringLiteral("select NID,INFODOC from Documents where NID='N1'"), {}, 1) > 0 ||
               warn(QStringLiteral("No documents"), w);
    case Notes: {
        // One statement per table; a participant's own rows only, the number bound.
        const QVariantList pid = model.mFacilitator ? QVariantList{} : QVariantList{qint64(std::llround(model.mPID))};
        // Stops at the first table with a note. The bound values must match the queries: none for
        // the facilitator, the participant's number for anybody else.
        for (const QString &q : noteQueries(model.mDbSource, model.mFacilitator))
            if (rowsUpTo(model, q, pid, 1) > 0) return true;
        return warn(QStringLiteral("No documents"), w);
    }
    case RatingScales: return modCheckers::fcnCollectionHasFType(model.mcLLcritFormulas, 4) || warn(QStringLiteral("No rating scales"), w);
    case Participants: {
        if (!model.mFacilitator) {
            // Shown whatever mShowWarnings says, so a participant sees it during Select Defaults
            // as well.
            Prompt::MsgBox(QStringLiteral("This option is available for facilitator only"), Prompt::vbExclamation, kTitle, this);
            return false;
        }
        const bool all = optParticipants[0]->isChecked();
        const People::Rows which = all ? People::Rows::All : People::Rows::Participating;
        // A list of a single person is not offered: the count must be above 1 for the group chosen
        // on the page.
        return countedOn(model, [which](db::Connection &cn) { return People::count(cn, which); }) > 1 ||
               warn(all ? QStringLiteral("No Participants") : QStringLiteral("No Active Participants"), w);
    }
    case ProsConsView:
    // These two warn only after loading has finished, in addition to the usual condition.
    case AllProsCons: return lstAlts->count() >= 1 || warn(QStringLiteral("No Pros/Cons"), w && mLoaded);
    case UtilityCurve:
        return modCheckers::fcnCollectionHasFType(model.mcLLcritFormulas, 1) ||
               modCheckers::fcnCollectionHasFType(model.mcLLcritFormulas, 2) || warn(QStringLiteral("No utility curve"), w);
    case StepScales:
        return modCheckers::fcnCollectionHasFType(model.mcLLcritFormulas, 5) || warn(QStringLiteral("No step function scales"), w);
    case Questionnaire: {
        const TreeNode selected = TreeViews::mtv(model) ? TreeViews::mtv(model)->SelectedItem() : TreeNode();
        // Alternatives can be compared under a node without children; without any, the selected
        // node must have elements below it. This message too is shown when warnings are off.
        if (model.mcAltsActive.Count() > 0 || (!selected.isNull() && selected.Children() > 0)) return true;
        Prompt::MsgBox(QStringLiteral("There are no alternatives or elements below current node to compare"),
                       Prompt::vbOKOnly, kTitle, this);
        return false;
    }
    // The remaining boxes need no data of their own.
    default: return true;
    }
}

void frmReports::selectListEntries(QListWidget *list) {
    if (list->count() == 0) return;
    // Select Defaults takes every entry. A box ticked by hand starts with just the first one,
    // which the user can extend.
    if (mSelectAllListItems) {
        list->selectAll();
        return;
    }
    list->clearSelection();
    list->item(0)->setSelected(true);
    // Moves the current row along without touching the selection made in the line above.
    list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

// Shows or hides what belongs to a section. chkReport_Click calls it for each accepted change, and
// cmdSelectAll_Click brings it about for boxes that were ticked already, so it must bear being
// called twice with the same state.
void frmReports::showSubOptions(int index, bool on) {
    ModelContext &model = mModel;
    // A section's list of objectives with its label; ticked, its entries are taken.
    auto showList = [this](QListWidget *list, QLabel *label, bool show) {
        list->setVisible(show);
        label->setVisible(show);
        if (show) selectListEntries(list);
    };
    switch (index) {
    case Hierarchy:
        fraShowInTreeview->setVisible(on);
        // The priorities in the tree can be chosen only while the model view shows local or global
        // ones.
        if (on) chkReport[TreePriorities]->setEnabled(model.mViewLocalGlobal != 0);
        break;
    case Alternatives:
        // Hiding the box leaves its tick as it was.
        if (!on) chkReport[AltPriorities]->hide();
        else if (gProcess().gShowPrioritiesAndHistogram) {
            chkReport[AltPriorities]->show();
            chkReport[AltPriorities]->setChecked(true);
        }
        break;
    case DataGrid: {
        fraShowInDataGrid->setVisible(on);
        if (on) {
            // A selected plex or a current column can be picked only while the main window is on
            // tab 8; elsewhere those two choices are disabled.
            const bool dataTab = mHost->currentTab() == 8;
            optPrintTable[0]->setEnabled(dataTab);
            optPrintTable[1]->setEnabled(dataTab);
        }
        break;
    }
    case PriorityGraphs: showList(lstPriorities, lblPriorities, on); break;
    case RatingScales: showList(lstRatScales, lblRatScales, on); break;
    case UtilityCurve: showList(lstUC, lblUC, on); break;
    case StepScales: showList(lstStepScales, lblStepScales, on); break;
    case ProsConsView:
        lstAlts->setVisible(on);
        lblAlts->setVisible(on);
        // Takes the first alternative alone, also under Select Defaults, because it does not go
        // through selectListEntries.
        if (on && lstAlts->count() > 0) {
            lstAlts->clearSelection();
            lstAlts->item(0)->setSelected(true);
        }
        break;
    case Synthesis:
        fraReportSynMode->setVisible(on);
        fraReportSynView->setVisible(on);
        // Runs at each ticking, so choices made earlier among the synthesis options start over
        // from the model and the synthesis window.
        if (on) presetSynthesis();
        break;
    case Participants: fraShowParticipants->setVisible(on); break;
    case Questionnaire:
        if (on) {
            questionnaireTicked();
        } else {
            fraQuestionnaire->hide();
            lstQuestionnaire->hide();
            lblQuest->hide();
        }
        break;
    default: break;
    }
}

// Follows a change of a section's box: checks that the section has something to print, shows its
// options, settles how the goal's document is printed and notes whether anything is chosen.
// Refusing a section runs this method a second time from within, for the unticked state.
void frmReports::chkReport_Click(int index) {
    // Set while the questionnaire's options are being changed from code, when a change of a box is
    // not the user's.
    if (mUpdatingQuestionnaire) return;
    const bool on = ticked(index);
    if (on && !checkSection(index)) {
        // Unticking raises the box's click again, which hides its sub-options.
        chkReport[index]->setChecked(false);
    } else {
        showSubOptions(index, on);
    }
    frmPrint &print = mHost->printWindow();
    // Without its own section the goal's document is printed among the information documents. With
    // the section ticked the last of these three lines wins, so it is not printed in both places.
    if (index == GoalInfo && !ticked(GoalInfo)) print.gPrintGoalInfoAsRegularDoc = true;
    if (index == InfoDocuments && ticked(InfoDocuments) && !ticked(GoalInfo)) print.gPrintGoalInfoAsRegularDoc = true;
    if (ticked(GoalInfo)) print.gPrintGoalInfoAsRegularDoc = false;
    bool any = ticked(Questionnaire);
    // Sections 0 to 14 and the questionnaire make a report. The boxes between them, 15 to 17, are
    // options of other sections: ticking the text boxes alone does not count as a choice.
    for (int i = 0; i <= 14 && !any; ++i) any = ticked(i);
    mAnySectionChecked = any;
}

void frmReports::chkModelViewHierarchy_Click() {
    mShowWarnings = false;
    const bool on = chkModelViewHierarchy->isChecked();
    // Each box that changes runs chkReport_Click with its check. A section without data goes back
    // to unticked without a message, because warnings are off here.
    for (int i : {GoalInfo, Hierarchy, Alternatives, InfoDocuments}) chkReport[i]->setChecked(on);
    mShowWarnings = true;
}

void frmReports::cmdSelectAll_Click() {
    mShowWarnings = false;
    // Read by selectListEntries, so that the lists opened by the loop below are selected in full.
    mSelectAllListItems = true;
    for (int i : kDefaultSections) {
        // Ticking a box that is already ticked raises no signal. Its handler is called directly,
        // so that its list, perhaps with one entry chosen, is selected in full too.
        if (ticked(i)) chkReport_Click(i);
        else chkReport[i]->setChecked(true);
    }
    mShowWarnings = true;
    mSelectAllListItems = false;
}

void frmReports::cmdClearAll_Click() {
    // Each box that changes runs its handler, which hides the section's options and works out
    // again whether anything is still chosen.
    for (int i : kDefaultSections) chkReport[i]->setChecked(false);
}

// ---- the synthesis options ----------------------------------------------------------------------------

void frmReports::presetSynthesis() {
    // The mode starts from the model's, whatever a tool or an open window shows.
    const bool ideal = mModel.mSynIdeal != 0;
    optReportSynMode[ideal ? 2 : 1]->setChecked(true);
    // Called directly as well, because the button sends no signal when it was chosen already. The
    // same holds for the summary and details calls below.
    optReportSynMode_Click(ideal ? 2 : 1);
    frmSynthesis *s = mHost->mFrmSynthesis();
    if (mHost->mfrmSynthesisLoaded() && s) {
        // An open synthesis window sets the view: its first tab stands for the summary, any other
        // for the details with the switches it shows.
        if (s->currentTab() != 0) {
            optReportSynDetails->setChecked(true);
            optReportSynDetails_Click();
            if (const SynthesisDetails *v = s->mDetails) {
                if (v->chkShowTotals) chkReportShowTotals->setChecked(v->chkShowTotals->isChecked());
                if (v->chkOutline) {
                    // Copied after the totals box, whose change enables or disables the outline by
                    // its own rule and would overwrite this state.
                    chkReportOutline->setEnabled(v->chkOutline->isEnabled());
                    chkReportOutline->setChecked(v->chkOutline->isChecked());
                }
                if (v->chkByAlts) chkReportByAlts->setChecked(v->chkByAlts->isChecked());
            }
        } else {
            optReportSynSummary->setChecked(true);
            optReportSynSummary_Click();
        }
        return;
    }
    optReportSynSummary->setChecked(true);
    optReportSynSummary_Click();
}

void frmReports::optReportSynMode_Click(int index) { mReportIdeal = index == 2; }

void frmReports::optReportSynDetails_Click() {
    chkReportShowTotals->setEnabled(true);
    chkReportByAlts->setEnabled(true);
    // An outline is offered only together with totals; chkReportShowTotals_Click keeps to the same
    // rule when the box changes later.
    chkReportOutline->setEnabled(chkReportShowTotals->isChecked());
    PrintPublic::gSynPrintWhat = 1;
}

// The three switches belong to the details and are disabled here, but they keep their ticks for a
// return to the details.
void frmReports::optReportSynSummary_Click() {
    chkReportShowTotals->setEnabled(false);
    chkReportOutline->setEnabled(false);
    chkReportByAlts->setEnabled(false);
    PrintPublic::gSynPrintWhat = 0;
}

void frmReports::chkReportShowTotals_Click() { chkReportOutline->setEnabled(chkReportShowTotals->isChecked()); }

// ---- preview, print, cancel ------------------------------------------------------------------------------

bool frmReports::refuseWithoutSection() {
    // Answers true when the command must stop. The flag is kept up to date by chkReport_Click, and
    // the user is taken to the first page to choose a section.
    if (mAnySectionChecked) return false;
    Prompt::MsgBox(QStringLiteral("Please select what to include into report"), Prompt::vbOKOnly, kTitle, this);
    Tab2->setCurrentIndex(0);
    return true;
}

namespace {
// The selection is remembered by key and not as a node, so that it can be found again in a tree
// that has been filled anew meanwhile.
QString selectedKey(ModelContext &model) {
    if (!TreeViews::mtv(model)) return QString();
    const TreeNode n = TreeViews::mtv(model)->SelectedItem();
    return n.isNull() ? QString() : n.Key();
}
void reselect(ModelContext &model, const QString &key) {
    if (!TreeViews::mtv(model) || TreeViews::mtv(model)->NodeCount() == 0) return;
    // A key that no longer exists is passed over. If nothing is selected after that, the goal is,
    // provided there is one.
    if (!key.isEmpty() && TreeViews::mtv(model)->Nodes().Exists(key)) TreeViews::mtv(model)->setSelectedItem(TreeViews::mtv(model)->Nodes(key));
    if (TreeViews::mtv(model)->SelectedItem().isNull() && TreeViews::mtv(model)->Nodes().Exists(QStringLiteral("N1")))
        TreeViews::mtv(model)->setSelectedItem(TreeViews::mtv(model)->Nodes(QStringLiteral("N1")));
}
// Puts the three switches where the synthesis details keep their shared settings. Both commands do
// this before they build the report.
void copySynthesisDetails(const frmReports &d) {
    SynthesisDetails::gSynByAlts = d.chkReportByAlts->isChecked();
    SynthesisDetails::gSynOutline = d.chkReportOutline->isChecked();
    SynthesisDetails::gSynShowTotals = d.chkReportShowTotals->isChecked();
}
} // namespace

void frmReports::cmdPreview_Click() {
    ModelContext &model = mModel;
    auto &ps = gProcess();
    const QString remembered = selectedKey(model);
    // Comes before the cover and the flags are switched on, so that a refusal leaves nothing to
    // switch back.
    if (refuseWithoutSection()) return;
    mHost->pCoverOn(true);
    mHost->setPreviewingOn(true);
    ps.gPrintCaller = 4;
    Engine::calcState().gPrintingModelReport = true;
    clsMousePointer mp;
    mp.SetCursor();
    copySynthesisDetails(*this);
    // Hiding a modal dialog ends its exec(), but that returns only after this handler has
    // finished. The loop in mnuPrintReports then decides whether to show it again.
    hide();
    // Lets the dialog disappear from the screen before the long work of building the report
    // begins.
    Guards::DoEvents(model.mCallFromDoEvents);
    frmPrint &print = mHost->printWindow();
    mHost->holdMainToolbar(true);
    print.Print_ActiveControl();
    // The toolbar is released and the printing flag cleared as soon as the pages are built, before
    // the result is looked at, so both ways out leave them reset.
    mHost->holdMainToolbar(false);
    Engine::calcState().gPrintingModelReport = false;
    if (ps.gPrintAborted) {
        // Nothing to show: the dialog comes back with the user's choices.
        ps.gPrintAborted = false;
        mHost->setPreviewingOn(false);
        // Makes the loop in mnuPrintReports run the same dialog again. After a successful preview
        // it stays unset, and the dialog remains loaded but hidden.
        mShowAgain = true;
    } else {
        print.show();
        mHost->setPreviewingOn(false);
        print.raise();
        print.activateWindow();
    }
    const int enteredFrom = mHost->mEnteredTabFrom();
    // Building the report can leave the main window on another tab; it goes back to the one it was
    // on before.
    if (mHost->hasTabStrip() && mHost->currentTab() != enteredFrom) mHost->setCurrentTab(enteredFrom);
    reselect(model, remembered);
    if (TreeViews::mtv(model) && !TreeViews::mtv(model)->SelectedItem().isNull()) mHost->updatePriorityTxts(TreeViews::mtv(model)->SelectedItem());
    mHost->pCoverOn(false);
}

void frmReports::cmdPrintReport_Click() {
    ModelContext &model = mModel;
    auto &ps = gProcess();
    clsMousePointer mp;
    mp.SetCursor();
    const QString remembered = selectedKey(model);
    if (refuseWithoutSection()) return;
    ps.gPrintingOn = true;
    mHost->setPrintToPrinter(true);
    Engine::calcState().gPrintingModelReport = true;
    ps.gPrintCaller = 4;
    copySynthesisDetails(*this);
    hide();
    QPointer<frmReports> self(this);
    // Runs the main window's own print command, which finds its instructions in the flags set
    // above; they are cleared after it returns.
    Guards::Quietly("frmReports: print", [&] { mHost->mnuFilePrint_Click(); });
    // An aborted print does not bring the dialog back, unlike the preview. The flag is cleared for
    // the next job.
    ps.gPrintAborted = false;
    if (self) Form_Unload();
    Engine::calcState().gPrintingModelReport = false;
    mHost->setPrintToPrinter(false);
    ps.gPrintingOn = false;
    reselect(model, remembered);
    mHost->pCoverOn(false);
}

void frmReports::cmdViewNotes_Click() { ParticipantsNotes::subOpenParticipantsNoteswithWord(mModel, *mHost); }

void frmReports::cmdPrintCancel_Click() { Form_Unload(); }

// Esc in a dialog arrives here. It takes the same way out as Cancel and the close button, so the
// dialog is unloaded and not merely hidden.
void frmReports::reject() { Form_Unload(); }

void frmReports::closeEvent(QCloseEvent *event) {
    Form_Unload();
    event->accept();
}

// ---- the command ------------------------------------------------------------------------------------

frmReports *Reports::loadedFor(const ModelContext &m) {
    // A model without an entry and a dialog that has been destroyed both give a null pointer. A
    // dialog that still exists but has been unloaded is not returned either.
    const QPointer<frmReports> d = loadedDialogs().value(&m);
    return d && d->isLoaded() ? d.data() : nullptr;
}

void Reports::mnuPrintReports(ModelContext &m, std::unique_ptr<PrintWindowHost> host, QWidget *owner) {
    // Saved before the dialog is created, because its checks ask the database whether documents
    // and notes exist.
    m.subSaveIntoWorkingCopy();
    // A dialog an earlier preview left loaded gives way to the new one.
    if (frmReports *old = loadedFor(m)) old->Form_Unload();
    // Held by a guarded pointer, because the dialog may be gone when exec() returns; the loop
    // tests the pointer before anything else.
    QPointer<frmReports> d = new frmReports(m, std::move(host), owner);
    d->setModal(true);
    do {
        // Cleared before each round, so that one aborted preview brings the dialog back once. It
        // ends for good when it is unloaded or a preview succeeds.
        d->mShowAgain = false;
        d->exec();
    } while (d && d->isLoaded() && d->mShowAgain);
}
