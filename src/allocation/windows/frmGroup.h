// The groups editor of an allocation window: the alternatives on the left,
// the groups with their members on the right (flxGroups, the working copy of
// every group: ID, name with its type icon, type code, then one member per
// row). The user adds, edits and removes groups and puts alternatives into
// them by command or by dragging them over with Shift held. Every change
// marks the groups changed in the engine and, while the allocation window
// checks feasibility or solves automatically, hands them over and solves;
// closing hands the final groups back.
//
// One editor object per opening: frmGroup::create makes it, stores it in the
// allocation window's mFrmGroup and loads it from the engine's arrays.
#pragma once
#include "allocation/windows/AllocationEditorOpening.h"
#include "allocation/windows/EditorWindow.h"

#include <QPointer>
#include <QStringList>

class ModelContext;
class FlexGrid;
class QCheckBox;
class QGroupBox;
class QSplitter;
class QVresourceAllocation;
class ToolbarControl;
class frmBX;

class frmGroup : public Allocation::EditorWindow {
    Q_OBJECT
public:
    // A new editor of the window, loaded from the engine's arrays as they are
    // after the window's grids went into them. Not shown yet.
    static frmGroup *create(frmBX &owner);
    ~frmGroup() override;

    // ---- links -----------------------------------------------------------
    QPointer<frmBX> mParentBXfrm;
    QVresourceAllocation *mParentBX = nullptr;
    AllocationParent mMain;

    // ---- public operations -----------------------------------------------
    void GroupArraysToDisplays();
    void GroupDisplayToArrays();
    void AddAltToGroup(int row, const QString &AID);
    void setGroupsChangedTrue();
    void setAIDIndexColumn();

    // ---- commands ----------------------------------------------------------
    void mnuAddGroup_Click();
    void mnuEditGroup_Click();
    void mnuRemoveGroup_Click();
    void mnuRemoveAllGroups_Click();
    void mnuAddAlternativetoGroup_Click();
    void mnuRemoveAlternativeFromGroup_Click();
    void mnuPrint_Click(int index);
    void mnuViewLabelMode(qint16 mode);
    void vbtlbGroups_ToolClick(const QString &key);
    void subChangeFontSize(int direction);
    void chkHideAIDs_Click();

    // ---- grid events (public: the mouse reaches them through the grids) ----
    // A press on the alternatives list: with Shift alone held it starts a
    // drag of the selected alternatives instead of selecting.
    void flxAlts_BeforeMouseDown(int button, int shift, bool &cancel);
    // A drop at (x, y) twips in the groups grid's client area.
    void flxGroups_OLEDragDrop(int &effect, double x, double y);

    // ---- controls ------------------------------------------------------------
    FlexGrid *flxAlts = nullptr, *flxGroups = nullptr;
    ToolbarControl *vbtlbGroups = nullptr;
    QCheckBox *chkHideAIDs = nullptr, *chkHideGIDs = nullptr, *chkHideGroupTypes = nullptr;
    QWidget *bottomPanel = nullptr;
    QGroupBox *frHide = nullptr;
    QSplitter *splitter = nullptr;
    Allocation::LabelMenu mLabelMenu;

    // The drag's alternatives; mActiveGridName the grid that last had the focus.
    QStringList mcDragAIDs;
    bool mDragAIDsFilled = false;
    QString mActiveGridName;
    bool mSettingCells = false;
    int mNumAlts = 0;

protected:
    // Closing: the cut at the first blank row, the hand-off, the font size
    // and the window's link.
    void subUnload() override;

private:
    explicit frmGroup(frmBX &owner);
    void buildControls();
    void buildMenus();
    void buildToolbar();
    void Form_Load();
    void subApplyFontSize();
    void openWideEnoughForNames();
    void subFitGroupsGrid();
    void setTypeCells(int row, const QString &name, int type);
    // Shows the type dialog; false when it was cancelled.
    bool askNameAndType(QString &name, int &type, bool edit);
    QString fcnAltNameOfAID(const QString &AID) const;
    QString fcnIndexOfAID(const QString &AID) const;
    void refocus();
};

namespace Allocation {
// The automation entry: a new editor over the open allocation window, shown
// modeless while the main window shows, else only loaded. Fails with
// "No resource allocation is open." when there is none.
QWidget *QvcOpenBxGroupReturnForm(ModelContext &m);
} // namespace Allocation
