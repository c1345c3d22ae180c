#include "allocation/reports/frmBXreports.h"
#include "platform/EventPump.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmBXreports::frmBXreports(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBXreports"));
    setWindowTitle(QStringLiteral("Allotrix Reports"));
    // A fixed dialog: no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    resize(Twips::toPixelsX(9975), Twips::toPixelsY(4680));

    auto *top = new QHBoxLayout(this);

    // ---- the combined report (left) ----------------------------------------------
    auto *combined = new QGroupBox(QStringLiteral("Combined Report"), this);
    combined->setMinimumSize(Twips::toPixelsX(4695), Twips::toPixelsY(4410));
    auto *cl = new QVBoxLayout(combined);
    auto box = [&](QCheckBox *&b, const char *name, const char *caption) {
        b = new QCheckBox(QString::fromLatin1(caption), combined);
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(true);
        cl->addWidget(b);
    };
    box(ckPrintMain, "ckPrintMain", "&Main Allotrix");
    box(ckPrintConstraints, "ckPrintConstraints", "&Custom Constraints");
    box(ckPrintDependencies, "ckPrintDependencies", "&Dependencies");
    box(ckPrintGroups, "ckPrintGroups", "&Groups");
    box(ckPrintFundingPools, "ckPrintFundingPools", "&Funding Pools");
    box(ckPrintRelevantConstraints, "ckPrintRelevantConstraints", "&Relevant Constraints");
    box(ckPrintIncreasingBudgetsScheduleA, "ckPrintIncreasingBudgetsScheduleA", "Increasing Budgets Schedul&eA");
    box(ckPrintIncreasingBudgetsScheduleB, "ckPrintIncreasingBudgetsScheduleB", "Increasing Budgets Schedule&B");
    box(ckPrintIncreasingBudgetsParetoCurve, "ckPrintIncreasingBudgetsParetoCurve", "Increasing Budgets &Pareto Curve");

    auto *selection = new QGroupBox(QStringLiteral("Selection"), combined);
    auto *sl = new QHBoxLayout(selection);
    cmdSelect[0] = new QPushButton(QStringLiteral("&None"), selection);
    cmdSelect[1] = new QPushButton(QStringLiteral("&All"), selection);
    for (int i = 0; i < 2; ++i) {
        // Return must never clear or fill the user's choice of sections.
        cmdSelect[i]->setAutoDefault(false);
        sl->addWidget(cmdSelect[i]);
        connect(cmdSelect[i], &QPushButton::clicked, this, [this, i] { cmdSelect_Click(i); });
    }
    cl->addWidget(selection);

    auto *actions = new QHBoxLayout;
    cmdPreviewPrint[1] = new QPushButton(QStringLiteral("Pre&view/Export"), combined);
    cmdPreviewPrint[2] = new QPushButton(QStringLiteral("Prin&t"), combined);
    cmdPrintCancel = new QPushButton(QStringLiteral("C&lose"), combined);
    for (int i = 1; i <= 2; ++i) {
        cmdPreviewPrint[i]->setAutoDefault(false);
        actions->addWidget(cmdPreviewPrint[i]);
        connect(cmdPreviewPrint[i], &QPushButton::clicked, this, [this, i] { cmdPreviewPrint_Click(i); });
    }
    // Return previews the chosen sections, the dialog's main action.
    cmdPreviewPrint[1]->setDefault(true);
    cmdPrintCancel->setAutoDefault(false);
    actions->addWidget(cmdPrintCancel);
    connect(cmdPrintCancel, &QPushButton::clicked, this, [this] { cmdPrintCancel_Click(); });
    cl->addLayout(actions);
    top->addWidget(combined);

    // ---- the single reports (right) ------------------------------------------------
    // Relevant Constraints (6) stands above Increasing Budgets (5): the
    // index, not the place, names the report.
    auto *single = new QGroupBox(QStringLiteral("Single Reports"), this);
    single->setMinimumSize(Twips::toPixelsX(4815), Twips::toPixelsY(4410));
    auto *gl = new QGridLayout(single);
    static const char *const names[7] = {"Main Allotrix", "Custom Constraints", "Dependencies", "Groups",
                                         "Funding Pools", "Increasing Budgets", "Relevant Constraints"};
    static const int order[7] = {0, 1, 2, 3, 4, 6, 5};
    for (int row = 0; row < 7; ++row) {
        const int i = order[row];
        btnRunReport[i] = new QPushButton(QStringLiteral(">"), single);
        btnRunReport[i]->setAutoDefault(false);
        btnRunReport[i]->setFixedWidth(Twips::toPixelsX(400));
        lblRptName[i] = new QLabel(QString::fromLatin1(names[i]), single);
        gl->addWidget(btnRunReport[i], row, 0);
        gl->addWidget(lblRptName[i], row, 1);
        connect(btnRunReport[i], &QPushButton::clicked, this, [this, i] { btnRunReport_Click(i); });
    }
    gl->setRowStretch(7, 1);
    top->addWidget(single);
}

std::array<QCheckBox *, 9> frmBXreports::sectionBoxes() const {
    return {ckPrintMain,         ckPrintConstraints,         ckPrintDependencies,
            ckPrintGroups,       ckPrintFundingPools,        ckPrintRelevantConstraints,
            ckPrintIncreasingBudgetsScheduleA, ckPrintIncreasingBudgetsScheduleB, ckPrintIncreasingBudgetsParetoCurve};
}

bool frmBXreports::chosen(const QCheckBox *box) { return box && box->checkState() != Qt::Unchecked; }

void frmBXreports::Form_Load() {
    mLoaded = true;
    ckPrintConstraints->setEnabled(mParentBX && mParentBX->numConstraints() > 0);
}

void frmBXreports::showModal() {
    if (!mLoaded) Form_Load();
    Prompt::ExecDialog(*this, QStringLiteral("frmBXreports"));
}

void frmBXreports::btnRunReport_Click(int index) {
    if (mParentBXfrm) mParentBXfrm->DoReport(index);
}

void frmBXreports::cmdSelect_Click(int index) {
    // The disabled constraints box too: the Reports command leaves that
    // section out by itself when there is no constraint.
    for (QCheckBox *b : sectionBoxes()) b->setChecked(index == 1);
}

void frmBXreports::cmdPreviewPrint_Click(int index) {
    mReportDo = qint16(index);
    done(QDialog::Accepted);
    // The screen repaints before the long build of the report begins.
    EventPump::run();
}

void frmBXreports::cmdPrintCancel_Click() {
    mReportDo = 0;
    done(QDialog::Rejected);
}

void frmBXreports::reject() {
    mReportDo = 0;
    QDialog::reject();
}

void frmBXreports::closeEvent(QCloseEvent *event) {
    mReportDo = 0;
    QDialog::closeEvent(event);
}
