// The model report: the sections ticked in the reports dialog in their fixed
// order, each preparing the main window, making room, printing its heading
// and handing over to its printer; and the documents and notes section.
// Whatever the report changes on the main window for a section (tab, toolbar
// flag, priority display, grid lines, data grid, participants query) is put
// back when the section or the report ends, however it ends.
#include "output/print/frmPrint.h"
#include "output/print/PrintSupport.h"
#include "output/print/PrintWindowHost.h"
#include "output/print/frmPrint_report.h"

#include "assessment/UtilityCurveView.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "common/modCheckers.h"
#include "common/strBas.h"
#include "datagrid/DataGridTotals.h"
#include "datagrid/DataGridView.h"
#include "engine/EngineSupport.h"
#include "synthesis/frmSynthesis.h"
#include "engine/ActiveParticipants.h"
#include "group/ParticipantsView.h"
#include "model/People.h"
#include "model/SqlChecks.h"
#include "output/report/frmReports.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/printing/PageDocument.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/richtext/RichText.h"
#include "platform/tabs/TabStrip.h"
#include "hierarchy/TreeNodes.h"
#include "platform/tree/TreeControl.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QListWidget>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextDocument>
#include <QTextEdit>
#include <cmath>
#include "hierarchy/TreeViews.h"
#include "model/ModelContext.h"

namespace {

using Printing::PageDocument;
using PrintSupport::whole;

double heightOf(const QWidget *w) { return w ? Twips::fromPixelsY(w->height()) : 0; }

// A note or a judgment's note as read from the model.
struct NoteRow {
    int pid = 0;
    QString other;   // the second element of a judgment, the objective of an alternative's note
    QString wrt;     // the objective of a judgment
    QString note;
};
using NotesByElement = QHash<QString, QList<NoteRow>>;

// The report's bar: a stretch of it for each section chosen, in their
// order, and one more for the pages of a section that first runs a command
// counting its own work (the data grid's fill, the synthesis), whose counts
// take its first stretch to the end. A section's pages, its stages and what
// it runs move the bar through its stretch as though about the ticks
// expected of it will come, never to the stretch's end; the next stretch
// takes the bar on from there. So the bar moves with every section's work
// and reaches its end only when the report has been laid out.
class SectionBar {
public:
    static constexpr int Width = 1000;
    explicit SectionBar(int sections) : mSections(sections) {}
    void start(int expectedTicks, const QString &what) {
        if (mDone >= mSections) return;
        if (ProgressWindow *w = ProgressWindow::current())
            w->countTicks(mDone * Width, (mDone + 1) * Width, mSections * Width, std::max(expectedTicks, 1), what);
        ++mDone;
    }

private:
    int mSections = 0, mDone = 0;
};

} // namespace

QString ModelReport::alternativesPrioritiesFor(ModelContext &m) {
    if (m.mViewLocalGlobal == 0) return QString();
    const TreeNode n = TreeSupport::selectedNode(m);
    const NodeDefs *def = n.isNull() ? nullptr : m.mcNodeDefs.Find(n.Key());
    return def ? QStringLiteral("Priorities with respect to: ") + def->NodeName.trimmed() : QString();
}

void ModelReport::handOver(frmPrint &w, FlexGrid *g, const QString &name) {
    gProcess().gGridToPrint = g;
    w.mGridName = name;
    w.mGridHeight = g ? whole(Twips::fromPixelsY(g->height())) : 0;
    w.mGridWidth = g ? whole(Twips::fromPixelsX(g->width())) : 0;
}

