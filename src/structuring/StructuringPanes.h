// The structuring panes of a main window: the cluster view (an affinity
// diagram of the hierarchy: every node below the goal is a box, the goal's
// children are groups placed freely, deeper nodes nest inside their group),
// the pros/cons pane of one alternative, and the grid of all pros and cons.
//
// Boxes are plain-text labels whose place and size are kept in twips (the
// units the model stores). The panes are made over a model and their host
// (structuring/StructuringHost.h: what they ask of the window they are
// drawn on); the operations are free functions of strBas on the panes they
// draw. StructuringPanes holds the panes' own controls, their selection and
// drag state (two sessions never share it) and turns the widgets' events
// into the handlers below. Only the boxes' look (structuring/PaneState.h)
// and the trees' drag state are shared by the whole process.
//
// Drags start on the press, without a threshold, through the process-wide
// TreeDragManager, so a box can be dropped on a tree and a tree's node or a
// grid row on the panes; handlers tell sources apart by their names
// ("ObjItem", "PCitem", "PCs", "TVtrash") and their window.
#pragma once
#include "structuring/StructuringHost.h"

#include <QColor>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class ChangeFollower;
class ModelContext;
class QPushButton;
class QFrame;
class QScrollArea;
class QScrollBar;
class TreeNode;

// A box of a structuring pane (also the insertion markers): a label placed in twips.
class PaneBox : public QLabel {
    Q_OBJECT
public:
    PaneBox(QWidget *parent, const QString &name, int index);
    int index() const { return mIndex; }   // node index (cluster view) or PCid (pros/cons)

    double Left() const { return mLeft; }
    double Top() const { return mTop; }
    double Width() const { return mWidth; }
    double Height() const { return mHeight; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void Move(double left, double top);
    QString Caption() const { return text(); }
    void setCaption(const QString &caption);   // raises Change when the text differs
    QColor BackColor() const { return mBack; }
    void setBackColor(const QColor &c);
    QColor ForeColor() const { return mFore; }
    void setForeColor(const QColor &c);

signals:
    void Change();

private:
    void place();
    int mIndex = 0;
    double mLeft = 0, mTop = 0, mWidth = 1695, mHeight = 480;
    QColor mBack{220, 220, 220}, mFore{0, 0, 0};
};

class StructuringPanes : public QObject {
    Q_OBJECT
public:
    // The pictures and bars of the window that these panes draw on; the
    // window makes them with its controls and places their holders.
    struct Pictures {
        QScrollArea *vp = nullptr;                    // the cluster pane's scrolling viewport
        QWidget *ObjPic1 = nullptr;                   // the cluster view's picture, inside vp
        QWidget *picClusterPaneTopHolder = nullptr;   // the cluster view's button bar
        QWidget *PCPic1 = nullptr;                    // the pros/cons pane's picture
        QWidget *picProConPaneTopHolder = nullptr;    // the pros/cons pane's button bar
        QScrollBar *PCVscroll = nullptr;              // scrolls PCPic1
    };

    // The panes of model, drawn on the pictures of the window host stands
    // for; owned by the host's widget (or by the caller when it has none).
    StructuringPanes(ModelContext &model, std::unique_ptr<StructuringHost> host, const Pictures &pictures);
    ~StructuringPanes() override;
    ModelContext &model;
    const Pictures pictures;
    const std::unique_ptr<StructuringHost> host;   // what the panes ask of the window, made with them
    // The panes of a model, made with its window's controls; null before.
    static StructuringPanes *of(const ModelContext &model);

    // ---- controls of the panes (the window holds the pictures) ----
    QPushButton *cmdAddObjective = nullptr, *cmdOrganize = nullptr, *cmdDeleteAll = nullptr;
    QPushButton *cmdAddProCon[3] = {};       // 1 "Add &Pro", 2 "Add &Con"
    QPushButton *cmdOrganizePC = nullptr;
    QWidget *PicFrame = nullptr;             // the frame around PCPic1
    PaneBox *ImageDot = nullptr;             // where the next objective's box goes
    PaneBox *pcImageDot = nullptr;           // where the next pro or con goes
    QFrame *Shape1 = nullptr;                // the grouping rectangle
    std::vector<QPointer<QWidget>> ObjItem;  // the cluster view's boxes by node index, 0 the hidden template
    std::vector<QPointer<QWidget>> PCitem;   // the pros/cons pane's boxes by PCid, 0 the hidden template

    // ---- state of this window's panes ----
    // The selected box: 0 the cluster view's node index, n > 0 the PCid
    // selected for alternative n; 0 for none.
    int &gSelectedItem(int alt) { return mSelected[alt]; }
    int gPrevSelectedItem = 0;
    int gCurrentAltNum = 0;                        // the alternative shown in the pros/cons pane (its AID's number)
    double gGrabX = 0, gGrabY = 0, gGrabSum = 0;   // the press inside the pressed box, twips
    double gBandStartX = 0, gBandStartY = 0;       // the last press on the empty cluster picture
    int gBandButton = 0;
    bool gAutoPlaceProCon = true;                  // next pro or con goes below its column
    QString gDraggedProConText;                    // the text of the grid row being dragged

