// The print window ("Print Preview") and the print job every print command
// runs. A command sets the process-wide print state (gProcess(): who started
// the job, the grid to print, ...) and the members below that its content
// needs, then calls Print_ActiveControl, which lays the document out in the
// window's page (vp()), stamps it and shows the window when the job calls for
// it. The window pages, zooms, re-runs the job after a refresh or a printer
// set-up, prints it, copies a page and saves the pages as a ".docx".
//
// Two roles: the shared window of the process (frmPrint::shared(): the
// participants, facilitator and questionnaire windows and the reports
// dialog's preview) and a main window's own (frmMain::mfrmPrint: its print
// commands, the synthesis and group pairwise windows). A job works on the
// window on which it was started.
//
// Geometry is in twips on the page (PageDocument), margins of one inch.
#pragma once
#include "platform/printing/PreviewWindow.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class frmMain;
class FlexGrid;
class ModelContext;
class PrintWindowHost;
class TreeControl;
class QPrinter;

class frmPrint : public Printing::PreviewWindow {
    Q_OBJECT
public:
    explicit frmPrint(QWidget *parent = nullptr);
    ~frmPrint() override;

    // The process-wide print window, created on first use.
    static frmPrint &shared();
    // A main window's own print window (frmMain::mfrmPrint), created on first use.
    static frmPrint &forMain(frmMain &m);

    Printing::PageDocument &vp() { return document(); }

    // The model this window prints when the job finds no main window (a
    // model alone), with the host of the window parts the job reads of it.
    void printModel(ModelContext &model, std::shared_ptr<PrintWindowHost> host);
    ModelContext *handedModel() const { return mHandedModel; }
    const std::shared_ptr<PrintWindowHost> &handedHost() const { return mHandedHost; }

    // ---- set by the commands, read by the content ----
    QPointer<frmMain> mParentFrmMain;        // the main window this window belongs to
    QPointer<QWidget> gControlToPrint;       // the picture printed (the utility curve); emptied after every job
    QPointer<TreeControl> gTVtoPrint;        // the tree printed; emptied after every job
    QPointer<FlexGrid> gGridToPrint_2;       // the caption grid printed before the synthesis summary
    QString gMyNode;                         // node cursor of the tree and data-grid printouts (a key)
    bool gSelectColumnsToPrint = false;      // a single data-grid column is printed
    bool gSaveAsWordDoc = false;             // the pages are being saved as a document
    bool gprintPCforThisAlt = false;         // the pros/cons pane drawn has at least one item
    bool gPrintGoalInfoAsRegularDoc = false; // the goal's document prints among the other documents

    // ---- shared by the content routines ----
    QString mGridName;                       // the control name of the grid to print: chooses its rule
    int mGridHeight = 0, mGridWidth = 0;     // its height and width on screen, twips
    QString mModelNameHeading;               // the heading that opens a printout
    int mTitleHeight = 0;                    // height of the last heading block, twips
    int mSavedY = 0;                         // a vertical position kept across a block
    int mSavedColWidth1 = 0, mSavedColWidth2 = 0, mSavedColWidth3 = 0;
    bool mNewPageStarted = false;            // the page told of a new page while the job was built
    // The data grid's column choice: 0 the current column, 1 its plex, 2 all
    // (the reports dialog's "Columns" while it is loaded; the last choice stays).
    int mPrintTableMode = 0;
    int lblCols0 = 0;                        // the grid's current column when the choice was made
    int mScaleAscending = 0;                 // 77 once the numerical scale's labels passed 1

    // The title and stamp choices of the reports dialog, read while it is loaded.
    struct ReportFormat {
        QString titleFontSize = QStringLiteral("12");   // points, as typed
        QString titleFontStyle = QStringLiteral("Bold"); // "Regular", "Bold", "Italic", "Bold Italic"
        QString titleAlignment = QStringLiteral("Center"); // "Left", "Center", "Right"
        bool pageNumbers = true;
        bool dateTime = true;
        QString treeIndent = QStringLiteral("400");     // twips per level of the hierarchy, as typed
        bool treeTextBoxes = false;                     // captions of the hierarchy in filled boxes
        int printTable = -1;   // "Columns" of the data grid: 0 current column, 1 plex, 2 all; -1 none chosen
    };
    // Answers the reports dialog's choices of the model printed while that
    // dialog is loaded, nothing otherwise. The reports dialog installs it.
    using ReportFormatSource = std::function<std::optional<ReportFormat>(const ModelContext *)>;
    static void setReportFormatSource(ReportFormatSource source);
    std::optional<ReportFormat> reportsDialog() const;

