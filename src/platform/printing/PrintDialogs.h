// The printer dialog and the page set-up dialog of the platform, behind one
// indirection: the program shows the real dialogs (through Prompt::ExecDialog,
// tags "PrintPages" and "PageSetup"), a test installs functions that answer
// for the user, so no test ever opens a dialog.
#pragma once
#include "platform/printing/PageDocument.h"

#include <QPageLayout>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class ProgressWindow;
class QPrinter;
class QWidget;

namespace Printing {

// Sets up the printer as the user chose (printer, page range, copies, print to
// file); false for a cancelled dialog.
using PrintDialogFunction = std::function<bool(QPrinter &printer, int pageCount, QWidget *parent)>;
// Changes the layout as the user chose; false for a cancelled dialog.
using PageSetupFunction = std::function<bool(QPageLayout &layout, QWidget *parent)>;

// Installs who answers; an empty function restores the platform's dialog.
void setPrintDialog(PrintDialogFunction answer);
void setPageSetupDialog(PageSetupFunction answer);

// One print dialog at a time (printer or page set-up): asked while one is
// open, they bring that one to the front and answer false.
bool runPrintDialog(QPrinter &printer, int pageCount, QWidget *parent = nullptr);
bool runPageSetupDialog(QPageLayout &layout, QWidget *parent = nullptr);
// A printer or page set-up dialog is open: a print command started now
// would take the printer it is setting up from under it. The second brings
// it to the front.
bool printDialogOpen();
void raiseOpenPrintDialog();

// The printer dialog, then the chosen pages (all when no range was chosen) to
// the printer, or to a PDF file when the user chose printing to a file; the
// file is complete or not written. False when the dialog was cancelled or the
// pages did not go out; a printer that cannot start, or a file that cannot
// be written, is told to the user.
bool printWithDialog(const PageDocument &document, QWidget *parent = nullptr, const QString &documentName = QString());

// The pages of a print job counted in the program's progress window, with a
// Cancel; the window comes up only when the job runs over a second, so a job
// of a few pages never shows it.
// Pass callback() to PageDocument::print or writePdf; after a Cancel the job
// stops at the next page and cancelled() tells the caller not to report it
// as a failure.
class PrintProgress {
public:
    explicit PrintProgress(QWidget *parent = nullptr);
    ~PrintProgress();
    PrintProgress(const PrintProgress &) = delete;
    PrintProgress &operator=(const PrintProgress &) = delete;
    PageDocument::Progress callback();
    bool cancelled() const { return mCancelled; }

private:
    bool page(int done, int total);
    QPointer<QWidget> mParent;
    std::unique_ptr<ProgressWindow> mWindow;
    bool mCancelled = false;
};

} // namespace Printing
