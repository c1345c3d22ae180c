// The engine of one opening of the resource allocation: the alternatives
// taken from the data grid with their benefits, costs and marks, the
// allocation tables read from the model database, the solver session, the
// last model specified and its solution.
//
// Arrays follow one convention: index 0 is never an alternative, alternative
// i (1..numAlts) sits at index i in the data grid's order, every element is a
// text and the empty text means "not given"; texts become numbers only when
// the model is built, read as stored whatever the user's locale
// (Allocation::number: anything else counts as 0). The benefits are the
// totals as computed, not as the data grid rounds them.
//
// The engine meets its window only through Allocation::AllocationWindow
// (AllocationWindow.h); DoIt makes the window through the factory the
// windows register (setWindowFactory).
#pragma once
#include "allocation/AllocationHost.h"
#include "allocation/engine/AllocationTypes.h"
#include "allocation/engine/AllocationWindow.h"
#include "platform/solver/XaLibrary.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ModelContext;
namespace db { class Connection; }

class QVresourceAllocation {
public:
    using WindowFactory = std::function<std::unique_ptr<Allocation::AllocationWindow>(QVresourceAllocation &)>;
    // The windows register how DoIt makes the allocation window; without one
    // the allocation cannot be opened.
    static void setWindowFactory(WindowFactory factory);
    static bool hasWindowFactory();

    QVresourceAllocation();
    ~QVresourceAllocation();
    QVresourceAllocation(const QVresourceAllocation &) = delete;
    QVresourceAllocation &operator=(const QVresourceAllocation &) = delete;

    // ---- members the windows set and read --------------------------------
    // The main window that opened the allocation: its model and host.
    AllocationParent mMain;
    // The model whose database holds the allocation tables: the main
    // window's model unless set otherwise (tests of the tables set it alone).
    ModelContext *mModel = nullptr;
    std::unique_ptr<Allocation::AllocationWindow> mFrmBX;
    qint16 mNumConstraints = 0;
    double mBudgetLimit = 0;
    double mPriorObjFcn = 0;
    Allocation::Pairs mPriorDVS;
    float mMinDiff = 0, mMinCost = 0;
    bool mbNeedsToBeSolved = false;
    QString mfmtBXDol = QStringLiteral("###,###");
    QVariant mReportPageHeaderBackColor;
    QString mfmtbxconstraint = QStringLiteral("#,###.0");
    // The window's marks of its own working copy: which of its tables (and of
    // the costs and names it writes back) hold edits the model has not yet
    // got. They are no save marks of the model: the close asks whether to
    // save them, and the save (SaveDependenciesConstraintsMustsGroupsPoolsRisks)
    // writes the marked ones and notes the model's change. The allocation's
    // windows set them as they edit.
    bool mDependencyChanged = false, mFundingPoolsChanged = false, mGroupsChanged = false, mConstraintsChanged = false;
    bool mBudgetLimitsChanged = false, mMustsMustNotChanged = false, mCostsChanged = false, mAltNamesChanged = false;
    bool mRisksChanged = false;
    bool mOptimizingForIncreasingBudgets = false;
    bool mCallFromDoEvents = false;
    bool mExplicitSolve = false;
    bool mDontSolve = false;
    QString mOrigLimit;
    qint16 mDeltaMethod = 0;
    QVariant mNumPoints;
    bool mb3DPlot = false, mbDontLeaveSwitch = false;
    double mMaxBenefit = 0;
    QString mType;
    bool mDontLeave = false;
    double mMaxBenefitBaseCase = 0;
    float mMaxBudgetRequired = 0;
    bool mWasFeasible = false;
    bool mInSetMaxBenefitsBaseCase = false;
    bool mFindingInfeasabilities = false;
    bool mInArraysToDisplays = false;
    QString ReturnMessage;
    bool Available = false;
    QString ModelStatus;

    // ---- arrays (public: the windows and reports read and write them) ----
    std::vector<QString> AID, AltName, AltMins, AltMaxs, Partials, Benefits, Costs, Risks;
    Allocation::TextMatrix Constraints, Pools, GroupMembers;
    // Alternative i's dependency on alternative j ("D", "X", "M"), empty for none.
    Allocation::SparseTextMatrix Dependencies;
    std::vector<QString> GroupIDs, GroupNames;
    std::vector<qint16> GroupTypes;
    // Alternatives funded at the previous budget of an increasing-budgets run.
    std::vector<bool> FundedBefore;
    qint32 numPools = 0, numGroups = 0, numGroupMembers = 0;

