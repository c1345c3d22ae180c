// "KeypadTemplates": one landscape page with two templates for the
// participants' keypads, the pairwise verbal and numerical keys and the
// graphical keys, previewed at once and printed on the current printer.
#pragma once
#include <QDialog>
#include <QImage>
#include <memory>

class QPushButton;
class QPrinter;
namespace Printing { class PageDocument; class PagePreview; }

class frmKeypadTemplates : public QDialog {
    Q_OBJECT
public:
    explicit frmKeypadTemplates(QWidget *parent = nullptr);
    ~frmKeypadTemplates() override;

    // Draws the page into doc: false, with nothing drawn, when it cannot start.
    static bool drawTemplates(Printing::PageDocument &doc, const QImage &left, const QImage &right);
    // Draws the page for the preview (mPreview) or sends it to the printer.
    void printKeypadTemplates();
    void setDefaultStyle();
    void cmdPrint_Click();

    bool mPreview = true;
    // The printer the page goes to (the default printer unless a test sets one).
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<Printing::PageDocument> vsP;
    Printing::PagePreview *preview = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
    QImage imageLeft, ImageRight;
    bool lastPrintOk = false;
};