bool frmPrint::subPrintModelReport() {
    auto &ps = gProcess();
    // The window it prints for, or the model and host it was handed.
    const std::shared_ptr<PrintWindowHost> host = PrintSupport::hostOf(*this);
    ModelContext *model = PrintSupport::printedModel(*this);
    if (!host || !model) return true;
    frmReports *r = Reports::loadedFor(*model);
    PageDocument &d = vp();
    auto on = [&](int box) { return r && r->ticked(box); };
    auto gridFor = [&](FlexGrid *g, const QString &name) { ModelReport::handOver(*this, g, name); };
    auto switchTab = [&](int tab) {
        if (TabStrip *tabs = host->Tab1(); tabs && host->currentTab() != tab) tabs->setCurrTab(tab);
    };

    host->set_mLLCritWRT();
    const int startTab = host->currentTab();
    const bool exitFlag = host->mExitSetMainTlb();
    // The node the user selected: sections select others on the way (the
    // whole tree from the goal, the data grid's leaf, each chosen objective).
    const QString startKey = host->selectedKey();
    auto selectStart = [&] {
        if (!startKey.isEmpty() && host->selectedKey() != startKey) host->selectKey(startKey);
        host->updatePriorityTxts();
    };
    // Every way out: the main window on the tab it was on, its toolbar flag
    // as found, the tree on the node it selected and the list beside it
    // showing that node's priorities.
    const auto restore = qScopeGuard([&] {
        host->holdMainToolbar(exitFlag);
        if (host->Tab1()) switchTab(startTab);
        Guards::Quietly("subPrintModelReport: selection", selectStart);
    });

    // The report prints the model as the model view shows it, whichever tab
    // is current: the model's name under its heading and the tree as the
    // model view has it expanded (beside the data grid the tree shows the
    // grid's levels only). The tab the user was on comes back at the end.
    if (startTab != 0) {
        HeldMainToolbar quiet(*host, true);
        switchTab(0);
    }

    int sections = 0;
    ModelReport::notesPrintedWithDocs() = false;
    for (int i = 0; i < frmReports::SectionCount; ++i) {
        if (i == frmReports::TextBoxes || i == frmReports::TreePriorities || i == frmReports::AltPriorities) continue;
        if (!on(i)) continue;
        if (++sections == 1) {
            subSetPrintModelName();
            subPrintTitle(mModelNameHeading);
        }
    }
    if (sections == 0) return true;

    // The ticks each section is expected to give: one for each page made
    // (about 45 rows of a grid or tree a page), and for the data grid its
    // fill, the fitting of its rows and the rows' heights set for the page
    // and back (a tick every 64 rows, and three and two every 256).
    const int alternatives = model->mcAltsGlobal.Count(), nodes = model->mcNodeDefs.Count();
    const int covering = std::max<int>(1, int(DataGrid::coveringObjectives(*model).size()) - 1);
    SectionBar bar(sections + int(on(frmReports::DataGrid)) + int(on(frmReports::Synthesis)));
    auto section = [&](int expectedTicks, const QString &what) { bar.start(expectedTicks + 4, what); };

    // ---- the goal's document ----
    if (on(frmReports::GoalInfo)) {
        section(1, QObject::tr("Making the pages of the goal's document..."));
        gControlToPrint = host->rtTVDoc();
        subPrintInfoDocuments(1);
    }

    // ---- the hierarchy ----
    if (on(frmReports::Hierarchy)) {
        section(nodes / 45, QObject::tr("Making the pages of the hierarchy..."));
        gTVtoPrint = TreeViews::mtv(*model);
        subPrintTitle(QStringLiteral("Treeview"));
        bool printed = true;
        if (model->mViewLocalGlobal != 0 && !on(frmReports::TreePriorities)) {
            // Names only: the priorities go back into the tree however the print ends.
            const int view = model->mViewLocalGlobal;
            model->mViewLocalGlobal = 0;
            host->subTVrefresh();
            const auto back = qScopeGuard([&] {
                model->mViewLocalGlobal = view;
                host->subTVrefresh();
            });
            printed = Print_TreeView();
        } else {
            printed = Print_TreeView();
        }
        // A cancelled or refused tree stops the report on either path.
        if (!printed || ps.gPrintAborted) return false;
    }

    // ---- pros and cons of the chosen alternatives ----
    if (on(frmReports::ProsConsView)) section(4, QObject::tr("Making the pages of the pros and cons..."));
    if (on(frmReports::ProsConsView) && r->lstAlts) {
        host->holdMainToolbar(true);
        const int count = r->lstAlts->count();
        for (int i = 0; i < count; ++i) {
            const QListWidgetItem *it = r->lstAlts->item(i);
            if (!it->isSelected()) continue;
            // Each entry keeps its alternative's key: its number and its name come from it.
            const QString aid = it->data(Qt::UserRole).toString();
            const int altNumber = aid.mid(1).toInt();
            host->subDrawProConPane(altNumber);
            bool any = false;
            for (int k = 1; k <= model->mcProCons.Count() && !any; ++k)
                any = model->mcProCons.Item(k).PC4A == altNumber && model->mcProCons.Item(k).PCid.toInt() > 0;
            gprintPCforThisAlt = any;
            if (!any) continue;
            if (i != count - 1) {
                gridFor(host->PCs(), QStringLiteral("PCs"));
                if (d.spaceLeft() < mGridHeight) d.newPage();
            }
            const AltGlobal *a = model->mcAltsGlobal.Find(aid);
            subPrintTitle(QStringLiteral("Pros and Cons for ") + (a ? a->AltName : it->text()));
            subPrintProsCons(altNumber);
        }
    }

    // ---- the affinity diagram ----
    if (on(frmReports::AffinityDiagram)) {
        section(nodes / 45, QObject::tr("Making the pages of the affinity diagram..."));
        host->subViewClusterViewPane();
        subPrintClusterView();
    }

    // ---- the alternatives ----
    if (on(frmReports::Alternatives)) section(alternatives / 45, QObject::tr("Making the pages of the alternatives..."));
    if (on(frmReports::Alternatives) && host->flxAlts()) {
        host->flxAlts()->setGridLines(flexGridFlat);
        const auto lines = qScopeGuard([&] {
            if (host->flxAlts()) host->flxAlts()->setGridLines(flexGridNone);
        });
        // The list beside the tree shows the priorities of the node selected
        // there (the synthesis at the goal, an objective's own below it): the
        // page names that node, as the screen's header over the list does,
        // and both are the user's node, drawn for it now.
        selectStart();
        gridFor(host->flxAlts(), QStringLiteral("flxAlts"));
        const QString wrt = on(frmReports::AltPriorities) ? ModelReport::alternativesPrioritiesFor(*model) : QString();
        const double wrtHeight = wrt.isEmpty() ? 0 : d.textHeight(wrt, d.printableRect().width());
        if (d.spaceLeft() - heightOf(host->lblSynMode()) - wrtHeight < mGridHeight) d.newPage();
        subPrintTitle(QStringLiteral("Alternatives"));
        if (!wrt.isEmpty()) d.paragraph(wrt);
        if (model->mViewLocalGlobal != 0 && !on(frmReports::AltPriorities)) {
            const int view = model->mViewLocalGlobal;
            model->mViewLocalGlobal = 0;
            host->updatePriorityTxts();
            const auto back = qScopeGuard([&] {
                model->mViewLocalGlobal = view;
                host->updatePriorityTxts();
            });
            Print_GridAsIs();
        } else {
            Print_GridAsIs();
        }
    }
    if (on(frmReports::AltPriorities)) ModelReport::subPrintSynModeFootnote(*this);

    // ---- all pros and cons ----
    if (on(frmReports::AllProsCons)) {
        section(model->mcProCons.Count() / 45, QObject::tr("Making the pages of the pros and cons..."));
        host->mnuViewAllProCons();
        if (FlexGrid *pcs = host->PCs(); pcs && pcs->Rows() > 1) {
            gridFor(host->PCs(), QStringLiteral("PCs"));
            if (d.pageHeight() - d.currentY() - heightOf(host->lblSynMode()) < mGridHeight) d.newPage();
            subPrintTitle(QStringLiteral("All Pros/Cons"));
            Print_GridAsIs();
        }
    }

    // ---- the data grid and its musts ----
    // The grid prints in blocks of about three objectives beside the alternatives' names.
    if (on(frmReports::DataGrid))
        section(alternatives / 64 + alternatives / 256 * 4, QObject::tr("Filling the data grid for the report..."));
    if (on(frmReports::DataGrid) && host->flxData()) {
        FlexGrid &g = *host->flxData();
        gMyNode = host->selectedKey();
        TreeNode leaf = host->selectedNode();
        if (!leaf.isNull() && leaf.Children() > 0) {
            while (leaf.Children() > 0) leaf = leaf.Child();
            gMyNode = leaf.Key();
            host->selectKey(gMyNode);
        }
        if (!host->coverVisible()) host->pCoverOn(true);
        const DataGridView *grid = host->mDataGrid();
        const bool values = grid && grid->mshowValuesOnDataGrid;
        const double fontSize = g.FontSize();
        const QString fontName = g.FontName();
        const FlexAutoSizeMode sizing = g.AutoSizeMode();
        const int col = g.Col();
        g.hide();
        // The screen's grid comes back as it was on every way out.
        const auto screen = qScopeGuard([&] {
            {
                HeldMainToolbar quiet(*host, true);
                switchTab(8);
                if (values) host->subSetDataGridWithValues();
                else host->subSetDataGridWithData();
            }
            g.setFontSize(fontSize);
            g.setFontName(fontName);
            if (g.Cols() > 0) g.AutoSize(0, g.Cols() - 1);
            const int height = whole(g.FontSize() * 25);
            PrintSupport::setRowHeights(g, [&](int) { return height; }, 2, model->mcAltsGlobal.Count() + 1);
            g.setAutoSizeMode(sizing);
            if (col < g.Cols()) g.setCol(col);
            g.show();
            gMyNode.clear();
        });
        host->subCollectSelectedAlts();
        {
            HeldMainToolbar quiet(*host, true);
            switchTab(8);
            if (r->optDataValues[0] && r->optDataValues[0]->isChecked()) host->subSetDataGridWithData();
            else host->subSetDataGridWithValues();
        }
        g.setFontSize(fontSize);
        g.setFontName(QStringLiteral("Tahoma"));
        g.setAutoSizeMode(flexAutoSizeRowHeight);
        if (g.Cols() > 0) g.AutoSize(0, g.Cols() - 1);
        const int height = whole(g.FontSize() * 25);
        PrintSupport::setRowHeights(g, [&](int) { return height; }, 2, model->mcAltsGlobal.Count() + 1);
        g.setFontSize(model->mDataGridFontsize);
        gridFor(&g, QStringLiteral("flxData"));
        if (d.spaceLeft() < mGridHeight) d.newPage();
        subPrintTitle(QStringLiteral("Data Grid"));
        if (!r->chkDataValuesBars || !r->chkDataValuesBars->isChecked())
            if (g.Rows() > 0 && g.Cols() > 0) g.setCell(flexcpFloodPercent, 0, 0, g.Rows() - 1, g.Cols() - 1, 0.0);
        host->subCollectSelectedAlts();
        section(alternatives / 45 * std::max(1, covering / 3) + alternatives / 256, QObject::tr("Making the pages of the data grid..."));
        Print_DataOrFormulasGrid();
        if (ps.gPrintAborted) return false;
        subPrintMustsTable();
        gridFor(&g, QStringLiteral("flxData"));
    }

    // ---- rating scales, step functions, utility curves: each chosen objective on the screen ----
    auto objectives = [&](QListWidget *list, int tab, const std::function<void(const TreeNode &, bool)> &print) {
        if (!list) return;
        // A tab the model keeps hidden is shown for the section and hidden again after it.
        const bool hidden = host->Tab1() && !host->Tab1()->TabVisible(tab);
        const auto rehide = qScopeGuard([&] {
            if (!hidden || !host->Tab1()) return;
            HeldMainToolbar quiet(*host, true);
            if (host->currentTab() == tab) switchTab(startTab);
            host->ShowHideTab(tab, false);
        });
        if (hidden) host->ShowHideTab(tab, true);
        bool first = true;
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem *it = list->item(i);
            if (!it->isSelected()) continue;
            const QString key = r->gKeyLetter + QString::number(it->data(Qt::UserRole).toInt());
            if (!host->selectKey(key)) continue;
            {
                HeldMainToolbar quiet(*host, true);
                if (!host->coverVisible()) host->pCoverOn(true);
                switchTab(8);
                const std::vector<QString> wrts = model->mDataGridColNIDs;
                for (size_t k = 1; k < wrts.size(); ++k)
                    if (wrts[k] == key && host->flxData() && model->mposUDCol + int(k) < host->flxData()->Cols())
                        host->flxData()->setCol(model->mposUDCol + int(k));
                Guards::DoEvents(model->mCallFromDoEvents);
                switchTab(tab);
            }
            print(host->selectedNode(), first);
            first = false;
        }
    };
    auto objectiveLines = [&](const TreeNode &n) {
        d.paragraph(QString());
        d.paragraph(n.isNull() ? QString() : n.Text());
        d.paragraph(QString());
    };
    bool scaleHeading = false;
    auto scale = [&](const QString &heading, bool testColumns) {
        return [&, heading, testColumns](const TreeNode &n, bool) {
            gridFor(host->flxRatings(), QStringLiteral("flxRatings"));
            if (!host->flxRatings() || (testColumns && modPrintReprts::fcnUsedGridCols() <= 2)) return;
            if (d.spaceLeft() < mGridHeight) d.newPage();
            Guards::DoEvents(model->mCallFromDoEvents);
            if (!scaleHeading) subPrintTitle(heading);
            scaleHeading = true;
            objectiveLines(n);
            Print_GridAsIs();
        };
    };
    if (on(frmReports::RatingScales)) {
        section(covering, QObject::tr("Making the pages of the rating scales..."));
        objectives(r->lstRatScales, 10, scale(QStringLiteral("Rating Scales"), true));
    }
    scaleHeading = false;
    if (on(frmReports::StepScales)) {
        section(covering, QObject::tr("Making the pages of the step functions..."));
        objectives(r->lstStepScales, 10, scale(QStringLiteral("Step Function Scales"), false));
    }
    if (on(frmReports::UtilityCurve)) section(covering, QObject::tr("Making the pages of the utility curves..."));
    if (on(frmReports::UtilityCurve) && host->utilityCurveView()) {
        objectives(r->lstUC, 9, [&](const TreeNode &n, bool first) {
            UtilityCurveView *curve = host->mUtilityCurve();
            QWidget *pic = curve ? curve->picUC : nullptr;
            gControlToPrint = pic;
            if (!pic || pic->width() <= 0) return;
            Guards::DoEvents(model->mCallFromDoEvents);
            ps.gPrintScale = float(d.printableRect().width() / Twips::fromPixelsX(pic->width()));
            const double picture = Twips::fromPixelsY(pic->height());
            if (first) {
                if (d.spaceLeft() < picture + 2 * mTitleHeight + 500) d.newPage();
                subPrintTitle(QStringLiteral("Utility Curve"));
            } else if (d.spaceLeft() < picture + mTitleHeight + 500) {
                d.newPage();
            }
            objectiveLines(n);
            ps.gPrintTop = whole(d.currentY());
            subPrintUtilityCurve();
        });
    }

    // ---- information documents ----
    if (on(frmReports::InfoDocuments)) {
        section((nodes + alternatives) / 45, QObject::tr("Making the pages of the documents..."));
        gControlToPrint = host->rtTVDoc();
        ModelReport::subPrintNotesAndDocuments(*this);
    }

    // ---- the participants ----
    if (on(frmReports::Participants)) {
        section(1, QObject::tr("Making the pages of the participants..."));
        frmPeople *people = host->mfrmPeopleLoaded() ? host->mFrmPeople() : nullptr;
        if (!people) {
            // The query chosen here fills the hidden window only: the model's own stays.
            const QString saved = model->mPeopleActive;
            const auto back = qScopeGuard([&] { model->mPeopleActive = saved; });
            const bool all = r->optParticipants[0] && r->optParticipants[0]->isChecked();
            model->mPeopleActive = SqlChecks::checkedPeopleQuery(all ? QStringLiteral("select * from People order by PID")
                                                                 : QStringLiteral("select * from People where Participating <> 0 order by PID"));
            people = host->reloadPeopleTable();
            if (people && people->view) people->view->mPeopleActiveWhenOpened = saved;
        }
        if (people && people->view) {
            gridFor(people->view->gridPeople, QStringLiteral("gridPeople"));
            if (d.spaceLeft() < mGridHeight) d.newPage();
            subPrintTitle(QStringLiteral("List of Participants"));
            Print_GridAsIs();
        }
    }

    // ---- notes ----
    if (on(frmReports::Notes)) {
        section((nodes + alternatives) / 45, QObject::tr("Making the pages of the notes..."));
        gControlToPrint = host->rtTVDoc();
        ModelReport::subPrintNotesAndDocuments(*this);
    }

    // ---- priority graphs ----
    if (on(frmReports::PriorityGraphs)) {
        section(nodes / 4, QObject::tr("Making the pages of the priority graphs..."));
        ModelReport::subPrintPriorityGraphs(*this);
    }

    // ---- the synthesis ----
    if (on(frmReports::Synthesis)) {
        section(alternatives / 64, QObject::tr("Synthesizing for the report..."));
        // The synthesis prints in the mode the dialog asks for; the main
        // window, the open synthesis window and the model keep the user's.
        const qint16 userMode = model->mSynIdeal;
        const qint16 asked = r->reportIdeal() ? qint16(-1) : qint16(0);
        auto refill = [&] {
            frmSynthesis *open = host->mfrmSynthesisLoaded() ? host->mFrmSynthesis().data() : nullptr;
            if (!open || !open->isLoaded()) return;
            if (open->currentTab() == 0) open->subSynthesisSummary();
            else open->subSynthesisDetails();
        };
        const bool switched = (asked != 0) != (userMode != 0);
        model->mSynIdeal = asked;
        const auto mode = qScopeGuard([&] {
            model->mSynIdeal = userMode;
            if (switched) Guards::Quietly("subPrintModelReport: synthesis window", refill);
        });
        if (switched) refill();
        subPrintSynthesis();
        if (ps.gPrintAborted) return false;
        frmSynthesis *w = host->mFrmSynthesis();
        if (w && !w->mAbort) {
            const bool summary = mGridName == QLatin1String("flxSynSummary");
            if (summary && model->mcAltsActive.Count() == 0)
                Prompt::MsgBox(QStringLiteral("There are no active alternatives in this model. The synthesis has been "
                                              "performed with respect to the lowest level covering objectives."),
                               Prompt::vbInformation, QStringLiteral("Quorvane"), this);
            subPrintTitle(summary ? QStringLiteral("Synthesis: Summary") : QStringLiteral("Synthesis: Details"));
            section((summary ? alternatives : alternatives * covering) / 45, QObject::tr("Making the pages of the synthesis..."));
            Print_GridAsIs();
        } else if (sections == 1) {
            // Nothing to show and nothing else chosen: the window said why; the document goes.
            ps.gPrintAborted = true;
            return false;
        }
    }
    switchTab(0);

    // ---- questionnaires ----
    if (on(frmReports::Questionnaire)) section(nodes, QObject::tr("Making the pages of the questionnaire..."));
    if (on(frmReports::Questionnaire))
        subPrintQuestionnaire(r->optIncludeJudgmentsPrioritiesFor[4] && r->optIncludeJudgmentsPrioritiesFor[4]->isChecked());
    return true;
}