    int numAlts() const { return mNumAlts; }
    int numAltMins() const { return Allocation::ub(AltMins); }
    int NumRisks() const { return Allocation::ub(Risks); }
    int numDependencies() const { return Dependencies.ub1(); }
    int numConstraints() const { return Constraints.ub1(); }
    QStringList ModelAltNames() const { return mModelAltNames; }
    void setModelAltNames(const QStringList &names) { mModelAltNames = names; }

    // ---- opening ----------------------------------------------------------
    // Makes the window, fills the arrays from the data grid, loads the tables
    // and shows (or only loads) the window. False when nothing was opened.
    bool DoIt();
    void GroupArraysReset();
    void DependenciesReset();
    void PoolsReset();
    void RisksReset();
    void RisksClear();

    // ---- benefits and costs from the data grid ---------------------------
    void SetupArraysFromDataGrid();
    // The arrays of an allocation of these alternatives, in this order, as the
    // data grid's rows leave them: no marks, no constraints, groups,
    // dependencies or pools. SetupArraysFromDataGrid ends with it.
    struct AlternativeRow {
        QString aid, name, benefit, cost;
    };
    void setAlternatives(const QList<AlternativeRow> &rows);
    // The names of the alternatives held, brought up to the model after it
    // changed under the open window, in the arrays and in the window's grid;
    // none while the window holds renames of its own not yet written back.
    // The benefits and costs stay those the opening took from the data grid
    // (taking them again would fill the data grid anew under its own view),
    // and alternatives that came or went stay out until the next opening.
    // True when a name shown changed.
    bool takeModelAlternatives();
    bool costsOK();
    static void ExtendGridCol(FlexGrid &flexGrid, int gridWidth, int adjustableCol);

    // ---- the window's grids ----------------------------------------------
    void ArraysToDisplays();
    void ArraysToFlxBXdisplay();
    void ArraysToConstraintsDisplay();
    void DisplaysToArrays();
    void DependencyArraysToDisplays() {}
    void MustMustNotArraysToDisplays() {}

    // ---- solver session (True reports a failure) -------------------------
    bool Initialize();
    bool AddPoint(const QString &rName, const QString &cName, double value);
    bool SolveModel();
    bool XAsolve();
    void XAInsertOrReplaceElement(const QString &RowElement, const QString &ColElement, double Coeff);
    bool XAaddBindingDummyVariable(const QString &rName, const QString &cName, double value);
    void XAdeleteVariable(const QString &varTodelete);
    double SolutionValue(const QString &varName);
    QString VarStatus(const QString &varName);
    bool SolutionFeasible() const { return ModelStatus == QLatin1String("Successful"); }
    void Terminate();
    const QStringList &BxConstraintNames() const { return mBxConstraintNames; }
    const QStringList &BxDummyVariableNames() const { return mBxDummyVariableNames; }
    const QList<Allocation::ObjOfElements> &BxDummyVariableConstraints() const { return mBxDummyVariableConstraints; }
    // The status word of the control block.
    std::int32_t statusWord() const { return mXAControlBlock.words[0]; }
    const Xa::ControlBlock &controlBlock() const { return mXAControlBlock; }
    qsizetype pendingCount() const { return mPendingCount; }

    // ---- the model --------------------------------------------------------
    void XAsetupAndSolve();
    qint16 SpecifyModelParts();
    qint16 SpecifyModel_Basic(const std::vector<QString> &AltIDs, const std::vector<QString> &Mins,
                              const std::vector<QString> &Maxs, const std::vector<QString> &partials,
                              const std::vector<QString> &benefits, const std::vector<QString> &costs,
                              const Allocation::TextMatrix &constraints, double BudgetLimit);
    qint16 SpecifyModel_Dependencies();
    qint16 SpecifyModel_FundingPools(const Allocation::TextMatrix &pools, std::vector<QString> &costs);
    qint16 SpecifyModel_Groups(const std::vector<QString> &groupIDs, const std::vector<qint16> &groupTypes,
                               const Allocation::TextMatrix &groupMembers);
    qint16 SpecifyModel_GroupsNonDecreasingWhileIncreasingBudget(const Allocation::TextMatrix &groupMembers,
                                                                 const std::vector<QString> &AltIDs,
                                                                 const std::vector<QString> &benefits, double PriorObjFcn,
                                                                 const Allocation::Pairs &PriorDVS);

