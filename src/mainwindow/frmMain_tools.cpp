// The tools of the main window's menus and toolbars, built from the toolbar
// layout with their pictures, their first states, and the connections of the
// toolbar's and the timers' events.
#include "common/Guards.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/toolbar/ToolLayout.h"
#include "mainwindow/toolbar/ToolPictures.h"
#include "platform/toolbars/ToolbarControl.h"

#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

// ============================================================================
// ---- command dispatch and table: the tools ----
// ============================================================================

void frmMain::subCreateTools() {
    if (!tlbMain || tlbMain->ToolExists(QStringLiteral("ID_FileExit"))) return;
    FlagGuard<bool> program(mStateWasChangedByUser, false);   // the tools' first states are the program's
    tlbMain->BeginUpdate();
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    ToolLayout::addTools(*tlbMain);
    ToolPictures::subSetToolbarIcons(*tlbMain);
    ToolLayout::placeEntries(*tlbMain);

    // Before the first view-mode switch: the test menu and the context menus
    // are off the menu bar, one picture of each one-at-a-time set shows, and
    // the recent-file entries wait for the recent files.
    for (const char *key : {"ID_Debug", "ID_DataCellCopyPaste", "ID_RightClickDragDropInTV", "ID_DragDropBetweenModels",
                            "ID_DataMoveAlt", "ID_MappingRightClick", "ID_PicCalculateRed", "ID_PicCalculateYellow",
                            "ID_PicNoteYes", "ID_PicNoteYellow", "ID_PicInfoYes", "ID_PicNextCol", "ID_FileMRU_1",
                            "ID_FileMRU_2", "ID_FileMRU_3", "ID_FileMRU_4", "ID_FileMRU_5", "ID_FileMRU_6"})
        tlbMain->Tools(QString::fromLatin1(key)).setVisible(false);
    // Check marks that mirror a setting.
    tlbMain->Tools(QStringLiteral("ID_ViewLocalGlobalPriorities_%1").arg(qBound(0, mViewLocalGlobal, 4))).setState(1);
    tlbMain->Tools(QStringLiteral("ID_ViewModeIdeal")).setState(mSynIdeal != 0 ? 1 : 0);
    tlbMain->Tools(QStringLiteral("ID_ViewModeDistributive")).setState(mSynIdeal != 0 ? 0 : 1);

    if (QMenuBar *mb = tlbMain->menuBar(QString::fromLatin1(ToolLayout::kMenuBar))) setMenuBar(mb);
    if (QToolBar *tb = tlbMain->toolBar(QString::fromLatin1(ToolLayout::kStandard))) {
        tb->setIconSize(QSize(22, 22));
        tb->setMovable(false);
        addToolBar(Qt::TopToolBarArea, tb);
    }
    tlbMain->EndUpdate();

    connect(tlbMain, &ToolbarControl::ToolClick, this, [this](const QString &key) { tlbMain_ToolClick(key); });
    connect(tlbMain, &ToolbarControl::ComboDropDown, this, &frmMain::tlbMain_ComboDropDown);
    connect(tlbMain, &ToolbarControl::ComboCloseUp, this, &frmMain::tlbMain_ComboCloseUp);
    connect(tlbMain, &ToolbarControl::MouseDown, this, &frmMain::tlbMain_MouseDown);
    connect(tlbMain, &ToolbarControl::MouseUp, this, &frmMain::tlbMain_MouseUp);
    if (tmrGridFocus) connect(tmrGridFocus, &QTimer::timeout, this, &frmMain::tmrGridFocus_Timer);
    if (tmrStatusBarFromTab) connect(tmrStatusBarFromTab, &QTimer::timeout, this, &frmMain::tmrStatusBarFromTab_Timer);
    if (tmrAutoSave) connect(tmrAutoSave, &QTimer::timeout, this, &frmMain::tmrAutoSave_Timer);
    subInstallKeyPreview();
}
