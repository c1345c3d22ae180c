// The records of a plex of nodes as the automation hands it from one
// session's model to another's: the nodes with their definitions, states and
// notes, and the information documents. They are declared here, below the
// automation (automation/ObjectModel.h, which holds the rest of the host's
// records), so that the hierarchy's insert of a plex reads them.
#pragma once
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
