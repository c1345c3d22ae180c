// The record collections in which a plex travels from one session's model to
// another's: the nodes of the plex with their notes and documents, and the
// information documents of a model. Copies of the model's data, never live.
#pragma once
#include "model/records.h"

#include <QString>
#include <QVariant>

// A node's note as the automation hands it out.
struct QVnote4Node {
    QString NID;
    QString RichText;
    QString Text;
};

// One information document (a row of the model's table Documents).
struct QVInfoDocument {
    QString NodeID;
    QString RichText;
    QString Text;                // the plain text of RichText
    QVariant Modified;           // as stored; empty when the row has none
};

// One node of a plex, with the current participant's state of it.
struct QVnode {
    QString NID;
    QString NodeName;
    QString ParentNID;           // the key of its tree parent; empty for the goal
    int numChildren = 0;
    bool StructuralAdjust = false;
    bool ProtectedJudgment = false;
    bool EnforceMode = false;
    QVInfoDocument Infodoc;      // empty when the node has none
    QVnote4Node Note;
    bool Dormant = false;
    double Lpriority = 0.0;
    double gPriority = 0.0;
    bool Assessed = false;
    double EigenValue = 0.0;
    int NumMissingJudgments = 0;
    QString JudgmentMode;
    QString JudgmentType;
    QString JudgmentQMode;
    QString PID;
};

// The nodes of a plex in level order (its root first, every parent before its
// children), keyed by NID.
class cNodes : public KeyedCollection<QVnode> {};
// Documents keyed by NID.
class cInfoDocuments : public KeyedCollection<QVInfoDocument> {};