    // ---- handlers; positions in twips relative to the control ----
    void ObjItem_MouseDown(int index, int button, int shift, double x, double y);
    void ObjItem_MouseUp(int index);
    void ObjItem_DblClick(int index);
    void ObjItem_DragOver(int index, QWidget *source, double x, double y);
    void ObjItem_DragDrop(int index, QWidget *source, double x, double y);
    void ObjPic1_MouseDown(int button, double x, double y);
    void ObjPic1_MouseMove(double x, double y);
    void ObjPic1_MouseUp(double x, double y);
    void ObjPic1_DragOver(QWidget *source, double x, double y);
    void ObjPic1_DragDrop(QWidget *source, double x, double y);
    void ObjPic1_KeyDown(int keyCode);
    void PCitem_MouseDown(int index, int button, double x, double y);
    void PCitem_MouseUp(int index);
    void PCitem_DblClick(int index);
    void PCitem_DragDrop(int index, QWidget *source, double x, double y);
    void PCPic1_MouseDown(double x, double y);
    void PCPic1_DragDrop(QWidget *source, double x, double y);
    void PCPic1_KeyDown(int keyCode);
    void cmdAddObjective_Click();
    void cmdOrganize_Click();
    void cmdAddProCon_Click(int index);
    void cmdOrganizePC_Click();
    void vsElAltProConHolder_Resize();
    void PCVscroll_Change();
    void PCs_AfterUserResize();
    void PCs_MouseDown(int button, double x, double y);
    void PCs_DragDrop(QWidget *source);

    // A new box of the cluster view (index i) or of the pros/cons pane (PCid), hidden.
    PaneBox *newObjItem(int i);
    PaneBox *newPCitem(int id);
    PaneBox *objItem(int i) const;
    PaneBox *pcItem(int id) const;
    // The model was reset: no selection, no grab, the markers at (0, 0).
    void reset();

    // ---- following the model's changes ----
    // Each pane draws again, once after the command that made them, the
    // changes of what it shows that another editor made: the cluster view
    // the hierarchy's shape and names (drawn anew when it is on show, else
    // when it is next shown), the pros/cons pane the notes of the alternative
    // it shows and the alternatives, the grid of all pros and cons every
    // alternative's notes and the alternatives (filled again when on show,
    // else when next shown). A pane's own handlers edit under its follower's
    // name (the follower is the editor) and draw what they did themselves.
    std::unique_ptr<ChangeFollower> clusterFollower, proConFollower, allProConsFollower;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followTheModel();
    void dragOver(QWidget *target, QWidget *source, const QPoint &pos);
    void dropped(QWidget *target, QWidget *source, const QPoint &pos);
    bool ownControl(QWidget *w) const;
    std::map<int, int> mSelected;
};

// Print snapshots of the panes, recorded while a print job or preview is
// built and read by the printouts; one set for the process.
struct ClusterPrintLayout {
    qint32 Top = 0, Left = 0, Width = 0, Height = 0;
    QString Caption;
    float BackColor = 0;
};
struct ClusterPrintFont {
    qint32 Top = 0, Left = 0, Width = 0, Height = 0;
    QString FontName;
    float FontSize = 0;
    bool FontBold = false, FontItalic = false;
};

namespace strBas {

// Snapshot tables from index 1 (entry 0 unused), grown to the highest index recorded.
std::vector<ClusterPrintLayout> &gClusterPrintLayout();
std::vector<ClusterPrintFont> &gClusterPrintFonts();
std::vector<ClusterPrintLayout> &gProConPrintLayout();

// ---- cluster view ----
void subDrawClusterView(StructuringPanes &p, bool organize);
void subOrganizeClusterView(StructuringPanes &p, bool automatic, bool reuseLast);
void subSaveItemPositions(StructuringPanes &p, int kind, int index);
void subFitPaneToItems(StructuringPanes &p, int kind, double bottom);
void subRefreshClusterItem(StructuringPanes &p, int index);
void subLayoutGroup(StructuringPanes &p, int index);
void subShowItemCaption(StructuringPanes &p, int kind, int index);
void subFitItemToText(StructuringPanes &p, int kind, int index);
int subFindTopItem(StructuringPanes &p, int index);
// Selects the box of the tree's current node as the command that shows the pane does.
void subSelectCurrentNodeBox(StructuringPanes &p);

// ---- adding, editing, deleting ----
void subAddObjective(StructuringPanes &p, const TreeNode &parent, int dragKind, int sourceIndex, bool useGivenText);
TreeNode subAddChild(StructuringPanes &p, const TreeNode &parent, const QString &name);
void subEditItemText(StructuringPanes &p, int kind);
void subDeleteSelectedItem(StructuringPanes &p, int pane);

// ---- drops ----
int subFindAncestorItem(StructuringPanes &p, int n, int c);   // c when c is a proper ancestor of n below the goal, else 0
void subCopyPlexInClusterView(StructuringPanes &p, const TreeNode &target);
void subProConToClusterObjective(StructuringPanes &p, int target);

// ---- pros and cons ----
void subAddProCon(StructuringPanes &p, int type);
void subDrawProConPane(StructuringPanes &p, int altNum);
void subPlaceProConMarker(StructuringPanes &p, int altNum, int type);
void subFillAllProsCons(StructuringPanes &p);
void subBeginGridDrag(StructuringPanes &p);
void subProConToTreeObjective(StructuringPanes &p);

} // namespace strBas
