#include "allocation/windows/AllocationWindowCommon.h"

#include "mainwindow/Help.h"
#include "mainwindow/frmMain.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QAction>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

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

QString windowCaption(const QString &title, const frmMain *m) {
    QString caption = title + QStringLiteral("     ") + (m ? m->mAppFilename : QString());
    if (m && m->mNextPersonID > 1 && m->tlbMain && m->tlbMain->ToolExists(QStringLiteral("ID_cmbPerson")))
        caption += QStringLiteral("    ") + m->tlbMain->Tools(QStringLiteral("ID_cmbPerson")).ComboBox().Text();
    return caption;
}

QPushButton *addSolveToolbar(QMainWindow *window, ToolbarControl *control, std::initializer_list<ToolKey> keys) {
    const QString name = control->objectName();
    ToolBand band = control->AddToolBar(name);
    for (const ToolKey &k : keys) {
        const QString key = QString::fromLatin1(k.key);
        Tool t = control->AddTool(key, QString::fromLatin1(k.tip));
        t.setToolTipText(QString::fromLatin1(k.tip));
        if (*k.icon) t.setPicture(QIcon::fromTheme(QString::fromLatin1(k.icon)));
        band.Add(key);
    }
    QToolBar *tb = control->toolBar(name);
    if (!tb) return new QPushButton(QStringLiteral("&Solve"), window);
    window->addToolBar(Qt::TopToolBarArea, tb);
    auto *solve = new QPushButton(QStringLiteral("&Solve"), tb);
    QAction *first = tb->actions().isEmpty() ? nullptr : tb->actions().first();
    tb->insertWidget(first, solve);
    return solve;
}

void subNotAvailableHere(QWidget *owner, const QString &command) {
    Prompt::MsgBox(QStringLiteral("\"%1\" is not available in this version of Quorvane.").arg(command), Prompt::vbInformation, QString(),
                   owner);
}

} // namespace Allocation