// ---- documents and notes ----------------------------------------------------------------------------

bool &ModelReport::notesPrintedWithDocs() {
    static bool printed = false;
    return printed;
}

void ModelReport::subPrintNotesAndDocuments(frmPrint &w) {
    bool &together = notesPrintedWithDocs();
    if (together) {
        together = false;
        return;
    }
    ModelContext *model = PrintSupport::printedModel(w);
    if (!model || !model->mAdoCn || !TreeViews::mtv(*model)) return;
    frmReports *r = Reports::loadedFor(*model);
    const bool docsOn = r && r->ticked(frmReports::InfoDocuments);
    const bool notesOn = r && r->ticked(frmReports::Notes);
    PageDocument &d = w.vp();
    const double entryIndent = d.leftIndent();
    const int entryCode = d.textAlignCode();
    const auto back = qScopeGuard([&] {
        d.setLeftIndent(entryIndent);
        d.setTextAlignCode(entryCode);
    });

    // Every table is read once, into maps by element, in the order the queries give.
    db::Connection &cn = *model->mAdoCn;
    const bool server = model->mDbSource == 3 || model->mDbSource == 4;
    const QString notEmpty = server ? QStringLiteral("NOTE not like ''") : QStringLiteral("NOTE<>''");
    QStringList names;
    QHash<QString, QString> docs;
    cn.forEachRow(w.gPrintGoalInfoAsRegularDoc ? QStringLiteral("select NID,INFODOC from Documents order by NID")
                                             : QStringLiteral("select NID,INFODOC from Documents where NID<>'N1' order by NID"),
                  {}, names, [&](QVariant *v) {
                      const QString key = v[0].toString();
                      if (!docs.contains(key)) docs.insert(key, v[1].toString());
                  });
    NotesByElement nodeNotes, prtyNotes, judgmentNotes, dataNotes;
    int noteRows = 0;
    auto readNotes = [&](const QString &sql, int pidAt, int keyAt, int otherAt, int wrtAt, int noteAt, NotesByElement &into) {
        cn.forEachRow(sql, {}, names, [&](QVariant *v) {
            ++noteRows;
            into[v[keyAt].toString()].append({v[pidAt].toInt(), otherAt >= 0 ? v[otherAt].toString() : QString(),
                                              wrtAt >= 0 ? v[wrtAt].toString() : QString(), v[noteAt].toString()});
        });
    };
    readNotes(QStringLiteral("select NOTE,PID,NID from NodeInfo where ") + notEmpty, 1, 2, -1, -1, 0, nodeNotes);
    readNotes(QStringLiteral("select PID,AID,WRT,NOTE from AltsPrty where ") + notEmpty, 0, 1, 2, -1, 3, prtyNotes);
    readNotes(QStringLiteral("select PID,N1,N2,WRT,NOTE from Judgments where ") + notEmpty, 0, 1, 2, 3, 4, judgmentNotes);
    readNotes(QStringLiteral("select PID,AID,WRT,NOTE from AltsData where ") + notEmpty, 0, 1, 2, -1, 3, dataNotes);
    const bool haveDocs = !docs.isEmpty();
    const bool haveNotes = noteRows > 0;
    if (!haveDocs && !haveNotes) return;

    const std::vector<int> active = IndivBas::subLoadActiveParticipants(*model).pids;
    QHash<int, QString> people;
    for (const People::StoredName &p : People::namesAsStored(cn)) people.insert(p.first.toInt(), p.second.toString());
    QHash<QString, QString> altNames;
    cn.forEachRow(QStringLiteral("select AID,AltName from AltsGlobal"), {}, names,
                  [&](QVariant *v) { altNames.insert(v[0].toString(), v[1].toString()); });

    if (docsOn && notesOn) {
        w.subPrintTitle(QStringLiteral("Information Documents and Notes"));
        together = true;
    } else if (docsOn && haveDocs) {
        w.subPrintTitle(QStringLiteral("Information Documents"));
    } else if (notesOn && haveNotes) {
        w.subPrintTitle(QStringLiteral("Notes"));
    }

    // The writer of a note when the report shows it, else nothing (a writer
    // without a participants row is left out).
    const bool facilitator = model->mFacilitator;
    const QString me = model->mParticipantName;
    auto writer = [&](int pid, bool judgmentOrData) -> std::optional<QString> {
        const auto it = people.constFind(pid);
        if (it == people.constEnd()) return std::nullopt;
        const QString &name = *it;
        if (facilitator) {
            if (name == QLatin1String("Combined") || modCheckers::fcnIsActivePID(pid, active)) return name;
            return std::nullopt;
        }
        if (name.compare(me, Qt::CaseInsensitive) != 0) return std::nullopt;
        if (judgmentOrData && me.toUpper() == QLatin1String("COMBINED")) return std::nullopt;
        return name;
    };
    auto startBlock = [&] {
        d.setTextAlignCode(6);
        d.setLeftIndent(entryIndent);
    };
    auto rich = [&](const QString &text) {
        Guards::Quietly("subPrintNotesAndDocuments: rich text", [&] {
            QTextDocument doc;
            RichText::read(doc, text);
            d.richText(doc);
        });
    };
    auto noteBody = [&](const QString &name, const QString &note) {
        d.paragraph(QString());
        d.setLeftIndent(200);
        d.paragraph(name);
        d.setLeftIndent(600);
        d.paragraph(QString());
        rich(note);
    };
    // One heading per run of one element: the last heading's key, not its caption.
    QString lastHeading;
    bool anyHeading = false;
    auto heading = [&](const QString &key, const QString &caption) {
        if (anyHeading && key == lastHeading) return;
        d.paragraph(strBas::fcnStripPriorityText(caption));
        lastHeading = key;
        anyHeading = true;
    };
    auto nodeCaption = [&](const QString &key) -> std::optional<QString> {
        if (!TreeViews::mtv(*model)->Nodes().Exists(key)) return std::nullopt;
        return TreeViews::mtv(*model)->Nodes(key).Text();
    };
    auto altName = [&](const QString &aid) {
        const auto it = altNames.constFind(aid);
        if (it != altNames.constEnd()) return *it;
        const AltGlobal *a = model->mcAltsGlobal.Find(aid);
        return a ? a->AltName : QString();
    };
    auto hasText = [](const QString &stored) { return !RichText::plainText(stored).trimmed().isEmpty(); };

    const int nodes = TreeViews::mtv(*model)->NodeCount();
    for (int i = 1; i <= nodes; ++i) {
        const TreeNode node = TreeViews::mtv(*model)->Nodes(i);
        const QString key = node.Key();
        const QString caption = node.Text();
        if (docsOn) {
            const auto it = docs.constFind(key);
            if (it != docs.constEnd()) {
                startBlock();
                d.paragraph(QString());
                if (hasText(*it)) {
                    heading(key, caption);
                    d.paragraph(QString());
                    d.setLeftIndent(200);
                    rich(*it);
                }
            }
        }
        if (!notesOn) continue;
        for (const NoteRow &n : nodeNotes.value(key)) {
            if (n.note.isEmpty()) continue;
            const auto name = writer(n.pid, false);
            if (!name) continue;
            startBlock();
            if (!anyHeading || key != lastHeading) {
                d.paragraph(QString());
                heading(key, caption);
            }
            noteBody(*name, n.note);
        }
        for (const NoteRow &n : judgmentNotes.value(key)) {
            if (n.note.isEmpty()) continue;
            const auto name = writer(n.pid, true);
            if (!name) continue;
            startBlock();
            d.paragraph(QString());
            const auto second = nodeCaption(n.other);
            if (!second) continue;
            d.paragraph(caption + QStringLiteral("/") + *second);
            noteBody(*name, n.note);
        }
    }

    for (int i = 1; i <= model->mcAltsGlobal.Count(); ++i) {
        const QString aid = model->mcAltsGlobal.Item(i).AID;
        if (docsOn) {
            const auto it = docs.constFind(aid);
            if (it != docs.constEnd()) {
                startBlock();
                d.paragraph(QString());
                if (hasText(*it)) {
                    d.paragraph(altName(aid));
                    d.paragraph(QString());
                    d.setLeftIndent(200);
                    rich(*it);
                }
            }
        }
        if (!notesOn) continue;
        for (const NoteRow &n : prtyNotes.value(aid)) {
            if (n.note.isEmpty()) continue;
            const auto name = writer(n.pid, false);
            if (!name) continue;
            startBlock();
            d.paragraph(altName(aid));
            noteBody(*name, n.note);
        }
        for (const NoteRow &n : dataNotes.value(aid)) {
            if (n.note.isEmpty()) continue;
            const auto name = writer(n.pid, true);
            if (!name) continue;
            startBlock();
            QString label = altName(aid);
            if (facilitator) label += QStringLiteral("/") + nodeCaption(n.other).value_or(QString());
            d.paragraph(label);
            noteBody(*name, n.note);
        }
        for (const NoteRow &n : judgmentNotes.value(aid)) {
            if (n.note.isEmpty()) continue;
            const auto name = writer(n.pid, true);
            if (!name) continue;
            startBlock();
            d.paragraph(QString());
            const AltGlobal *a1 = model->mcAltsGlobal.Find(aid);
            const AltGlobal *a2 = model->mcAltsGlobal.Find(n.other);
            const NodeDefs *wrt = model->mcNodeDefs.Find(n.wrt);
            if (!a1 || !a2 || !wrt) continue;
            d.paragraph(a1->AltName + QStringLiteral(" / ") + a2->AltName + QStringLiteral(" wrt to ") + wrt->NodeName);
            noteBody(*name, n.note);
        }
    }
}

