// The window in which allocation reports are read on screen: the pages of a
// report run (or a combined document) handed over in memory, shown page by
// page with a contents pane, a ruler, paging and zoom tools; the File, Edit
// and View menus print them, copy the page shown and export them.
//
// The viewer area (tool bar, contents pane, ruler and pages) keeps a margin
// of 60 twips inside the window on every side.
#pragma once
#include "platform/printing/PageDocument.h"
#include "platform/reports/ReportPages.h"

#include <QDialog>
#include <QList>
#include <QPageLayout>

class QAction;
class QMenu;
class QMenuBar;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace Printing { class PagePreview; }

class frmBXreportViewer : public QDialog {
    Q_OBJECT
public:
    // The tools the window adds to the viewer's own.
    enum ToolId { ToolExport = 5002, ToolRuler = 5003, ToolFirst = 5004, ToolLast = 5005 };
    // The viewer's own tools.
    enum OwnToolId { ToolPrint = 1, ToolContents, ToolCopyPage, ToolPrevious, ToolNext, ToolZoomIn, ToolZoomOut, ToolWholePage, ToolPageWidth };

    explicit frmBXreportViewer(QWidget *parent = nullptr);
    ~frmBXreportViewer() override;

    // The pages to show, replacing any shown; from the first page.
    void setPages(ReportEngine::ReportPages pages);
    ReportEngine::ReportPages &pages() { return mPages; }
    int pageCount() const { return mPages.count(); }
    // Shown modally (tag "frmBXreportViewer" for scripts) or beside the caller.
    int showModal();

    // ---- the viewer -----------------------------------------------------------
    Printing::PagePreview *preview() const { return mPreview; }
    QWidget *arv() const { return mArv; }
    QToolBar *toolbar() const { return mToolbar; }
    QTreeWidget *contentsPane() const { return mContents; }
    QWidget *ruler() const { return mRuler; }
    // The tool of an ID; nullptr for none.
    QAction *tool(int id) const;
    // The tool at a place of the tool list.
    QAction *toolAt(int position) const;
    QList<QAction *> tools() const { return mTools; }
    bool tocVisible() const { return mToc; }
    bool rulerVisible() const { return mRulerOn; }
    bool toolbarVisible() const { return mToolbarOn; }
    void setTocVisible(bool on);
    void setRulerVisible(bool on);
    void setToolbarVisible(bool on);
    // The tooltip over a point of the pages' viewport: the whole text of the
    // text placed there when it is wider than its box (shown elided or cut),
    // else empty.
    QString tipAt(const QPoint &viewportPos) const;

    // ---- commands -----------------------------------------------------------------
    void arv_ToolbarClick(QAction *tool);
    void subExportPages();
    void miFPrint_Click();
    void miFPrinterSetup_Click();
    void miECopyPage_Click();
    void mnuView_Click();
    void miVTOC_Click();
    void miVRuler_Click();
    void miVToolbar_Click();
    void mnuFileClose_Click();

    QMenuBar *menuBar() const { return mMenuBar; }
    QMenu *mnuView = nullptr;
    QAction *miFExport = nullptr, *miFPrint = nullptr, *miFPrinterSetup = nullptr, *mnuFileClose = nullptr, *miECopyPage = nullptr,
            *miVTOC = nullptr, *miVRuler = nullptr, *miVToolbar = nullptr;

    // The margin kept around the viewer area, twips.
    static constexpr int ViewerMargin = 60;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Client;
    class Ruler;
    void Form_Resize();
    void subCustomizeToolbar();
    void insertTool(int position, int id, const QString &icon, const QString &tip);
    void fillContents();

    ReportEngine::ReportPages mPages;
    Printing::PageDocument mDoc;
    QPageLayout mPrinterLayout;
    QMenuBar *mMenuBar = nullptr;
    Client *mClient = nullptr;
    QWidget *mArv = nullptr;
    QToolBar *mToolbar = nullptr;
    QSplitter *mSplitter = nullptr;
    QTreeWidget *mContents = nullptr;
    QWidget *mRuler = nullptr;
    Printing::PagePreview *mPreview = nullptr;
    QList<QAction *> mTools;
    bool mToc = false, mRulerOn = false, mToolbarOn = true;
};
