// The main window's members of the output area: the print commands (the
// current view into its print window, shown, or sent to the printer after the
// printer dialog), the totals of every active participant that the
// by-participant spreadsheets are built on, and the notes of all active
// participants in one word-processor document. The work of the last two lives
// in their own folders (excel/ByParticipant.h, word/ParticipantsNotes.h).
#include "mainwindow/frmMain.h"
#include "output/print/frmPrint.h"

#include "automation/ObjectModel.h"
#include "common/Guards.h"
#include "common/ProcessState.h"
#include "mainwindow/TabSupport.h"
#include "output/excel/ByParticipant.h"
#include "output/word/ParticipantsNotes.h"
#include "platform/printing/PageDocument.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

// A print window of the main window: no parent of its own, so that the
// disabled main window does not disable it too; it goes with the main window.
frmPrint *newPrintWindow(frmMain &m) {
    auto *w = new frmPrint(nullptr);
    w->mParentFrmMain = &m;
    QObject::connect(&m, &QObject::destroyed, w, &QObject::deleteLater);
    return w;
}

} // namespace

frmPrint &frmPrint::forMain(frmMain &m) {
    if (!m.mfrmPrint) m.mfrmPrint = newPrintWindow(m);
    return *m.mfrmPrint;
}

void frmMain::mnuFilePrintPreview_Click() {
    auto &ps = gProcess();
    FlagGuard<bool> printing(ps.gPrintingOn, true);
    ps.gPrintCaller = 1;
    const int tab = Tabs::currentTab(*this);
    if (!mtv || mtv->NodeCount() == 0) {
        Prompt::MsgBox(QStringLiteral("Please open a file before attempting to print"), Prompt::vbOKOnly, QString(), this);
        return;
    }
    frmPrint::forMain(*this).Print_ActiveControl();
    if (ps.gPrintAborted) {
        ps.gPrintAborted = false;
        return;
    }
    // The main window waits for the preview; a job that showed nothing leaves it as it was.
    if (mPrintToPrinter || (mfrmPrint && mfrmPrint->isVisible())) setEnabled(false);
    if (Tabs::currentTab(*this) != tab) Tabs::setCurrentTab(*this, tab);
}

void frmMain::mnuFilePrint_Click() {
    auto &ps = gProcess();
    if (mfrmPrint) {
        mfrmPrint->hide();
        mfrmPrint->deleteLater();
    }
    mfrmPrint = newPrintWindow(*this);
    const int tab = Tabs::currentTab(*this);
    ps.gPrintCaller = 1;
    if (!mfrmPrint->PrintSetup()) return;
    // On every way out the window is given back, enabled, on its tab.
    const auto back = qScopeGuard([&] {
        if (mfrmPrint) {
            mfrmPrint->hide();
            mfrmPrint->close();
            mfrmPrint->deleteLater();
            mfrmPrint = nullptr;
        }
        show();
        setEnabled(true);
        if (Tabs::currentTab(*this) != tab) Tabs::setCurrentTab(*this, tab);
        if (tab == 0 && mtv && mtv->isVisible()) Guards::Quietly("mnuFilePrint_Click focus", [&] { mtv->setFocus(); });
    });
    FlagGuard<bool> toPrinter(mPrintToPrinter, true);
    pCoverOn(true);
    if (!QPrinterInfo::availablePrinterNames().isEmpty() && tlbMain && tlbMain->ToolExists(QStringLiteral("ID_PicPrint")))
        tlbMain->Tools(QStringLiteral("ID_PicPrint"))
            .setToolTipText(QStringLiteral("Print (") + mfrmPrint->printer()->printerName() + QStringLiteral(")"));
    mnuFilePrintPreview_Click();
    if (!mfrmPrint) return;
    mfrmPrint->hide();
    if (mfrmPrint->vp().pageCount() >= 1) mfrmPrint->printDocument();
}

void frmMain::QvcModelDgAltTotalsByInstance(cParticipantsTotals &cModelParticipantsTotals) {
    ExcelByParticipant::QvcModelDgAltTotalsByInstance(*this, cModelParticipantsTotals);
}

void frmMain::subOpenParticipantsNoteswithWord() { ParticipantsNotes::subOpenParticipantsNoteswithWord(*this); }