// ---- priority graphs, the synthesis-mode footnote, the dialog again ---------------------------------

void ModelReport::subPrintPriorityGraphs(frmPrint &w, const QString &nodeKey) {
    const std::shared_ptr<PrintWindowHost> host = PrintSupport::hostOf(w);
    ModelContext *model = PrintSupport::printedModel(w);
    if (!host || !model || !host->flxPriorities()) return;
    PageDocument &d = w.vp();
    auto graph = [&](bool heading) {
        ModelReport::handOver(w, host->flxPriorities(), QStringLiteral("flxPriorities"));
        if (w.mGridHeight > d.spaceLeft()) d.newPage();
        if (heading) w.subPrintTitle(QStringLiteral("Priority Graphs"));
        w.subFitPriorityGridToPage();
        w.Print_GridAsIs();
        FlexGrid *g = host->flxPriorities();
        if (g->Cols() > 3) {
            g->setColWidth(3, w.mSavedColWidth3);
            g->setColWidth(2, w.mSavedColWidth2);
            g->setColWidth(1, w.mSavedColWidth1);
        }
    };
    if (!nodeKey.isEmpty()) {
        const NodeInfo *ni = model->mcNodeinfo.Find(nodeKey);
        if (!ni || !ni->Assessed) return;
        const int tab = host->currentTab();
        {
            HeldMainToolbar quiet(*host, true);
            if (tab != 4 && host->Tab1()) host->Tab1()->setCurrTab(4);
        }
        graph(true);
        if (host->Tab1()) host->Tab1()->setCurrTab(tab != 4 ? tab : 0);
        return;
    }
    frmReports *r = Reports::loadedFor(*model);
    if (!r || !r->lstPriorities) return;
    bool first = true;
    for (int i = 0; i < r->lstPriorities->count(); ++i) {
        QListWidgetItem *it = r->lstPriorities->item(i);
        if (!it->isSelected()) continue;
        host->selectKey(r->gKeyLetter + QString::number(it->data(Qt::UserRole).toInt()));
        if (!host->coverVisible()) host->pCoverOn(true);
        {
            HeldMainToolbar quiet(*host, first);
            if (host->Tab1()) host->Tab1()->setCurrTab(0);
            Guards::DoEvents(model->mCallFromDoEvents);
            if (host->Tab1() && host->currentTab() != 4) host->Tab1()->setCurrTab(4);
        }
        // An objective whose alternatives' priorities come from a formula or
        // ratings has no pairwise view to show them: its graph is filled from
        // the priorities the model holds, never left with the one before.
        if (host->currentTab() != 4 && !host->showStoredPriorities(host->selectedKey())) continue;
        graph(first);
        first = false;
    }
}