    // ---- results and base case -------------------------------------------
    void RetrieveResultsAndPutInSpreadsheet();
    void setMaxBenefitBaseCase();

    // ---- the model as text (one line record per condition: E1 the section,
    // E2 the text; E3 of the first line the whole text) ---------------------
    using Lines = QList<Allocation::ObjOfElements>;
    Lines DisplayModel();
    Lines DisplayModel_Basic(const std::vector<QString> &AltIDs, const std::vector<QString> &Mins, const std::vector<QString> &Maxs,
                             const std::vector<QString> &partials, const std::vector<QString> &benefits,
                             const std::vector<QString> &costs, const Allocation::TextMatrix &constraints, double BudgetLimit);
    Lines DisplayModel_Dependencies();
    // From the groups held now: names, types and members alike.
    Lines DisplayModel_Groups();
    // Empty when no pool has a total.
    Lines DisplayModel_FundingPools(const Allocation::TextMatrix &pools);

    // ---- increasing budgets ------------------------------------------------
    // One record per budget at which the best benefit changed.
    struct IncreasingBudgetSolution {
        double budget = 0, benefit = 0, cost = 0;
        Allocation::Pairs funded;
    };
    QList<IncreasingBudgetSolution> mcIncreasingBudgetSolutions;
    QList<double> mcOrigMusts;
    void OptimizeForIncreasingBudgets();

    // ---- relevance analysis ------------------------------------------------
    // Sorts the conditions of the last specified model into those whose
    // loosening raises the benefit (cBinding, E3 how far) and the others.
    void BindingConstraints(QList<Allocation::ObjOfElements> &cBinding, QList<Allocation::ObjOfElements> &cNotBinding);
    // One test; false when its re-solve did not succeed (nothing is filed).
    bool BindingConstraintCheck(const QString &rName, const QString &cName, double dummyCoeff, double currentObjValue,
                                QList<Allocation::ObjOfElements> &cBinding, QList<Allocation::ObjOfElements> &cNotBinding);

    // ---- solution read-out -------------------------------------------------
    double SolutionObjectiveFunction();
    double SolutionTotalCost();
    Allocation::Pairs SolutionDecisionVariableValues();
    Allocation::Pairs SolutionConstraintTotals();
    Allocation::Pairs SolutionFundingPoolTotals();
    // One array per alternative of the model (element p: the draw from pool
    // p, element 0 empty); nullopt without a feasible solution.
    std::optional<QList<QList<QVariant>>> SolutionFundingPool_Alt_Values();
    Allocation::Pairs SolutionAlternative_PoolValues();
    qint16 RetrieveResults(double &ObjFcn, std::vector<double> &AltDVS, double &TotCost, std::vector<double> &ConstraintTotals,
                           Allocation::Pairs &AltFundingDVS);
    static int IndexOfAlt(const std::vector<QString> &AltIDs, const QString &AltID);

    // ---- model read-out -----------------------------------------------------
    QStringList ModelAltAIDs() const;
    QStringList ModelBenefits() const;
    QStringList ModelCosts() const;
    QStringList ModelAltMins() const;
    QStringList ModelAltMaxs() const;
    QStringList ModelFundingPoolNames() const;
    QList<double> ModelFundingPoolLimits() const;
    QStringList ModelGroupIDs() const;
    QList<qint16> ModelGroupTypes() const;
    QList<QList<QVariant>> ModelConstraints() const;
    QList<Allocation::AltDependency> ModelDependencies() const;
    QStringList ModelGroupNames() const;
    QList<QStringList> ModelGroupMembers() const;
    QList<QList<QVariant>> ModelFundingPool_Alt_Names() const;
    QList<QList<QVariant>> ModelFundingPool_Alt_lLimits() const;
    double ModelBudgetLimit() const { return mModelBudgetLimit; }
    void setModelBudgetLimit(double value);

