// The records of a plex of nodes as the automation hands it from one
// session's model to another's: the nodes with their definitions, states and
// notes, and the information documents. They are declared here, below the
// automation (automation/ObjectModel.h, which holds the rest of the host's
// records) and the hierarchy area, so that the model's insert of a plex
// (insertPlexCopy, model/ModelHierarchy.cpp) reads them.
#pragma once
#include "model/records.h"
#include "platform/RecordCollection.h"

#include <QDateTime>
#include <QString>

// ---- documents and notes --------------------------------------------------

// One information document (a row of the model's table Documents).
struct QVInfoDocument {
    QString NodeID;
    QString RichText;
    QString Text;                // the plain text of RichText
    QDateTime Modified;          // null when the row has no valid stamp
};

struct QVnote4Node {
    QString NID;
    QString RichText;
    QString Text;
};

// ---- hierarchy ------------------------------------------------------------

// One node with its definition and the current participant's state of it.
struct QVnode {
    QString NID;
    QString NodeName;
    QString ParentNID;           // empty for the goal
    qint16 numChildren = 0;
    bool StructuralAdjust = false;
    bool ProtectedJudgment = false;   // ProtectedJudgments of NodeDefs
    bool EnforceMode = false;
    QVInfoDocument Infodoc;
    QVnote4Node Note;
    bool Dormant = false;
    double Lpriority = 0.0;
    double gPriority = 0.0;
    bool Assessed = false;
    double EigenValue = 0.0;
    qint16 NumMissingJudgments = 0;
    QString JudgmentMode;
    QString JudgmentType;
    QString JudgmentQMode;
    int PID = 0;
};

// The hierarchy's nodes, keyed by NID. Add(NID, NodeName, ParentNID,
// numChildren, StructuralAdjust, ProtectedJudgment, EnforceMode, Infodoc,
// Note, Dormant, Lpriority, gPriority, Assessed, EigenValue,
// NumMissingJudgments, JudgmentMode, JudgmentType, JudgmentQMode, PID[, key]).
class cNodes : public HostCollection<QVnode, false, &QVnode::NID, &QVnode::NodeName, &QVnode::ParentNID,
                                     &QVnode::numChildren, &QVnode::StructuralAdjust, &QVnode::ProtectedJudgment,
                                     &QVnode::EnforceMode, &QVnode::Infodoc, &QVnode::Note, &QVnode::Dormant,
                                     &QVnode::Lpriority, &QVnode::gPriority, &QVnode::Assessed,
                                     &QVnode::EigenValue, &QVnode::NumMissingJudgments, &QVnode::JudgmentMode,
                                     &QVnode::JudgmentType, &QVnode::JudgmentQMode, &QVnode::PID> {
    using HostCollection::HostCollection; };

// Information documents keyed by the element's key (NID or AID).
// Add(NodeID, RichText, Text, Modified[, key]).
class cInfoDocuments : public HostCollection<QVInfoDocument, false, &QVInfoDocument::NodeID,
                                             &QVInfoDocument::RichText, &QVInfoDocument::Text,
                                             &QVInfoDocument::Modified> {
    using HostCollection::HostCollection; };

// ---- the insert of a plex -------------------------------------------------

class ModelContext;
namespace Engine { struct ShownComparison; }

// What insertPlexCopy did.
struct PlexCopy {
    KeyedCollection<QString> ids;        // the new NID by the source's NID, in the plex's order
    QString lastAdded;                   // the last node added, empty when none was
    QString failedName;                  // the node that could not be added, else empty
    QString failure;                     // what failed then
    bool clusterGrew = false;            // a node joined a cluster of two or more
    float parentEigenValueBeforeAdd = 0;   // the last node's parent's, before its reset
};

// A plex from another session's model (its top first, every other node
// after its parent) added to the hierarchy as the facilitator's copy: every
// node a new node (the next free node numbers), named without its priority
// groups, with its attributes and note (its local priority too when
// keepPriorities); then the participant 0 judgments among nodes of the plex
// under the new NIDs (a pair the new order flips takes the reciprocal). The
// top goes in as the index-th child of parentKey (-1 for after the last);
// with asGoal the goal N1 stands for it instead (named, set and judged as the
// top; its children are the caller's to take away first). Each node joins
// its cluster as a node added by hand does: the parent's state reset, the
// cluster's local priorities set, the other participants' rows written to
// the model file; a node whose rows cannot be written (in a cluster of two
// or more) is taken back and the insert ends before it (failedName, failure).
// One Nodes change on the hierarchy for the plex. Refused (QvError, nothing
// changed) for an empty plex, an absent parent or goal, a node whose parent
// is not before it in the plex, or no free node number.
// The cluster the new nodes join is laid out under the comparison given (a
// form given none: the model's own, Engine::shownComparison).
PlexCopy insertPlexCopy(ModelContext &m, const cNodes &plex, const cJudgments &judgments, const QString &parentKey,
                        int index, bool asGoal, bool keepPriorities);
PlexCopy insertPlexCopy(ModelContext &m, const cNodes &plex, const cJudgments &judgments, const QString &parentKey,
                        int index, bool asGoal, bool keepPriorities, const Engine::ShownComparison &comparison);
