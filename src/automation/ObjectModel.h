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
#include "hierarchy/PlexRecords.h"
#include "model/records.h"
#include "output/excel/ParticipantResults.h"
#include "platform/RecordCollection.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <cmath>
#include <utility>

class frmMain;
class Session;

// The host's collections of the model's own records. The model keeps its
// records in the plain keyed collections of model/records.h (cJudgments,
// cNodeDefs, ...); these add the host's Add, Item and Remove, and a copy of
// a model collection converts to them.
namespace Automation {

// Add(NID, NodeName, StructuralAdjust, ProtectedJudgments, EnforceMode, Top, Left[, key]), by NID.
// Takes no parent: the record's Parent stays empty.
class cNodeDefs : public HostCollection<NodeDefs, false, &NodeDefs::NID, &NodeDefs::NodeName,
                                        &NodeDefs::StructuralAdjust, &NodeDefs::ProtectedJudgments,
                                        &NodeDefs::EnforceMode, &NodeDefs::Top, &NodeDefs::Left> {
    using HostCollection::HostCollection; };
// Add(WRT, N1, N2, j, PID, Note, Changed[, key]), by WRT & N1 & N2.
// j arrives in single precision and is kept widened (1/3 as 0.3333333432674408).
class cJudgments : public HostCollection<Judgment, true, &Judgment::WRT, &Judgment::N1, &Judgment::N2,
                                         As<float, &Judgment::j>{}, &Judgment::PID, &Judgment::Note,
                                         &Judgment::Changed> {
    using HostCollection::HostCollection; };
// Add(AID, PID, AltName, WRT, Note, Priority, Changed, Dormant[, key]), by AID & WRT.
// Priority is stored as the record's Lpriority.
class cAltPriorities : public HostCollection<AltPrty, false, &AltPrty::AID, &AltPrty::PID, &AltPrty::AltName,
                                             &AltPrty::WRT, &AltPrty::Note, &AltPrty::Lpriority,
                                             &AltPrty::Changed, &AltPrty::Dormant> {
    using HostCollection::HostCollection; };
// Add(AID, AltName, WRT, Data, Note, Changed[, key]), by AID & WRT.
class cAltData : public HostCollection<AltData, true, &AltData::AID, &AltData::AltName, &AltData::WRT,
                                       &AltData::Data, &AltData::Note, &AltData::Changed> {
    using HostCollection::HostCollection; };
// Add(AID, AltName, WRT, WRTname, Value, Changed[, key]), by AID & WRT.
class cAltValues : public HostCollection<AltValue, false, &AltValue::AID, &AltValue::AltName, &AltValue::WRT,
                                         &AltValue::WRTname, &AltValue::Value, &AltValue::Changed> {
    using HostCollection::HostCollection; };
// Add(IID, IntensityName[, key]), by IID.
class cIntensities : public HostCollection<Intensity, false, &Intensity::IID, &Intensity::IntensityName> {
    using HostCollection::HostCollection; };
// Add(WRT, IID, StepGE, Lpriority, Dormant[, key]), by WRT & IID.
// Dormant arrives as a number: any value but 0 is dormant.
class cLLcritIntensities
    : public HostCollection<llCritIntensity, false, &llCritIntensity::WRT, &llCritIntensity::IID,
                            &llCritIntensity::StepGE, &llCritIntensity::Lpriority,
                            As<double, &llCritIntensity::Dormant>{}> {
    using HostCollection::HostCollection; };

} // namespace Automation

// ---- documents and notes --------------------------------------------------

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

// One cell of the data grid: alternative AID under covering objective WRT.
// Its datum is written through into a model: a cell the session builds is
// bound to that session's model (a closed one refuses the write); a cell the
// host makes itself writes into the current main window.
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
    void bindTo(Session *session);

private:
    QString mData;
    QPointer<frmMain> mWindow;
    QPointer<Session> mSession;
    bool mBound = false;
    bool mBoundToSession = false;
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
// Each Add takes the fields in the order its comment gives, then the optional key.

// Add(PID, AID, AlternativeName, Infodoc, Infeasible, Priority, Note[, key]), by AID.
class cActiveAlts : public HostCollection<QVactiveAlt, false, &QVactiveAlt::PID, &QVactiveAlt::AID,
                                          &QVactiveAlt::AlternativeName, &QVactiveAlt::Infodoc,
                                          &QVactiveAlt::Infeasible, &QVactiveAlt::Priority, &QVactiveAlt::Note> {
    using HostCollection::HostCollection; };

// Add(AID, RichText, Text[, key]), by AID.
class cAlternativeNotes : public HostCollection<QVNote4Alternative, false, &QVNote4Alternative::AID,
                                                &QVNote4Alternative::RichText, &QVNote4Alternative::Text> {
    using HostCollection::HostCollection; };

// Add(AID, WRT, RichText, Text[, key]), by AID & WRT.
class cDataNotes : public HostCollection<QVnote4Data, false, &QVnote4Data::AID, &QVnote4Data::WRT,
                                         &QVnote4Data::RichText, &QVnote4Data::Text> {
    using HostCollection::HostCollection; };

// Add(AID, AlternativeName, Infodoc, Infeasible, Cost, TotalPriority, Note[, key]), by AID.
class cGlobalAlternatives
    : public HostCollection<QVglobalAlt, false, &QVglobalAlt::AID, &QVglobalAlt::AlternativeName,
                            &QVglobalAlt::Infodoc, &QVglobalAlt::Infeasible, &QVglobalAlt::Cost,
                            &QVglobalAlt::TotalPriority, &QVglobalAlt::Note> {
    using HostCollection::HostCollection; };

// Add(NID, RichText, Text[, key]), by NID.
class cNodeNotes : public HostCollection<QVnote4Node, false, &QVnote4Node::NID, &QVnote4Node::RichText,
                                         &QVnote4Node::Text> {
    using HostCollection::HostCollection; };



// Add(WRT, FType, Low, High, Curvature, GE, LE[, key]), by WRT.
class cFormulas : public HostCollection<QVformula, false, &QVformula::WRT, &QVformula::FType, &QVformula::Low,
                                        &QVformula::High, &QVformula::Curvature, &QVformula::GE, &QVformula::LE> {
    using HostCollection::HostCollection; };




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