    // ---- the job ----
    // Prepares the window on first use: placement, print button's tip, 100 %.
    void Form_Load();
    bool isLoaded() const { return mLoaded; }
    // Lays the job out (see the file comment); leaves gPrintAborted for its caller.
    void Print_ActiveControl();
    void subSetPageMargins();
    void subSetPrintModelName();
    // A heading between two empty paragraphs; records mTitleHeight.
    void subPrintTitle(const QString &title);
    // Page number, date and time and user line over every page of the ended document.
    void subStampPages();
    // Ends the document, drops a last page that holds nothing, stamps the others.
    void subEndAndStamp();
    // The content of a job that is not the model report: what the calling window shows.
    bool subPrintCurrentView();
    // The model report (its own area); until it is built the job is given up.
    bool subPrintModelReport();
    // The grid to print (gProcess().gGridToPrint) at the cursor, by the rule of mGridName.
    void Print_GridAsIs();
    // The data grid's must values (lower and upper) of the covering objectives
    // that have one, as a table under its heading; nothing when none has.
    void subPrintMustsTable();
    // The hidden list the must values are written into.
    FlexGrid *listOfMusts() const;
    // The same list, made on first use (the facilitator's commands are laid out in it too).
    FlexGrid &listOfMustsGrid();

    // ---- content routines of other printouts ----
    // Until their areas are built each says so and gives the job up.
    bool Print_TreeView();
    // The level of the node whose key is gMyNode: 1 for the goal.
    int FindNodeLevel();
    // The pair on the main window's pairwise pane with its scale, then the
    // judgment grid (red judgments in parentheses on the page only).
    void subPrintNumericalAssessment();
    void subPrintVerbalAssessment();
    void subPrintGraphicalAssessment();
    void subDrawNumericalScale(int left, int top, int right, int bottom);
    void subDrawVerbalScale(int left, int top, int right, int bottom);
    // The label of the numerical scale's next position after n (0 before the first).
    int Calculate_n(int n);
    void subPrintJudgmentGrid();
    void subPrintInfoDocuments(int mode);
    void subFitPriorityGridToPage();
    void Print_DataOrFormulasGrid();
    void subPrintUtilityCurve();
    void subPrintSynthesis();
    void subPrintProsCons(int altNumber);
    void subPrintClusterView();
    // The group pairwise window's current pair (after its caption and
    // participants grid) and the facilitator's page of commands.
    void subPrintGroupPairwise();
    void subPrintFacilitatorMenu();
    // How much wider than the printable width the group window's pointer strip
    // is: at least 1, and 1.1 when it is wider by less than a tenth.
    static double groupPointerFactor(double stripWidth, double printable);
    void subPrintQuestionnaire(bool onlyLevel);

    // ---- printer set-up and export ----
    // The printer dialog (preset landscape for the data grid); true when
    // confirmed. For the window's own Print tools (caller 5) it also prints
    // the pages chosen, unless the orientation was changed there.
    bool PrintSetup();
    // The pages to the printer chosen by the last PrintSetup (a PDF when it
    // chose a file); false, told to the user, when they did not go out.
    bool printDocument();
    // The page set-up, then the job laid out again.
    void PrintOptionsSetup();
    // The job laid out again.
    void subRefreshPreview();
    void subGoToPage();
    void subShowHelp();
    void subCopyPageToClipboard();
    // Asks for a file name and writes every page into a ".docx".
    void subSaveAsWordDocument();
    void subExportPagesToWord();
    // Saves the placement, unloads and gives the caller's window back; once.
    void subClosePreview();

    void runTool(const QString &key) override;

    // The printer of the last confirmed set-up (its dialog's choices).
    QPrinter *printer() const { return mPrinter.get(); }
    int printFromPage() const { return mFromPage; }
    int printToPage() const { return mToPage; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void savePlacement();
    void restoreCaller();
    std::shared_ptr<PrintWindowHost> ownerHost() const;
    bool mLoaded = false;
    bool mClosing = false;
    std::unique_ptr<QPrinter> mPrinter;
    QPointer<FlexGrid> mListOfMusts;
    ModelContext *mHandedModel = nullptr;
    std::shared_ptr<PrintWindowHost> mHandedHost;
    int mFromPage = 1, mToPage = 0;
};

// The grid helpers of the print code: they work on gProcess().gGridToPrint.
namespace modPrintReprts {
// 1 + the highest column c >= 1 whose cells below the heading row are not all
// empty; 1 when there is none (or no grid).
int fcnUsedGridCols();
// 1 + the number of rows r >= 1 whose cell (r, 0) holds text.
int fcnUsedGridRows();
// The formula grid in blocks of columns; until built the job is given up.
void subPrintFormulasGrid(frmPrint &w);
} // namespace modPrintReprts
