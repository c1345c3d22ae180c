// An organisation-chart control on a graphics view: numbered nodes, each with
// a parent number (0 for a root), a text and a picture number, drawn as boxes
// joined by links and laid out as a tidy tree (top-down or left-right) or as an
// indented outline. The chart is a picture only: it knows nothing of a model.
//
// Layout is lazy: a change marks the chart out of date and the layout runs
// once, when control returns to the event loop, when redrawing is switched on
// again, or when a caller asks for positions or a picture. While redrawing is
// off nothing is laid out or drawn, however many nodes are added.
//
// A node whose parent is not (yet) in the chart is kept but not shown; it
// appears once its parent is added. Numbers are unique: adding a number that
// is present is refused.
#pragma once
#include <QColor>
#include <QFont>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <vector>

class QFontMetricsF;
class QGraphicsItem;

namespace orgchart {
class NodeItem;
class LinksItem;
}

class OrgChart : public QGraphicsView {
    Q_OBJECT
public:
    explicit OrgChart(QWidget *parent = nullptr);
    ~OrgChart() override;

    // ---- operations ------------------------------------------------------------
    bool Clear();
    // reserved: unused (0 by convention). False when the number is taken or 0.
    bool AddNode(qint32 number, qint32 parent, const QString &text, int reserved, int picture);
    // A new node under an existing parent (0: a new root); width and height
    // are unused. False when the number is taken or the parent is missing.
    bool InsertNode(qint32 number, qint32 parent, const QString &text, int width, int height);
    // Picture n: a colour (used by colour coding) and its pictures of the
    // empty (no children), full (collapsed) and open (expanded) states.
    void DefinePicture(int number, const QColor &colour, const QPixmap &empty, const QPixmap &full, const QPixmap &open);
    bool Redraw() const { return mRedraw; }
    void setRedraw(bool on);
    bool ExpandNode(qint32 number);
    bool CollapseNode(qint32 number);
    bool ExpandAll();
    bool CollapseAll();
    // Removes the node and everything below it.
    bool DeleteNode(qint32 number);
    // The current node, -1 when none is selected.
    qint32 SelectedNode() const;
    // Every selected node in the chart's order; empty when none is selected.
    QList<qint32> SelectedNodes() const;
    // Selects one node (or, with add, adds it to the selection); false when absent.
    bool SelectNode(qint32 number, bool add = false);
    QString NodeTitle(qint32 number) const;
    // Cut takes the node and its branch out of the chart and keeps it; paste
    // hangs the kept branch below a node. False when there is nothing to do.
    bool CutBranch(qint32 number);
    bool PasteBranch(qint32 number);
    bool HasCutBranch() const { return !mCut.empty(); }
    // Opens the way to the node, selects it and scrolls it into view.
    bool Find(qint32 number);
    // Lays the chart out anew at once.
    void ReAlign();
    // 1 the visible part, 2 the entire tree.
    bool CopyToClipboard(int what);
    QImage ChartPicture(int what);

    // ---- what is in the chart ------------------------------------------------------
    int NodeCount() const { return mCount; }
    bool NodeExists(qint32 number) const { return mIndex.contains(number); }
    qint32 NodeParent(qint32 number) const;
    int NodePicture(qint32 number) const;
    bool NodeExpanded(qint32 number) const;
    // Shown: its parent chain reaches a root and every ancestor is expanded.
    bool NodeShown(qint32 number);
    QList<qint32> Children(qint32 number) const;   // in the chart's order; 0 gives the roots
    // The node's cell in scene coordinates, its shadow included; empty when not shown.
    QRectF NodeRect(qint32 number);
    QList<qint32> Nodes() const;                   // every number in the chart's order

