// The model's hierarchy and trash can shown in the window's tree views: the
// trees named here (mtv for the hierarchy, mtvTrash for the trash can; the
// window names the same through its own mtv and mtvTrash) show the model's
// trees as the load hands them and redraw the plex a model operation
// reshaped, as the model's change signal tells it (ModelChanges::changed, a
// Nodes change naming the tree and the plex); a change of the hierarchy also
// marks the copy beside the data grid (TV2) to be made again when its tab is
// next entered (mTVchanged). What the user edited on a tree itself
// goes into the model's tree whenever the tree's revision moved (caption and
// tag edits, and nodes added or removed, node by node).
#pragma once
#include "model/HierarchyViews.h"
#include "platform/tree/TreeControl.h"

#include <QObject>
#include <QString>
#include <memory>

class ModelContext;
struct ModelChange;

class TreeViews : public HierarchyViews {
public:
    explicit TreeViews(ModelContext &m);
    // Gives the model a TreeViews of its own, with no trees yet, unless it
    // has one: the trees it names stay.
    static void install(ModelContext &m);
    // The model's TreeViews, given it first when it has none.
    static TreeViews &of(ModelContext &m);
    // The trees that show the model's hierarchy (normally the window's TV1;
    // the computations walk whichever mtv names) and its trash can's, when
    // there is one; null while no tree shows that part.
    static TreeControl *&mtv(ModelContext &m) { return of(m).mTv; }
    static TreeControl *&mtvTrash(ModelContext &m) { return of(m).mTvTrash; }
    // The same read of a model that may have no TreeViews: null then.
    static TreeControl *mtv(const ModelContext &m);
    static TreeControl *mtvTrash(const ModelContext &m);

    bool takeShownHierarchy(HierarchyTree &hierarchy) override;
    bool takeShownTrash(HierarchyTree &trash) override;
    bool showHierarchy(const HierarchyTree &tree) override;
    bool showTrash(const HierarchyTree &trash) override;
    void clearShown() override;
    bool addNode(const QString &parentKey, const QString &key, const QString &text) override;
    void selectFirst() override;
    QString selectedNodeKey() override;
    void setHierarchyVisible(bool visible) override;

    // The model's tree of a part, and the tree that shows it at the revision
    // and record mark where the two last held the same.
    struct Copy {
        HierarchyTree *tree = nullptr;
        const void *source = nullptr;
        quint64 revision = 0;
        TreeControl::ContentMark mark;
    };

private:
    // A Nodes change that names one of the model's trees: the tree that
    // shows it redraws the plex the change names.
    void modelChanged(const ModelChange &change);

    ModelContext &m;
    TreeControl *mTv = nullptr;
    TreeControl *mTvTrash = nullptr;
    Copy mHierarchy;
    Copy mTrash;
    // Hears the model's change signal while the views live.
    std::unique_ptr<QObject> mListener;
};
