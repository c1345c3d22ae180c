// The records and record collections a host of the automation interface
// receives and hands back. Every record is a plain bag of fields, empty when
// made ("" , 0, false, a null date); documents and notes inside a record are
// values of their own, so a host's copy never reaches the model. Every
// collection has one shape: Add with the record's fields and an optional
// key, Item by position or key, Count, Remove, and range-for in the order of
// addition. The collections of the model's shared records (Judgment, AltData,
// NodeDefs, ...) are in namespace Automation, beside the plain ones of the
// same names in model/records.h that the model itself holds.
#pragma once
#include "model/records.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <cmath>
#include <utility>

class frmMain;

// A collection of records as a host of the automation interface sees it: the
// keyed collection with the host's Item and Remove, where a number is a
// position and a text is always a key (also "12"). Item answers null for an
// absent key or a position out of range, or throws QvError 5 or 9 where
// Raises is true; Remove always throws. The base members stay for the model's own code.
template <typename T, bool Raises = false>
class RecordCollection : public KeyedCollection<T> {
public:
    using Base = KeyedCollection<T>;
    using Base::Add;
    using Base::Item;
    using Base::Remove;
    RecordCollection() = default;
    RecordCollection(const Base &b) : Base(b) {}
    RecordCollection(Base &&b) noexcept : Base(std::move(b)) {}

    T *Item(const QVariant &vntIndexKey) {
        return const_cast<T *>(std::as_const(*this).Item(vntIndexKey));
    }
    const T *Item(const QVariant &vntIndexKey) const {
        if (isKey(vntIndexKey)) {
            const QString key = vntIndexKey.toString();
            if (const T *p = Base::Find(key)) return p;
            if constexpr (Raises) return &Base::Item(key);   // throws error 5
            return nullptr;
        }
        const int pos = position(vntIndexKey);
        if (pos >= 1 && pos <= Base::Count()) return &Base::Item(pos);
        if constexpr (Raises) return &Base::Item(pos);       // throws error 9
        return nullptr;
    }
    void Remove(const QVariant &vntIndexKey) {
        if (isKey(vntIndexKey)) Base::Remove(vntIndexKey.toString());
        else Base::Remove(position(vntIndexKey));
    }

private:
    static bool isKey(const QVariant &v) {
        const int t = v.metaType().id();
        return t == QMetaType::QString || t == QMetaType::QByteArray || t == QMetaType::QChar;
    }
    // A number rounds half to even, as the host's conversion to a position does;
    // anything that is no number is no position.
    static int position(const QVariant &v) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || !(d > -2147483648.0 && d < 2147483648.0)) return 0;
        const double r = std::nearbyint(d);
        return int(r);
    }
};