    // ---- allocation tables --------------------------------------------------
    // Writes every changed part in one transaction; false (with the reason
    // shown) when nothing could be written.
    bool SaveDependenciesConstraintsMustsGroupsPoolsRisks();
    void LoadBudgetLimit();
    void LoadDependencies();
    void LoadMustsMustNotsPartials();
    void LoadGroups();
    void LoadConstraints();
    void LoadFundingPools();
    void LoadRisks();
    // The single steps of the save on a connection inside its transaction;
    // each clears nothing: the save entry clears the flags once all went in.
    // Costs and names edited in the window go back to the data grid and the
    // model's records (after the tables went in), by the grid's own rules.
    void SaveCosts();
    void SaveAltNames();
    void SaveMustsMustNotsPartials(db::Connection &cn);
    void saveConstraints(db::Connection &cn);
    void SaveRisks(db::Connection &cn);
    void SaveBudgetLimits(db::Connection &cn);
    void SaveDependencies(db::Connection &cn);
    void SaveFundingPools(db::Connection &cn);
    void SaveGroups(db::Connection &cn);

    // ---- for the windows and tests --------------------------------------
    // The last save's failure text (empty after a save that went in).
    QString lastSaveError() const { return mLastSaveError; }

private:
    struct ModelArrays {
        std::vector<QString> altAIDs, benefits, costs, altMins, altMaxs, partials;
        Allocation::TextMatrix constraints;
        bool hasDependencies = false;
        Allocation::SparseTextMatrix dependencies;
        bool hasPools = false;
        std::vector<QString> poolNames;
        std::vector<double> poolLimits;
        Allocation::TextMatrix altPoolNames, altPoolLimits;
        bool hasGroups = false;
        std::vector<QString> groupIDs;
        std::vector<qint16> groupTypes;
        Allocation::TextMatrix groupMembers;
    };

    qint16 XAstartSession(const QString &commandLine);
    void SetIncreasingBudgetsModelType();
    void IncreaseBudgetsAndSolve(float step);
    void StoreIncreasingBudgetSolution();
    bool handOverPending();
    void recordNames(const QString &rName, const QString &cName, double value);
    bool checked(Allocation::Box box) const;
    ModelContext *model() const;
    std::unique_ptr<db::Connection> ownConnection() const;
    QWidget *promptParent() const;
    void message(const QString &text) const;
    // Why a benefit or cost of the allocation cannot go to the solver (the
    // first such, its alternative named); empty when every one can.
    QString unusableAmount() const;
    // The row names of the conditions about to be handed over that share one
    // name without regard to case (empty when none clash).
    QString rowNameClash() const;
    // Notes a row that a condition of the model begins.
    void conditionRow(const QString &name);
    // Hands one element of the model over, its result into the status word.
    void element(const QString &rName, const QString &cName, double value);

    int mNumAlts = 0;
    QStringList mModelAltNames;
    std::optional<ModelArrays> mcModelArrays;
    double mModelBudgetLimit = 0;
    QStringList mBxConstraintNames, mBxDummyVariableNames;
    QSet<QString> mConstraintNameSet, mDummyNameSet;
    QList<Allocation::ObjOfElements> mBxDummyVariableConstraints;
    // Rows of the model being specified by their folded name, with the name
    // first given, to find two conditions sharing one row.
    QHash<QString, QString> mRowNames;
    QStringList mRowClashes;

    Xa::ControlBlock mXAControlBlock;
    static constexpr int PendingSlots = 101;
    QString mPendingRows[PendingSlots];
    QString mPendingColumns[PendingSlots];
    double mPendingValues[PendingSlots] = {};
    qsizetype mPendingCount = 0;
    bool mHandOverFailed = false;
    qint16 mXAModelStatus = 0, mXASolverStatus = 0;
    QString mLastSaveError;
    // The name each custom constraint was loaded under (by row of
    // Constraints; empty for one added since), and the stored coefficients of
    // alternatives outside this allocation by that name: a save carries them
    // over under the constraint's current name.
    std::vector<QString> mConstraintOrigins;
    QHash<QString, QList<QPair<QString, QVariant>>> mCarriedCoefficients;
};