    // ---- properties ---------------------------------------------------------------
    QFont chartFont() const { return mFont; }
    void setChartFont(const QFont &font);
    QColor BackColor() const { return mBackColor; }
    void setBackColor(const QColor &c);
    QColor NodeColor() const { return mNodeColor; }
    void setNodeColor(const QColor &c);
    QColor NodeTitleColor() const { return mTitleColor; }
    void setNodeTitleColor(const QColor &c);
    QColor NodeHighlightColor() const { return mHighlightColor; }
    void setNodeHighlightColor(const QColor &c);
    QColor LinkColor() const { return mLinkColor; }
    void setLinkColor(const QColor &c);
    int ChildDistance() const { return mChildDistance; }
    void setChildDistance(int d);
    int SiblingDistance() const { return mSiblingDistance; }
    void setSiblingDistance(int d);
    double LinkThickness() const { return mLinkThickness; }
    void setLinkThickness(double t);
    int LayoutStyle() const { return mLayoutStyle; }   // 0 top-down, 1 left-right, 2 outline
    void setLayoutStyle(int s);
    int LinkLineStyle() const { return mLinkLineStyle; }   // 0 solid .. 5 fine dot
    void setLinkLineStyle(int s);
    int NodeStyle() const { return mNodeStyle; }   // 0 text, 1 folder, 2 plus-minus, 3 custom picture
    void setNodeStyle(int s);
    int NodeCoding() const { return mNodeCoding; }   // 0 none, 1 bitmap, 2 colour, 3 both
    void setNodeCoding(int c);
    int LinkShape() const { return mLinkShape; }   // 0 right-angled, 1 straight
    void setLinkShape(int s);
    int NodeHighlightStyle() const { return mHighlightStyle; }   // 0 3D, 1 flat, 2 flat filled, 3 frame only
    void setNodeHighlightStyle(int s);
    int NodeAppearance() const { return mAppearance; }   // 0 3D, 1 flat
    void setNodeAppearance(int a);
    int NodeSizeStyle() const { return mSizeStyle; }   // 0 font, 1 picture, 2 font with picture stretch
    void setNodeSizeStyle(int s);
    int ExpandMode() const { return mExpandMode; }   // 0 double click, 1 single click, 2 picture click
    void setExpandMode(int m);
    int LinkVisible() const { return mLinkVisible; }
    void setLinkVisible(int v);
    int NodeMask() const { return mNodeMask; }
    void setNodeMask(int m);
    bool ShadowVisible() const { return mShadow; }
    void setShadowVisible(bool on);
    // 0 empty, 1 full, 2 open.
    QPixmap DefaultPicture(int state) const;
    void setDefaultPicture(int state, const QPixmap &picture);

    // The pen of the links as the properties give it.
    static Qt::PenStyle penStyleOf(int lineStyle);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class orgchart::NodeItem;
    friend class orgchart::LinksItem;

    struct Node {
        qint32 number = 0;
        qint32 parent = 0;
        QString text;
        int picture = 0;
        bool alive = true;
        bool expanded = true;
        bool shown = false;
        bool sizeKnown = false;
        QSizeF size;        // box size, shadow included
        QPointF pos;        // top-left in the scene
        int level = 0;
        orgchart::NodeItem *item = nullptr;
    };
    struct Picture {
        QColor colour;
        QPixmap states[3];
    };
    struct CutNode {
        qint32 number, parent;
        QString text;
        int picture;
        bool expanded;
    };

    int slotOf(qint32 number) const { return mIndex.value(number, -1); }
    bool addSlot(qint32 number, qint32 parent, const QString &text, int picture);
    void removeBranch(int slot, std::vector<CutNode> *keep);
    void compact();
    void structureChanged();           // positions and the set shown
    void sizesChanged();               // every box size as well
    void lookChanged();                // only repaint
    void schedule();
    void ensureLayout();
    void layout();
    void buildChildren();
    void measure(Node &n, double textWidth, double textHeight) const;
    void placeTidy(const std::vector<int> &order, bool leftRight);
    void placeOutline(const std::vector<int> &order);
    void syncItems();
    QPixmap statePicture(const Node &n, int slot) const;
    int stateOf(int slot) const;       // 0 empty, 1 full, 2 open
    void itemPressed(orgchart::NodeItem *item, Qt::KeyboardModifiers mods, bool onPicture);
    void itemDoubleClicked(orgchart::NodeItem *item);
    void toggle(int slot);
    QRectF pictureRect(const Node &n) const;   // within the box
    QRectF treeRect() const;

    std::vector<Node> mNodes;
    std::vector<std::vector<int>> mKids;       // by slot; the last entry holds the roots
    QHash<qint32, int> mIndex;
    QHash<int, Picture> mPictures;
    QPixmap mDefaultPictures[3];
    std::vector<CutNode> mCut;
    int mCount = 0;
    int mDead = 0;
    qint32 mCurrent = -1;
    bool mRedraw = true;
    bool mStructureDirty = false;
    bool mLayoutDirty = false;
    bool mScheduled = false;
    bool mKidsDirty = true;
    orgchart::LinksItem *mLinks = nullptr;

    QFont mFont;
    QColor mBackColor = Qt::white;
    QColor mNodeColor = QColor(255, 255, 225);
    QColor mTitleColor = Qt::black;
    QColor mHighlightColor = QColor(0, 120, 215);
    QColor mLinkColor = Qt::darkGray;
    int mChildDistance = 30;
    int mSiblingDistance = 10;
    double mLinkThickness = 1;
    int mLayoutStyle = 0;
    int mLinkLineStyle = 0;
    int mNodeStyle = 1;
    int mNodeCoding = 0;
    int mLinkShape = 0;
    int mHighlightStyle = 1;
    int mAppearance = 0;
    int mSizeStyle = 1;
    int mExpandMode = 2;
    int mLinkVisible = 1;
    int mNodeMask = 1;
    bool mShadow = true;
};
