/*
 * Gives the editor dialogs their common closing path, toolbar and two-grid font handling. The
 * close box, Esc and done all lead to Form_Unload, whose flag lets the derived editor's subUnload
 * run a single time. The grid helpers keep no state of their own: they work on the lead and other
 * grid they are handed, and the font size travels as an argument or a result.
 */
#include "allocation/windows/EditorWindow.h"

#include "common/FontSizing.h"
#include "platform/EscapeClose.h"
#include "platform/grid/FlexGrid.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QToolBar>
#include <QVBoxLayout>

namespace Allocation {

EditorWindow::EditorWindow(frmBX &owner) : QDialog(&owner) {
    EscapeClose::install(this, [this] { close(); });
}

void EditorWindow::Form_Unload() {
    if (mUnloaded) return;
    // Set first, because a close event reaches this method directly and, for a visible dialog,
    // again through reject and done.
    mUnloaded = true;
    subUnload();
}

ToolbarControl *EditorWindow::addToolbar(const QString &name, std::initializer_list<ToolKey> keys,
                                             const std::function<void(const QString &)> &handler) {
    auto *toolbar = new ToolbarControl(this);
    toolbar->setObjectName(name);
    ToolBand band = toolbar->AddToolBar(name);
    for (const ToolKey &k : keys) {
        const QString key = QString::fromLatin1(k.key);
        Tool t = toolbar->AddTool(key, QString());
        t.setToolTipText(QString::fromLatin1(k.tip));
        t.setPicture(QIcon::fromTheme(QString::fromLatin1(k.icon)));
        band.Add(key);
    }
    // The toolbar goes to the top only if the editor already has a QVBoxLayout, so build the
    // layout before calling addToolbar.
    if (QToolBar *tb = toolbar->toolBar(name))
        if (auto *l = qobject_cast<QVBoxLayout *>(layout())) l->insertWidget(0, tb);
    connect(toolbar, &ToolbarControl::ToolClick, this, handler);
    return toolbar;
}

void EditorWindow::subApplyGridFont(float size, FlexGrid &lead, FlexGrid &other) {
    // A size of 0 or less keeps the grids' present fonts. An empty grid is skipped, as its last
    // row or column would be -1.
    if (size > 0)
        for (FlexGrid *g : {&lead, &other})
            if (g->Rows() > 0 && g->Cols() > 0) {
                g->setCell(flexcpFontSize, 0, 0, g->Rows() - 1, g->Cols() - 1, double(size));
                g->setCell(flexcpFontName, 0, 0, g->Rows() - 1, g->Cols() - 1, QStringLiteral("Tahoma"));
            }
    for (FlexGrid *g : {&lead, &other}) modChangeFont::subAutoSizeGrid(g, 0, g->Cols() - 1, false);
}

float EditorWindow::fcnStepGridFont(int direction, FlexGrid &lead, FlexGrid &other) {
    modChangeFont::subChangeGridFontSize(direction, {&lead, &other});
    modChangeFont::subAutoSizeGrid(&lead, 0, lead.Cols() - 1, false);
    modChangeFont::subAutoSizeGrid(&other, 0, other.Cols() - 1, true);
    // An empty lead grid answers 0, which subApplyGridFont takes as no font to apply.
    return lead.Rows() > 0 && lead.Cols() > 0 ? float(lead.Cell(flexcpFontSize, 0, 0).toDouble()) : 0.0f;
}

void EditorWindow::subCopyRowHeights(const FlexGrid &from, FlexGrid &to) {
    // Stops at the shorter grid, so surplus rows in either one are left alone.
    for (int r = 0; r < std::min(from.Rows(), to.Rows()); ++r) to.setRowHeight(r, from.RowHeight(r));
}

void EditorWindow::done(int result) {
    Form_Unload();
    QDialog::done(result);
}

void EditorWindow::closeEvent(QCloseEvent *event) {
    Form_Unload();
    QDialog::closeEvent(event);
    // Closing an editor is never refused.
    event->accept();
}


} // namespace Allocation