void ModelReport::subPrintSynModeFootnote(frmPrint &w) {
    const std::shared_ptr<PrintWindowHost> host = PrintSupport::hostOf(w);
    if (!host || !host->lblSynMode()) return;
    // The synthesis mode at the foot of the page, the document's settings kept.
    PageDocument &d = w.vp();
    const QFont savedFont = d.font();
    const int savedCode = d.textAlignCode();
    QFont f = d.font();
    f.setPointSizeF(8);
    f.setItalic(true);
    d.setFont(f);
    d.setTextAlignCode(6);
    const double y = d.currentY();
    const QString text = QStringLiteral("*  ") + host->lblSynMode()->text().mid(13);
    d.textBox(text, QRectF(d.margins().left(), d.pageHeight() - 800, d.textWidth(text) + 1, d.textSize(text).height()),
              Qt::AlignLeft | Qt::AlignTop);
    d.setCurrentY(y);
    d.setFont(savedFont);
    d.setTextAlignCode(savedCode);
}

void ModelReport::showReportsAgain(const ModelContext &m) {
    QPointer<frmReports> d = Reports::loadedFor(m);
    if (!d || d->isVisible()) return;
    do {
        d->mShowAgain = false;
        d->exec();
    } while (d && d->isLoaded() && d->mShowAgain);
}

void ModelReport::showReportsAgainLater(const ModelContext &m) {
    // On the dialog itself: gone with it (its window or model going), the call is not made.
    QPointer<frmReports> d = Reports::loadedFor(m);
    if (!d) return;
    QTimer::singleShot(0, d, [d] {
        if (d && Reports::loadedFor(d->mModel) == d) showReportsAgain(d->mModel);
    });
}
