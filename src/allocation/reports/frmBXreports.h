// The allocation reports chooser ("Allotrix Reports"): seven single reports,
// each made at once by the allocation window while the chooser stays open,
// and nine sections of one combined report that the window's Reports command
// assembles after the chooser has hidden itself with the action chosen.
//
// One chooser serves one Reports command: shown again after every output, it
// keeps the user's selection until the command ends.
#pragma once

#include <QDialog>
#include <QPointer>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QVresourceAllocation;
class frmBX;

class frmBXreports : public QDialog {
    Q_OBJECT
public:
    explicit frmBXreports(QWidget *parent = nullptr);

    // Set before the first show: the window that makes the single reports,
    // and the engine (read once, when the chooser loads).
    QPointer<frmBX> mParentBXfrm;
    QVresourceAllocation *mParentBX = nullptr;
    // Set when the chooser hides: 0 close, 1 preview/export, 2 print.
    qint16 mReportDo = 0;

    // Loads the chooser at its first show and shows it modally; returns when
    // it has hidden itself (mReportDo tells why).
    void showModal();

    // ---- the combined report's sections, in their order -------------------
    QCheckBox *ckPrintMain = nullptr, *ckPrintConstraints = nullptr, *ckPrintDependencies = nullptr,
              *ckPrintGroups = nullptr, *ckPrintFundingPools = nullptr, *ckPrintRelevantConstraints = nullptr,
              *ckPrintIncreasingBudgetsScheduleA = nullptr, *ckPrintIncreasingBudgetsScheduleB = nullptr,
              *ckPrintIncreasingBudgetsParetoCurve = nullptr;
    // Every section box, in the combined report's order.
    std::array<QCheckBox *, 9> sectionBoxes() const;
    // A section counts as chosen while its box is not cleared.
    static bool chosen(const QCheckBox *box);

    // ---- controls -----------------------------------------------------------
    std::array<QPushButton *, 7> btnRunReport{};
    std::array<QLabel *, 7> lblRptName{};
    std::array<QPushButton *, 2> cmdSelect{};        // 0 "&None", 1 "&All"
    std::array<QPushButton *, 3> cmdPreviewPrint{};  // 1 "Pre&view/Export", 2 "Prin&t"
    QPushButton *cmdPrintCancel = nullptr;

    // ---- commands -------------------------------------------------------------
    void btnRunReport_Click(int index);
    void cmdSelect_Click(int index);
    void cmdPreviewPrint_Click(int index);
    void cmdPrintCancel_Click();

    // Esc, like Close, ends the Reports command.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    bool mLoaded = false;
};