// The host's collections of the model's own records. The model keeps its
// records in the plain keyed collections of model/records.h (cJudgments,
// cNodeDefs, ...); these add the host's Add, Item and Remove, and a copy of
// a model collection converts to them.
namespace Automation {

class cNodeDefs : public RecordCollection<NodeDefs> {   // by NID
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    // Takes no parent: the record's Parent stays empty.
    NodeDefs &Add(const QString &NID, const QString &NodeName, bool StructuralAdjust, bool ProtectedJudgments,
                  bool EnforceMode, qint32 Top, qint32 Left, const QString &sKey = QString()) {
        NodeDefs r;
        r.NID = NID;
        r.NodeName = NodeName;
        r.StructuralAdjust = StructuralAdjust;
        r.ProtectedJudgments = ProtectedJudgments;
        r.EnforceMode = EnforceMode;
        r.Top = Top;
        r.Left = Left;
        return Base::Add(std::move(r), sKey);
    }
};
class cJudgments : public RecordCollection<Judgment, true> {   // by WRT & N1 & N2
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    // j arrives in single precision and is kept widened (1/3 as 0.3333333432674408).
    Judgment &Add(const QString &WRT, const QString &N1, const QString &N2, float j, const QString &PID,
                  const QString &Note, bool Changed, const QString &sKey = QString()) {
        Judgment r;
        r.WRT = WRT;
        r.N1 = N1;
        r.N2 = N2;
        r.j = double(j);
        r.PID = PID;
        r.Note = Note;
        r.Changed = Changed;
        return Base::Add(std::move(r), sKey);
    }
};
class cAltPriorities : public RecordCollection<AltPrty> {   // by AID & WRT
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    // Priority is stored as the record's Lpriority.
    AltPrty &Add(const QString &AID, const QString &PID, const QString &AltName, const QString &WRT,
                 const QString &Note, double Priority, bool Changed, bool Dormant, const QString &sKey = QString()) {
        AltPrty r;
        r.AID = AID;
        r.PID = PID;
        r.AltName = AltName;
        r.WRT = WRT;
        r.Note = Note;
        r.Lpriority = Priority;
        r.Changed = Changed;
        r.Dormant = Dormant;
        return Base::Add(std::move(r), sKey);
    }
};
class cAltData : public RecordCollection<AltData, true> {   // by AID & WRT
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    AltData &Add(const QString &AID, const QString &AltName, const QString &WRT, const QString &Data,
                 const QString &Note, bool Changed, const QString &sKey = QString()) {
        AltData r;
        r.AID = AID;
        r.AltName = AltName;
        r.WRT = WRT;
        r.Data = Data;
        r.Note = Note;
        r.Changed = Changed;
        return Base::Add(std::move(r), sKey);
    }
};
class cAltValues : public RecordCollection<AltValue> {   // by AID & WRT
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    AltValue &Add(const QString &AID, const QString &AltName, const QString &WRT, const QString &WRTname,
                  double Value, bool Changed, const QString &sKey = QString()) {
        AltValue r;
        r.AID = AID;
        r.AltName = AltName;
        r.WRT = WRT;
        r.WRTname = WRTname;
        r.Value = Value;
        r.Changed = Changed;
        return Base::Add(std::move(r), sKey);
    }
};
class cIntensities : public RecordCollection<Intensity> {   // by IID
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    Intensity &Add(const QString &IID, const QString &IntensityName, const QString &sKey = QString()) {
        Intensity r;
        r.IID = IID;
        r.IntensityName = IntensityName;
        return Base::Add(std::move(r), sKey);
    }
};
class cLLcritIntensities : public RecordCollection<llCritIntensity> {   // by WRT & IID
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    // Dormant arrives as a number: any value but 0 is dormant.
    llCritIntensity &Add(const QString &WRT, const QString &IID, double StepGE, double Lpriority, double Dormant,
                         const QString &sKey = QString()) {
        llCritIntensity r;
        r.WRT = WRT;
        r.IID = IID;
        r.StepGE = StepGE;
        r.Lpriority = Lpriority;
        r.Dormant = Dormant != 0;
        return Base::Add(std::move(r), sKey);
    }
};

} // namespace Automation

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

struct QVNote4Alternative {
    QString AID;
    QString RichText;
    QString Text;
};

struct QVnote4Data {
    QString AID;
    QString WRT;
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

// ---- alternatives ---------------------------------------------------------

struct QVglobalAlt {
    QString AID;
    QString AlternativeName;
    QVInfoDocument Infodoc;
    bool Infeasible = false;
    double Cost = 0.0;
    double TotalPriority = 0.0;
    QVNote4Alternative Note;
};

struct QVactiveAlt {
    qint32 PID = 0;
    QString AID;
    QString AlternativeName;
    QVInfoDocument Infodoc;
    bool Infeasible = false;
    double Priority = 0.0;
    QVNote4Alternative Note;
};

// An alternative's entry under one covering objective (published shape only).
struct QVglobalAltWrt {
    QString WRT;
    QString Data;
    float Value = 0.0f;
    float Lpriority = 0.0f;
    bool Dormant = false;
    QVnote4Data Note;
};

// The data formula of a covering objective; FType as a name ("INCREASING", ...).
struct QVformula {
    QString WRT;
    QString FType;
    QString Low;
    QString High;
    QString Curvature;
    QString GE;
    QString LE;
};

// ---- participants ---------------------------------------------------------

struct QVParticipant {
    qint32 PID = 0;
    QString Name;
};

struct PidAltTotal {
    qint32 PID = 0;
    QString PIDName;
    QString AID;
    QString AIDname;
    double Total = 0.0;
};

struct PidAltData {
    qint32 PID = 0;
    QString PIDName;
    QString AID;
    QString AIDname;
    QString WRT;
    QString WRTname;
    QString Data;
};

struct PidAltValues {
    qint32 PID = 0;
    QString PIDName;
    QString AID;
    QString AIDname;
    QString WRT;
    QString WRTname;
    double Value = 0.0;
};

struct PidDgAltPriorities {
    qint32 PID = 0;
    QString PIDName;
    QString AID;
    QString AIDname;
    QString WRT;
    QString WRTname;
    double Priority = 0.0;
};

// One cell of the data grid: alternative AID under covering objective WRT.
// Its datum is written through into a model: a cell the session builds is
// bound to that session's main window (a closed one refuses the write); a
// cell the host makes itself writes into the current main window.
class QVdgCell {
public:
    QString AID;
    QString WRT;
    QString AltName;
    QString WRTname;
    QVInfoDocument Infodoc;      // the covering objective's document
    QVnote4Data Note;
    QString DataDisplay;         // an intensity's name in place of its IID
    double Value = 0.0;

