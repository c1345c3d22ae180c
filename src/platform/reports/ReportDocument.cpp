/*
 * Replays the recorded picture of each laid page into a PageDocument and shows such a document in
 * a modal dialog. One showPreview overload only builds the document and hands it to the other,
 * which moves it into the preview window and blocks until the dialog ends.
 */
#include "platform/reports/ReportDocument.h"

#include "platform/printing/PreviewWindow.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"
#include "platform/twips.h"

#include <QDialog>
#include <QPageSize>
#include <QVBoxLayout>

namespace ReportEngine {

Printing::PageDocument pageDocument(const ReportPages &pages) {
    // An empty collection has no first page to ask for its size, so Letter stands in.
    const QSizeF paper = pages.isEmpty() ? QSizeF(12240, 15840) : pages.pages.first().size;
    const QPageLayout layout(QPageSize(paper / Printing::PageDocument::PerPoint, QPageSize::Point), QPageLayout::Portrait,
                             QMarginsF(), QPageLayout::Point);
    Printing::PageDocument doc(layout);
    for (int i = 0; i < pages.count(); ++i) {
        // Each page is drawn again into the document: seconds for thousands.
        ProgressWindow::tick();
        // Three pages give one startDoc and two newPage calls.
        if (i == 0) doc.startDoc();
        else doc.newPage();
        doc.picture(pages.pages[i].picture, QPointF(0, 0));
    }
    doc.endDoc();
    return doc;
}

void showPreview(const ReportPages &pages, const QString &caption, int widthTwips, QWidget *owner) {
    showPreview(pageDocument(pages), caption, widthTwips, owner);
}

void showPreview(Printing::PageDocument document, const QString &caption, int widthTwips, QWidget *owner) {
    QDialog dialog(owner);
    dialog.setWindowTitle(caption);
    auto *box = new QVBoxLayout(&dialog);
    box->setContentsMargins(0, 0, 0, 0);
    auto *window = new Printing::PreviewWindow(&dialog);
    // Without the plain widget flag the window would open on its own instead of filling the
    // dialog's layout.
    window->setWindowFlags(Qt::Widget);
    box->addWidget(window);
    window->document() = std::move(document);
    window->showDocument();
    QObject::connect(window, &Printing::PreviewWindow::closed, &dialog, &QDialog::accept);
    dialog.resize(widthTwips > 0 ? Twips::toPixelsX(widthTwips) : 800, 700);
    Prompt::ExecDialog(dialog, QStringLiteral("ReportPreview"));
}

} // namespace ReportEngine
