// The main window's print commands: the current view into its print window,
// shown, or sent to the printer after the printer dialog.
#include "hierarchy/TreeViews.h"
#include "output/print/PrintCommands.h"

#include "common/Guards.h"
#include "common/ProcessState.h"
#include "output/print/PrintWindowHost.h"
#include "output/print/frmPrint.h"
#include "platform/printing/PageDocument.h"
#include "platform/printing/PrintDialogs.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"
#include "platform/tree/TreeControl.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QTextEdit>

PrintCommands::PrintCommands(ModelContext &model, std::unique_ptr<PrintWindowHost> host)
    : m(model), mHost(std::move(host)), w(*mHost) {}

PrintCommands::~PrintCommands() = default;

void PrintCommands::mnuFilePrintPreview_Click() {
    auto &ps = gProcess();
    FlagGuard<bool> printing(ps.gPrintingOn, true);
    ps.gPrintCaller = 1;
    const int tab = w.currentTab();
    if (!TreeViews::mtv(m) || TreeViews::mtv(m)->NodeCount() == 0) {
        Prompt::MsgBox(QStringLiteral("Please open a file before attempting to print"), Prompt::vbOKOnly, QString(), w.frmMainWidget());
        return;
    }
    w.printWindow().Print_ActiveControl();
    if (ps.gPrintAborted) {
        ps.gPrintAborted = false;
        return;
    }
    // The main window waits for the preview; a job that showed nothing leaves it as it was.
    if (w.mPrintToPrinter() || (w.mfrmPrint() && w.mfrmPrint()->isVisible())) w.setEnabled(false);
    if (w.currentTab() != tab) w.setCurrentTab(tab);
}

void PrintCommands::mnuFilePrint_Click() {
    auto &ps = gProcess();
    // While a print dialog is open its print window holds the printer being
    // set up: a second print would replace that window under it. The open
    // dialog comes to the front instead.
    if (Printing::printDialogOpen()) return Printing::raiseOpenPrintDialog();
    if (w.mfrmPrint()) {
        w.mfrmPrint()->hide();
        w.mfrmPrint()->deleteLater();
    }
    w.newPrintWindow();
    const int tab = w.currentTab();
    ps.gPrintCaller = 1;
    if (!w.mfrmPrint()->PrintSetup()) return;
    // On every way out the window is given back, enabled, on its tab.
    const auto back = qScopeGuard([&] {
        if (frmPrint *print = w.mfrmPrint()) {
            print->hide();
            print->close();
            print->deleteLater();
            w.setFrmPrint(nullptr);
        }
        w.show();
        w.setEnabled(true);
        if (w.currentTab() != tab) w.setCurrentTab(tab);
        if (tab == 0 && TreeViews::mtv(m) && TreeViews::mtv(m)->isVisible()) Guards::Quietly("mnuFilePrint_Click focus", [&] { TreeViews::mtv(m)->setFocus(); });
    });
    const bool toPrinterBefore = w.mPrintToPrinter();
    w.setPrintToPrinter(true);
    const auto toPrinter = qScopeGuard([&] { w.setPrintToPrinter(toPrinterBefore); });
    w.pCoverOn(true);
    ToolbarControl *tlbMain = w.tlbMain();
    if (!QPrinterInfo::availablePrinterNames().isEmpty() && tlbMain && tlbMain->ToolExists(QStringLiteral("ID_PicPrint")))
        tlbMain->Tools(QStringLiteral("ID_PicPrint"))
            .setToolTipText(QStringLiteral("Print (") + w.mfrmPrint()->printer()->printerName() + QStringLiteral(")"));
    mnuFilePrintPreview_Click();
    if (!w.mfrmPrint()) return;
    w.mfrmPrint()->hide();
    if (w.mfrmPrint()->vp().pageCount() >= 1) w.mfrmPrint()->printDocument();
}