    const QString &Data() const { return mData; }
    // Stores the text and writes it into the model's data and values as an
    // entry in the grid would: a rating text becomes its intensity, an empty
    // text (or a rating that matches nothing) clears the pair. Fails with
    // QvError when the bound window is closed; the model then stays as it was.
    void setData(const QString &text);
    // For the builders: the datum as read, without writing anything.
    void setStoredData(const QString &text) { mData = text; }
    void bindTo(frmMain *window);

private:
    QString mData;
    QPointer<frmMain> mWindow;
    bool mBound = false;
};

namespace Automation {
// A generic record whose producer gives each field its meaning (the overall
// inconsistencies: E1 the PID, E2 the value). In a namespace of its own: the
// group windows have a pair record of the same name.
struct ObjOfElements {
    QVariant E1, E2, E3, E4;
    qint32 wid = 0;
    qint32 Hei = 0;
    KeyedCollection<QVariant> c;
};
} // namespace Automation

// ---- collections ----------------------------------------------------------

class cActiveAlts : public RecordCollection<QVactiveAlt> {   // by AID
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    QVactiveAlt &Add(qint32 PID, const QString &AID, const QString &AlternativeName, const QVInfoDocument &Infodoc,
                     bool Infeasible, double Priority, const QVNote4Alternative &Note, const QString &sKey = QString()) {
        return Base::Add(QVactiveAlt{PID, AID, AlternativeName, Infodoc, Infeasible, Priority, Note}, sKey);
    }
};

class cAlternativeNotes : public RecordCollection<QVNote4Alternative> {   // by AID
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    QVNote4Alternative &Add(const QString &AID, const QString &RichText, const QString &Text,
                            const QString &sKey = QString()) {
        return Base::Add(QVNote4Alternative{AID, RichText, Text}, sKey);
    }
};

class cDataNotes : public RecordCollection<QVnote4Data> {   // by AID & WRT
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    QVnote4Data &Add(const QString &AID, const QString &WRT, const QString &RichText, const QString &Text,
                     const QString &sKey = QString()) {
        return Base::Add(QVnote4Data{AID, WRT, RichText, Text}, sKey);
    }
};

class cGlobalAlternatives : public RecordCollection<QVglobalAlt> {   // by AID
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    QVglobalAlt &Add(const QString &AID, const QString &AlternativeName, const QVInfoDocument &Infodoc,
                     bool Infeasible, double Cost, double TotalPriority, const QVNote4Alternative &Note,
                     const QString &sKey = QString()) {
        return Base::Add(QVglobalAlt{AID, AlternativeName, Infodoc, Infeasible, Cost, TotalPriority, Note}, sKey);
    }
};

class cNodeNotes : public RecordCollection<QVnote4Node> {   // by NID
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    QVnote4Node &Add(const QString &NID, const QString &RichText, const QString &Text,
                     const QString &sKey = QString()) {
        return Base::Add(QVnote4Node{NID, RichText, Text}, sKey);
    }
};

class cParticipants : public RecordCollection<QVParticipant> {   // by PID
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    QVParticipant &Add(qint32 PID, const QString &Name, const QString &sKey = QString()) {
        return Base::Add(QVParticipant{PID, Name}, sKey);
    }
};

class cParticipantsTotals : public RecordCollection<PidAltTotal, true> {   // by PID & AID
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    PidAltTotal &Add(qint32 PID, const QString &PIDName, const QString &AID, const QString &AIDname, double Total,
                     const QString &sKey = QString()) {
        return Base::Add(PidAltTotal{PID, PIDName, AID, AIDname, Total}, sKey);
    }
};

// The hierarchy's nodes, keyed by NID.
class cNodes : public RecordCollection<QVnode> {
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    QVnode &Add(const QString &NID, const QString &NodeName, const QString &ParentNID, qint16 numChildren,
                bool StructuralAdjust, bool ProtectedJudgment, bool EnforceMode, const QVInfoDocument &Infodoc,
                const QVnote4Node &Note, bool Dormant, double Lpriority, double gPriority, bool Assessed,
                double EigenValue, qint16 NumMissingJudgments, const QString &JudgmentMode,
                const QString &JudgmentType, const QString &JudgmentQMode, int PID, const QString &sKey = QString()) {
        return Base::Add(QVnode{NID, NodeName, ParentNID, numChildren, StructuralAdjust, ProtectedJudgment,
                                EnforceMode, Infodoc, Note, Dormant, Lpriority, gPriority, Assessed, EigenValue,
                                NumMissingJudgments, JudgmentMode, JudgmentType, JudgmentQMode, PID},
                         sKey);
    }
};

// Information documents keyed by the element's key (NID or AID).
class cInfoDocuments : public RecordCollection<QVInfoDocument> {
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    QVInfoDocument &Add(const QString &NodeID, const QString &RichText, const QString &Text, const QDateTime &Modified,
                        const QString &sKey = QString()) {
        return Base::Add(QVInfoDocument{NodeID, RichText, Text, Modified}, sKey);
    }
};

class cFormulas : public RecordCollection<QVformula> {   // by WRT
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    QVformula &Add(const QString &WRT, const QString &FType, const QString &Low, const QString &High,
                   const QString &Curvature, const QString &GE, const QString &LE, const QString &sKey = QString()) {
        return Base::Add(QVformula{WRT, FType, Low, High, Curvature, GE, LE}, sKey);
    }
};

class cParticipantsData : public RecordCollection<PidAltData> {   // by PID & AID & WRT
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    PidAltData &Add(qint32 PID, const QString &PIDName, const QString &AID, const QString &AIDname,
                    const QString &WRT, const QString &WRTname, const QString &Data, const QString &sKey = QString()) {
        return Base::Add(PidAltData{PID, PIDName, AID, AIDname, WRT, WRTname, Data}, sKey);
    }
};

class cParticipantsValues : public RecordCollection<PidAltValues> {   // by PID & AID & WRT
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    PidAltValues &Add(qint32 PID, const QString &PIDName, const QString &AID, const QString &AIDname,
                      const QString &WRT, const QString &WRTname, double Value, const QString &sKey = QString()) {
        return Base::Add(PidAltValues{PID, PIDName, AID, AIDname, WRT, WRTname, Value}, sKey);
    }
};

class cDgPidAltPriorities : public RecordCollection<PidDgAltPriorities> {   // by PID & AID & WRT
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    PidDgAltPriorities &Add(qint32 PID, const QString &PIDName, const QString &AID, const QString &AIDname,
                            const QString &WRT, const QString &WRTname, double Priority,
                            const QString &sKey = QString()) {
        return Base::Add(PidDgAltPriorities{PID, PIDName, AID, AIDname, WRT, WRTname, Priority}, sKey);
    }
};

// Cells of the data grid, keyed by AID & WRT. NodeName is the covering
// objective's name and goes to the cell's WRTname.
class cDGcells : public RecordCollection<QVdgCell> {
public:
    using RecordCollection::RecordCollection;
    using RecordCollection::Add;
    QVdgCell &Add(const QString &AID, const QString &WRT, const QString &Data, const QString &DataDisplay,
                  double Value, const QString &AltName, const QString &NodeName,
                  const QVInfoDocument &Infodoc = QVInfoDocument(), const QVnote4Data &Note = QVnote4Data(),
                  const QString &sKey = QString()) {
        QVdgCell c;
        c.AID = AID;
        c.AltName = AltName;
        c.Value = Value;
        c.WRT = WRT;
        c.WRTname = NodeName;
        c.setStoredData(Data);   // a snapshot: adding writes nothing
        c.DataDisplay = DataDisplay;
        c.Infodoc = Infodoc;
        c.Note = Note;
        return Base::Add(std::move(c), sKey);
    }
};
