// The plain records of an open model and the collections that hold them in the
// main window. Every record starts with empty texts, 0 and false; `Changed`
// marks a record for the next save. Keys join the IDs without a separator
// (a judgment of N4 against N7 under N2 is "N2N4N7").
//
// Kept light on purpose: frmMain.h includes it, so only the collection
// template and Qt value types belong here.
#pragma once
#include "platform/KeyedCollection.h"

#include <QString>
#include <QStringBuilder>
#include <QVariant>
#include <atomic>
#include <type_traits>
#include <utility>

// ---- hierarchy ------------------------------------------------------------

// A node's definition, the same for every participant (table NodeDefs, and
// TrashNodeDefs for the nodes in the trash can).
struct NodeDefs {
    QString NID;
    QString NodeName;
    QString Parent;              // empty for the goal and for trash nodes
    bool StructuralAdjust = false;
    bool ProtectedJudgments = false;
    bool EnforceMode = false;
    qint32 Top = 0;              // box of the node in the cluster pane
    qint32 Left = 0;
};
using NodeDef = NodeDefs;

// A node's state for one participant (tables NodeInfo and TrashNodeInfo).
struct NodeInfo {
    QString NID;
    QString PID;                 // the participant's number as text
    QString Note;
    QString jMode;               // "N", "V", "G" or "Q"
    QString jType;               // "I", "P", "L", "C" or "R"
    QString jQMode;
    bool Dormant = false;
    bool Assessed = false;
    bool InverseData = false;
    bool WhatifMode = false;
    bool Changed = false;
    double Lpriority = 0.0;      // local priority under the parent
    double EigenValue = 0.0;     // lambda max of the node's cluster
    qint16 numMissing = 0;       // missing judgments of the node's cluster
    double gPriority = 0.0;      // global priority; computed in memory, never stored
};

// ---- judgments and alternatives -------------------------------------------

// How many times a judgment's value or keys were written, in any judgment of
// the process. What is derived from a collection of judgments (the
// recalculation's index of them) stands while the collection's stamp and this
// count are both unchanged, without reading a record again. Judgments are
// written on the thread that holds the model only.
namespace JudgmentEdits {
inline std::atomic<quint64> written{0};
inline quint64 count() { return written.load(std::memory_order_relaxed); }
inline void note() { written.store(written.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }
} // namespace JudgmentEdits

// A judgment's value or one of its keys: read as the value itself; its only
// setters are assignment (of a value or of the whole record), and each counts
// as an edit. There is no other way to reach the value to write it.
template <typename T>
class JudgmentField {
public:
    JudgmentField() = default;
    // From anything the value itself is made from (a text literal, a float).
    template <typename V>
        requires(!std::is_same_v<std::remove_cvref_t<V>, JudgmentField> && std::is_constructible_v<T, V>)
    JudgmentField(V &&v) : mV(std::forward<V>(v)) {}
    JudgmentField(const JudgmentField &) = default;
    JudgmentField(JudgmentField &&) noexcept = default;
    JudgmentField &operator=(const JudgmentField &o) { return set(o.mV); }
    JudgmentField &operator=(JudgmentField &&o) noexcept { return set(std::move(o.mV)); }
    template <typename V>
        requires(!std::is_same_v<std::remove_cvref_t<V>, JudgmentField> && std::is_assignable_v<T &, V>)
    JudgmentField &operator=(V &&v) {
        return set(std::forward<V>(v));
    }

