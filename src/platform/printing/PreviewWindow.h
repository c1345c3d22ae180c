// The print preview window: a PageDocument shown in a PagePreview with the
// tool bar "Print Preview" (Print; Zoom with its mode and percentage boxes;
// Go to page; First, Previous, Next, Last; Close), the File menu (Printer/Page
// setup, Print, Save as Word Doc, Close) and the Edit menu (Copy to
// Clipboard), and "Page n of m" in its status bar. Every tool and menu entry
// is an action named by its key ("ID_Next"); a click runs runTool(key).
//
// Print and page set-up work on their own (the printer dialog, then the
// pages; the page set-up dialog, then pageSetupChosen); the owner of the page
// may answer them itself, and answers the word-processor and clipboard
// commands, which are disabled until it does.
#pragma once
#include <QMainWindow>
#include <QPageLayout>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;

namespace Printing {

class PageDocument;
class PagePreview;

class PreviewWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget *parent = nullptr);
    ~PreviewWindow() override;

    // The page shown: drawn on by its owner, then shown with showDocument.
    PageDocument &document() { return *mDoc; }
    const PageDocument &document() const { return *mDoc; }
    // Shows the document from page 1 (the document is ended first).
    void showDocument();
    PagePreview *preview() const { return mPreview; }

    // The tool or menu entry of a key; nullptr for an unknown key.
    QAction *tool(const QString &key) const;
    QComboBox *zoomBox() const { return mZoomBox; }
    QComboBox *percentageBox() const { return mPercentBox; }

    // Runs the command of a tool key; an unknown key does nothing. A window
    // with tools of its own answers them and hands the others on.
    virtual void runTool(const QString &key);
    // The zoom boxes' choices, as a user makes them.
    void chooseZoomMode(int index);
    void choosePercentage(int index);
    // Asks for a page number ("Go to Page"); shows it when it exists.
    void GoToPageNumber();
    void GoToFirstPage();
    void GoToPreviousPage();
    void GoToNextPage();
    void GoToLastPage();

    // Commands answered by the page's owner. Print and page set-up have their
    // own answer when none is given; the others are disabled without one.
    void setPrintCommand(std::function<void()> command);
    void setPageSetupCommand(std::function<void()> command);
    void setSaveAsWordDocCommand(std::function<void()> command);
    void setCopyToClipboardCommand(std::function<void()> command);

    // Back to a fresh window: an empty document of the given orientation, at
    // 100 %, the zoom boxes as when first shown.
    void reset(QPageLayout::Orientation orientation = QPageLayout::Portrait);

signals:
    // The page set-up dialog was accepted with this layout (the page on show is not rebuilt).
    void pageSetupChosen(const QPageLayout &layout);
    // The window was closed; its page has been discarded.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    // A tool or menu entry of a key whose click runs runTool(key); placed by the caller.
    QAction *addTool(const QString &key, const QString &caption, const QString &tip = QString());
    QToolBar *printToolBar() const { return mBar; }
    QMenu *fileMenu() const { return mFileMenu; }

private:
    void updatePageText();
    void zoomShown(int percent);
    void defaultPageSetup();

    std::unique_ptr<PageDocument> mDoc;
    PagePreview *mPreview = nullptr;
    QComboBox *mZoomBox = nullptr;
    QComboBox *mPercentBox = nullptr;
    QLabel *mPageLabel = nullptr;
    QToolBar *mBar = nullptr;
    QMenu *mFileMenu = nullptr;
    QList<QAction *> mTools;
    std::function<void()> mPrint, mPageSetup, mWordDoc, mCopy;
    bool mSettingZoom = false;
};

} // namespace Printing
