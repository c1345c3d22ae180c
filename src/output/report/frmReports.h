// The "Reports" dialog: which sections the model report holds (19 boxes on
// eleven pages, several with a list of the objectives, alternatives or
// clusters to take), how its titles, hierarchy and footers look, and the
// Preview and Print that hand the choice to the print window. It computes
// nothing of the report: while it is loaded it is the report's description,
// which the print window reads through Reports::loadedFor. Preview hides it
// and leaves it loaded; Print and Cancel unload it, and the unload keeps the
// footer choices in the settings store.
#pragma once
#include "output/print/PrintWindowHost.h"
#include "output/report/ReportsOpening.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>

class ModelContext;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmReports : public QDialog {
    Q_OBJECT
public:
    // Report sections, by the index of their box.
    enum Section : int {
        GoalInfo = 0, Hierarchy = 1, Alternatives = 2, DataGrid = 3, PriorityGraphs = 4, Synthesis = 5,
        InfoDocuments = 6, Notes = 7, RatingScales = 8, Participants = 9, ProsConsView = 10,
        AffinityDiagram = 11, AllProsCons = 12, UtilityCurve = 13, StepScales = 14, TextBoxes = 15,
        TreePriorities = 16, AltPriorities = 17, Questionnaire = 18, SectionCount = 19
    };

    // The dialog of the model m, asking the window parts it prints of host.
    frmReports(ModelContext &m, std::unique_ptr<PrintWindowHost> host, QWidget *parent = nullptr);
    ~frmReports() override;

    ModelContext &mModel;
    QString gKeyLetter = QStringLiteral("N");   // the letter before the number kept with each node entry

    // ---- the pages ----
    QTabWidget *Tab2 = nullptr;
    QCheckBox *chkReport[SectionCount] = {};
    QCheckBox *chkModelViewHierarchy = nullptr;
    QGroupBox *fraShowInTreeview = nullptr;                 // boxes 16 and 15
    QGroupBox *fraShowInDataGrid = nullptr;                 // "View" of the data grid
    QRadioButton *optDataValues[2] = {};                     // 0 data, 1 values
    QCheckBox *chkDataValuesBars = nullptr;
    QRadioButton *optPrintTable[3] = {};                     // 0 current column, 1 selected plex, 2 all
    QListWidget *lstPriorities = nullptr, *lstRatScales = nullptr, *lstStepScales = nullptr, *lstUC = nullptr;
    QListWidget *lstAlts = nullptr;                          // each entry keeps its alternative's AID
    QLabel *lblPriorities = nullptr, *lblRatScales = nullptr, *lblStepScales = nullptr, *lblUC = nullptr,
           *lblAlts = nullptr;
    QGroupBox *fraReportSynMode = nullptr, *fraReportSynView = nullptr;
    QRadioButton *optReportSynMode[3] = {};                  // 1 distributive, 2 ideal
    QRadioButton *optReportSynSummary = nullptr, *optReportSynDetails = nullptr;
    QCheckBox *chkReportShowTotals = nullptr, *chkReportOutline = nullptr, *chkReportByAlts = nullptr;
    QGroupBox *fraShowParticipants = nullptr;
    QRadioButton *optParticipants[2] = {};                   // 0 all, 1 active
    // The questionnaire page.
    QCheckBox *chkIncludeAlts = nullptr;
    QGroupBox *fraQuestionnaire = nullptr;
    QCheckBox *chkQuestionnaire[3] = {};                     // 1 judgments, 2 priorities
    QRadioButton *optIncludeJudgmentsPrioritiesFor[5] = {};  // 1 model, 2 plex, 3 node, 4 nodes at a level
    QComboBox *cmbLevel = nullptr;
    QLabel *lblQuest = nullptr;
    QListWidget *lstQuestionnaire = nullptr;
    // The format page.
    QComboBox *cmbTitleFontSize = nullptr, *cmbTitleFontStyle = nullptr, *cmbTitleAlignment = nullptr,
              *cmbTVIndent = nullptr;
    QCheckBox *chkDateTime = nullptr, *chkPageNumbers = nullptr;
    QGroupBox *Frame5 = nullptr;
    QLineEdit *txtUserName = nullptr, *txtUserCompany = nullptr;
    QLabel *lblUserName = nullptr, *lblUserCompany = nullptr;
    QRadioButton *optUserNameCompany[5] = {};                // 1..4, always hidden
    QPushButton *cmdViewNotes = nullptr;
    QPushButton *cmdPreview = nullptr, *cmdPrintReport = nullptr, *cmdSelectAll = nullptr, *cmdClearAll = nullptr,
                *cmdPrintCancel = nullptr;

    // ---- state ----
    bool mAnySectionChecked = false;   // a box other than 15, 16 and 17 is ticked
    bool mShowWarnings = false;        // failed checks say why
    bool mUpdatingQuestionnaire = false;
    bool mSelectAllListItems = false;
    bool isLoaded() const { return mLoaded; }
    bool ticked(int section) const;
    // The mode the report's synthesis prints in: the model's when the box was
    // ticked, then the one chosen here. The main window keeps its own mode.
    bool reportIdeal() const { return mReportIdeal; }
    // The text a typed title size or tree indent counts as (12 and 400 for a text that is no number).
    QString titleFontSizeText() const;
    QString treeIndentText() const;

    // ---- the handlers ----
    void chkReport_Click(int index);
    void chkModelViewHierarchy_Click();
    void optReportSynMode_Click(int index);
    void optReportSynDetails_Click();
    void optReportSynSummary_Click();
    void chkReportShowTotals_Click();
    void cmdSelectAll_Click();
    void cmdClearAll_Click();
    void cmdPreview_Click();
    void cmdPrintReport_Click();
    void cmdViewNotes_Click();
    void cmdPrintCancel_Click();
    // The questionnaire page.
    void chkQuestionnaire_Click();
    void chkIncludeAlts_Click();
    void subFillQuestionnaireList(int scope);

    // Unloads the dialog (every way it closes): the footer choices into the
    // print state and the settings store; once.
    void Form_Unload();
    // Preview hid the dialog but the print window gave the job up: the
    // command that opened the dialog shows it again.
    bool mShowAgain = false;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildPages();
    void Form_Load();
    void fillLists();
    void placeFromSettings();
    bool checkSection(int index);
    void showSubOptions(int index, bool on);
    void presetSynthesis();
    void selectListEntries(QListWidget *list);
    bool refuseWithoutSection();
    void questionnaireTicked();
    void prepareFormatPage();
    static void installFormatSource();
    std::unique_ptr<PrintWindowHost> mHost;   // what the dialog asks of the window that shows mModel
    bool mLoaded = false;
    bool mReportIdeal = true;
};

namespace PrintPublic {
// What the synthesis section prints: 0 the summary, 1 the details.
extern int gSynPrintWhat;
} // namespace PrintPublic

namespace Reports {
// Reports::loadedFor, the dialog of a model while it is loaded, is in
// output/report/ReportsOpening.h.
// The print-reports command: saves the model m into its working copy, makes
// a new dialog for it over host (owned by owner) and shows it modally.
void mnuPrintReports(ModelContext &m, std::unique_ptr<PrintWindowHost> host, QWidget *owner);
} // namespace Reports
