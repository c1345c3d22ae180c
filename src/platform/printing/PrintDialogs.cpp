/*
 * Runs the printer and page set-up dialogs, or the functions installed in their place, and takes a
 * print job from the dialog to paper or PDF. printWithDialog fills a QPrinter from the document,
 * lets runPrintDialog change it, then reads range, file name and paper back out of that same
 * QPrinter. The installed functions and the record of the open dialog are function-local statics
 * shared by the whole program; DialogTurn takes and releases that record. PrintProgress carries
 * page counts to the progress window and a Cancel back to the job.
 */
#include "platform/printing/PrintDialogs.h"
#include "platform/printing/PageDocument.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"

#include <QDir>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>

namespace Printing {

namespace {
PrintDialogFunction &printAnswer() {
    static PrintDialogFunction f;
    return f;
}
PageSetupFunction &setupAnswer() {
    static PageSetupFunction f;
    return f;
}
// The print dialog open now, if any (a scripted answer counts as one).
struct OpenDialog {
    bool open = false;
    QPointer<QDialog> dialog;
};
OpenDialog &openDialog() {
    static OpenDialog d;
    return d;
}

// Holds the one place for a print dialog while one runs; false when another holds it.
class DialogTurn {
public:
    // Only a turn that found the place free sets the flag, and only that one clears it in the
    // destructor; a refused turn leaves the running dialog's record alone.
    DialogTurn() : mGot(!openDialog().open) {
        if (mGot) openDialog().open = true;
        else raiseOpenPrintDialog();
    }
    ~DialogTurn() {
        if (!mGot) return;
        openDialog().open = false;
        openDialog().dialog = nullptr;
    }
    DialogTurn(const DialogTurn &) = delete;
    DialogTurn &operator=(const DialogTurn &) = delete;
    bool got() const { return mGot; }
    void shows(QDialog &d) { openDialog().dialog = &d; }

private:
    bool mGot;
};
} // namespace

bool printDialogOpen() { return openDialog().open; }

void raiseOpenPrintDialog() {
    // The pointer is null while a scripted answer runs, and a QPointer turns null once its dialog
    // is destroyed, so there may be nothing to raise though the place is taken.
    if (QDialog *d = openDialog().dialog) {
        d->raise();
        d->activateWindow();
    }
}

void setPrintDialog(PrintDialogFunction answer) { printAnswer() = std::move(answer); }
void setPageSetupDialog(PageSetupFunction answer) { setupAnswer() = std::move(answer); }

bool runPrintDialog(QPrinter &printer, int pageCount, QWidget *parent) {
    // Declared before the dialog, so destroyed after it: the place stays taken until the dialog is
    // gone.
    DialogTurn turn;
    if (!turn.got()) return false;
    if (printAnswer()) return printAnswer()(printer, pageCount, parent);
    QPrintDialog dialog(&printer, parent);
    turn.shows(dialog);
    dialog.setMinMax(1, std::max(1, pageCount));
    dialog.setFromTo(1, std::max(1, pageCount));
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile |
                      QAbstractPrintDialog::PrintShowPageSize);
    return Prompt::ExecDialog(dialog, QStringLiteral("PrintPages")) == QDialog::Accepted;
}

bool runPageSetupDialog(QPageLayout &layout, QWidget *parent) {
    DialogTurn turn;
    if (!turn.got()) return false;
    if (setupAnswer()) return setupAnswer()(layout, parent);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout);
    QPageSetupDialog dialog(&printer, parent);
    turn.shows(dialog);
    if (Prompt::ExecDialog(dialog, QStringLiteral("PageSetup")) != QDialog::Accepted) return false;
    // The caller's layout is written only after an accepted dialog; a cancel returns above and
    // leaves it as it was.
    layout = printer.pageLayout();
    return true;
}

bool printWithDialog(const PageDocument &document, QWidget *parent, const QString &documentName) {
    const int count = document.pageCount();
    if (count == 0) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(document.pageLayout());
    // The document's name is the dialog's first choice of a file name: no folders in it.
    QString name = documentName;
    name.replace(QLatin1Char('/'), QLatin1Char(' ')).replace(QLatin1Char('\\'), QLatin1Char(' '));
    printer.setDocName(name.simplified());
    if (!runPrintDialog(printer, count, parent)) return false;
    int from = 1, to = count;
    if (printer.printRange() == QPrinter::PageRange) {
        // A bound of 0 counts as not set and keeps the default. With 10 pages, a choice of 8 to 20
        // prints 8 to 10; 12 to 15 becomes 12 to 10 and ends below without a print.
        if (printer.fromPage() > 0) from = printer.fromPage();
        if (printer.toPage() > 0) to = std::min(count, printer.toPage());
    }
    if (from > to) return false;
    PrintProgress progress(parent);
    // The paper the user chose in the dialog (its size and orientation); the
    // pages, laid out already, are fitted onto it.
    const QPageLayout paper = printer.pageLayout();
    if (!printer.outputFileName().isEmpty()) {
        QString why;
        if (document.writePdf(printer.outputFileName(), &why, from, to, progress.callback(), paper)) return true;
        if (progress.cancelled()) return false;
        Prompt::MsgBox(QObject::tr("The PDF file %1 could not be written: %2")
                           .arg(QDir::toNativeSeparators(printer.outputFileName()), why),
                       Prompt::vbExclamation, QString(), parent);
        return false;
    }
    if (document.print(printer, from, to, progress.callback(), paper)) return true;
    if (progress.cancelled()) return false;
    Prompt::MsgBox(QObject::tr("The printer %1 could not be started.").arg(printer.printerName()), Prompt::vbExclamation,
                   QString(), parent);
    return false;
}

PrintProgress::PrintProgress(QWidget *parent) : mParent(parent) {}
PrintProgress::~PrintProgress() = default;

PageDocument::Progress PrintProgress::callback() {
    // The function holds a bare this, so the PrintProgress must outlive the job it is passed to.
    return [this](int done, int total) { return page(done, total); };
}

bool PrintProgress::page(int done, int total) {
    // Without this, a call after a Cancel would make a second window, since the first was dropped.
    if (mCancelled) return false;
    if (!mWindow) mWindow = std::make_unique<ProgressWindow>(QString(), mParent.data(), ProgressWindow::Options{true, 1000});
    if (!mWindow->count(done, total, QObject::tr("Printing page %1 of %2...").arg(done).arg(total))) mCancelled = true;
    if (mCancelled || done >= total) mWindow.reset();
    return !mCancelled;
}

} // namespace Printing
