#include "allocation/windows/AllocationWindowCommon.h"

#include "allocation/AllocationOpening.h"
#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "mainwindow/Help.h"
#include "mainwindow/frmMain.h"
#include "platform/QvError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>

namespace Allocation {

bool applyLabelMode(int mode, const LabelMenu &menu, std::initializer_list<LabelColumns> grids) {
    if (mode < 0 || mode > 2) return false;
    if (menu.ids) menu.ids->setChecked(mode == 1);
    if (menu.index) menu.index->setChecked(mode == 2);
    if (menu.neither) menu.neither->setChecked(mode == 0);
    for (const LabelColumns &g : grids) {
        if (!g.grid) continue;
        if (g.aidCol < g.grid->Cols()) g.grid->setColWidth(g.aidCol, mode == 1 ? g.aidWidth : 0);
        if (g.indexCol < g.grid->Cols()) g.grid->setColWidth(g.indexCol, mode == 2 ? g.indexWidth : 0);
    }
    return true;
}

LabelMenu addLabelItems(QMenu *view) {
    LabelMenu m;
    m.ids = view->addAction(QStringLiteral("&Alternative IDs"));
    m.index = view->addAction(QStringLiteral("&Index"));
    m.neither = view->addAction(QStringLiteral("&Neither"));
    for (QAction *a : {m.ids, m.index, m.neither}) a->setCheckable(true);
    m.neither->setChecked(true);
    return m;
}

QMenu *addHelpMenu(QMenuBar *bar, QWidget *owner, int helpContext) {
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    QObject::connect(help->addAction(QStringLiteral("&Contents and Index")), &QAction::triggered, owner,
                     [helpContext] { modHTMLHelp::subShowHelpContext(helpContext); });
    QObject::connect(help->addAction(QStringLiteral("&Quick Start Guide")), &QAction::triggered, owner,
                     [] { modHTMLHelp::subShowHelpQuickStartGuide(); });
    QObject::connect(help->addAction(QStringLiteral("&Tutorials")), &QAction::triggered, owner,
                     [] { modHTMLHelp::subShowHelpTutorials(); });
    QAction *art = help->addAction(QStringLiteral("Art of &Modeling"));
    art->setVisible(false);
    art->setEnabled(false);
    QObject::connect(help->addAction(QStringLiteral("Quorvane on the &Web")), &QAction::triggered, owner,
                     [owner] { modHTMLHelp::subLaunchWebPage(owner, QString(), QString()); });
    QObject::connect(help->addAction(QStringLiteral("&About")), &QAction::triggered, owner, [] { modHTMLHelp::subShowAbout(); });
    return help;
}

void subNotAvailableHere(QWidget *owner, const QString &command) {
    Prompt::MsgBox(QStringLiteral("\"%1\" is not available in this version of Quorvane.").arg(command), Prompt::vbInformation, QString(),
                   owner);
}

// ---- editors --------------------------------------------------------------------

QString editorCaption(const frmMain *m, const QString &title) {
    QString caption = QStringLiteral("Quorvane: ") + title + QStringLiteral("     ") + (m ? m->mAppFilename : QString());
    if (m && m->mNextPersonID >= 2 && m->tlbMain && m->tlbMain->ToolExists(QStringLiteral("ID_cmbPerson")))
        caption += QStringLiteral("    ") + m->tlbMain->Tools(QStringLiteral("ID_cmbPerson")).ComboBox().Text();
    return caption;
}

void subShowEditorModeless(QDialog &editor, const frmMain *m) {
    editor.setAttribute(Qt::WA_DeleteOnClose);
    editor.setModal(false);
    if (m && m->isVisible()) editor.show();
}

frmBX &fcnOpenAllocationWindow(frmMain &m) {
    const std::shared_ptr<QVresourceAllocation> &engine = mBXCls(m);
    frmBX *w = engine ? dynamic_cast<frmBX *>(engine->mFrmBX.get()) : nullptr;
    if (!w || !w->mParentBX) throw QvError(91, QStringLiteral("No resource allocation is open."));
    return *w;
}

} // namespace Allocation