    operator const T &() const { return mV; }
    const T &value() const { return mV; }
    // A key's readers, as its text has them.
    qsizetype size() const { return mV.size(); }
    bool isEmpty() const { return mV.isEmpty(); }
    const QChar *constData() const { return mV.constData(); }
    QString toUpper() const { return mV.toUpper(); }
    template <typename... A>
    bool startsWith(A &&...a) const { return mV.startsWith(std::forward<A>(a)...); }
    template <typename... A>
    int compare(A &&...a) const { return mV.compare(std::forward<A>(a)...); }

private:
    template <typename V>
    JudgmentField &set(V &&v) {
        mV = std::forward<V>(v);
        JudgmentEdits::note();
        return *this;
    }
    T mV{};
};

// A key is joined to other texts as its text is (keys of collections are made so).
template <>
struct QConcatenable<JudgmentField<QString>> : QConcatenable<QString> {
    using type = JudgmentField<QString>;
};

struct Judgment {
    JudgmentField<QString> WRT;
    JudgmentField<QString> N1;   // N1 sorts before N2 by character code
    JudgmentField<QString> N2;
    QString PID;
    QString Note;
    JudgmentField<double> j;     // how strongly N1 is preferred to N2; 0 = missing
    bool Changed = false;
};

// An alternative's local priority under a covering objective.
struct AltPrty {
    QString AID;
    QString WRT;
    QString PID;
    QString AltName;
    QString Note;
    double Lpriority = 0.0;
    bool Dormant = false;
    bool Changed = false;
};

// A data-grid entry of an alternative under a covering objective.
struct AltData {
    QString AID;
    QString WRT;
    QString AltName;
    QString Data;
    QString Note;
    bool Changed = false;
};

// The value a formula derives from an entry (table AltsValues, column AltValue).
struct AltValue {
    QString AID;
    QString WRT;
    QString AltName;
    QString WRTname;
    double Value = 0.0;
    bool Changed = false;
};

// One alternative of the model ("A0" is the ideal alternative, "IDEAL").
struct AltGlobal {
    QString AID;
    QString AltName;
    bool Infeasible = false;
    QString MID;                 // key in a linked outside source; empty when none
    QString UDAID;               // the user's own identifier, from a row typed or pasted into the data grid
    // Values of user-defined data-grid columns by column name. The model's own
    // cells live in the window's collection of clsUDColData, not here.
    KeyedCollection<QString> mcUDColsData;
    // Adds a value under a column name; a name already there throws QvError
    // KeyAlreadyExists and leaves the collection as it was.
    void SetmcUDColsData(const QString &colData, const QString &colName) { mcUDColsData.Add(colData, colName); }
};

// The active alternatives are plain AID texts in the order of the global
// alternatives, held without keys.
using AltActive = QString;

// ---- formulas and intensities ---------------------------------------------

// The formula of a covering objective; every field is stored as text.
struct llCritFormula {
    QString WRT;
    QString FType;               // "1".."5", "8" none, "9" pairwise
    QString Low;
    QString High;
    QString Curvature;
    QString GE;                  // least datum allowed; empty = no bound
    QString LE;                  // greatest datum allowed; empty = no bound
};

// A rating intensity of the model.
struct Intensity {
    QString IID;
    QString IntensityName;
};

// An intensity used by a covering objective's ratings or step function.
struct llCritIntensity {
    QString WRT;
    QString IID;
    double StepGE = 0.0;
    double Lpriority = 0.0;
    bool Dormant = false;
};

// ---- data grid columns ----------------------------------------------------

// The definition of one data-grid column, with its optional link to a field
// of an outside database (mapped when ColumnConnection is not empty).
struct clsGridColumn {
    QString ColumnKey;
    QString WRT;
    QString ColumnName;
    QString ColumnConnection;
    QString ColumnParentID;
    QString ExFieldName;
    QString ExKeyFieldName;
    QString ExTableName;
    QString ExServer;
    QString ExDatabaseName;
    QString ExUserName;
    QString ExPassword;          // in memory in the clear; protected in the model
    QString ExFieldID;
    QString ExRecordID;
    qint16 ColumnPos = 0;
    qint16 ColumnDataType = 0;
    qint16 ExDatabaseType = 0;
    qint16 ExFieldDataType = 0;
    qint16 ExAuthentication = 0;
    bool UserDefined = false;
};

// A user-defined column of the data grid.
struct clsUDColDefs {
    QString UID;
    QString UDColName;
    qint16 UDColPosition = 0;
    qint16 UDColDataType = 0;
};

// One cell of a user-defined column for one participant.
struct clsUDColData {
    QString UID;
    QString AID;
    QString PID;
    QString Data;
};

// ---- model settings, revert points, pros and cons -------------------------

// One named model setting (table MProperties: PropertyName, PValue).
struct clsModelProperty {
    QString PropertyName;
    QString Value;
};

// One revert point of the open model.
struct Backup {
    QString Description;
    qint16 IDnum = 0;
    QString Time;
};

// A pro or con noted for an alternative in the pros/cons pane.
struct cPC {
    QVariant PCid;               // the stored id; the collection key is its text
    qint16 PC4A = 0;             // number of the alternative ("A12" gives 12)
    QString NID;                 // the node that holds it while its alternative is a node of an
                                 // incomplete hierarchy (PC4A is then -1); empty otherwise
    QString desc;
    QString PCtype;              // "PRO", "CON" or empty
    bool InHierarchy = false;
    qint32 Top = 0;
    qint32 Left = 0;
};
using ProCon = cPC;

// ---- collections ----------------------------------------------------------

using cNodeDefs = KeyedCollection<NodeDefs>;               // by NID
using cNodeInfo = KeyedCollection<NodeInfo>;               // by NID
using cJudgments = KeyedCollection<Judgment>;              // by WRT & N1 & N2
using cAltPriorities = KeyedCollection<AltPrty>;           // by AID & WRT
using cAltData = KeyedCollection<AltData>;                 // by AID & WRT
using cAltValues = KeyedCollection<AltValue>;              // by AID & WRT
using cAltsGlobal = KeyedCollection<AltGlobal>;            // by AID
using cAltsActive = KeyedCollection<AltActive>;            // no keys
using cLLcritFormulas = KeyedCollection<llCritFormula>;    // by WRT
using cIntensities = KeyedCollection<Intensity>;           // by IID
using cLLcritIntensities = KeyedCollection<llCritIntensity>; // by WRT & IID
using cColumnDefs = KeyedCollection<clsGridColumn>;        // by ColumnKey
using cUDColsDefs = KeyedCollection<clsUDColDefs>;         // by UID
using cUDColsData = KeyedCollection<clsUDColData>;         // by PID & AID & UID
using cModelProperties = KeyedCollection<clsModelProperty>; // by PropertyName
using cProCons = KeyedCollection<cPC>;                     // by PCid as text

// The collections of the records are compiled once, in records.cpp, rather
// than in every file that uses them.
extern template class KeyedCollection<NodeDefs>;
extern template class KeyedCollection<NodeInfo>;
extern template class KeyedCollection<Judgment>;
extern template class KeyedCollection<AltPrty>;
extern template class KeyedCollection<AltData>;
extern template class KeyedCollection<AltValue>;
extern template class KeyedCollection<AltGlobal>;
extern template class KeyedCollection<AltActive>;
extern template class KeyedCollection<llCritFormula>;
extern template class KeyedCollection<Intensity>;
extern template class KeyedCollection<llCritIntensity>;
extern template class KeyedCollection<clsGridColumn>;
extern template class KeyedCollection<clsUDColDefs>;
extern template class KeyedCollection<clsUDColData>;
extern template class KeyedCollection<clsModelProperty>;
extern template class KeyedCollection<cPC>;
extern template class KeyedCollection<Backup>;

// The revert points, oldest first, each by convention under its number's text.
class cBackups : public KeyedCollection<Backup> {
public:
    using KeyedCollection<Backup>::Add;
    Backup &Add(const QString &Description, qint16 IDnum, const QString &Time,
                const QString &key = QString()) {
        Backup b;
        b.Description = Description;
        b.IDnum = IDnum;
        b.Time = Time;
        return KeyedCollection<Backup>::Add(b, key);
    }
};

// The record of alternative AID under WRT in a collection keyed AID & WRT
// (the data, the values, the local priorities), added with only those two
// set (and what setFresh sets) when the collection holds none yet.
template <typename Record, typename SetFresh>
Record &recordFor(KeyedCollection<Record> &records, const QString &AID, const QString &WRT, SetFresh setFresh) {
    const QString key = AID + WRT;
    if (Record *r = records.Find(key)) return *r;
    Record fresh;
    fresh.AID = AID;
    fresh.WRT = WRT;
    setFresh(fresh);
    return records.Add(std::move(fresh), key);
}
template <typename Record>
Record &recordFor(KeyedCollection<Record> &records, const QString &AID, const QString &WRT) {
    return recordFor(records, AID, WRT, [](Record &) {});
}
