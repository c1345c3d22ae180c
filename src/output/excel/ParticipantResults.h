// The results by participant that the spreadsheet exports compute and a
// host of the automation interface receives: a participant, and an
// alternative's total, data, value or priority for one participant (under
// one covering objective), each with the collection a host is handed.
#pragma once
#include "platform/RecordCollection.h"

#include <QString>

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

// Add(PID, Name[, key]), by PID.
class cParticipants : public HostCollection<QVParticipant, false, &QVParticipant::PID, &QVParticipant::Name> {
    using HostCollection::HostCollection; };

// Add(PID, PIDName, AID, AIDname, Total[, key]), by PID & AID.
class cParticipantsTotals : public HostCollection<PidAltTotal, true, &PidAltTotal::PID, &PidAltTotal::PIDName,
                                                  &PidAltTotal::AID, &PidAltTotal::AIDname, &PidAltTotal::Total> {
    using HostCollection::HostCollection; };

// Add(PID, PIDName, AID, AIDname, WRT, WRTname, Data[, key]), by PID & AID & WRT.
class cParticipantsData : public HostCollection<PidAltData, false, &PidAltData::PID, &PidAltData::PIDName,
                                                &PidAltData::AID, &PidAltData::AIDname, &PidAltData::WRT,
                                                &PidAltData::WRTname, &PidAltData::Data> {
    using HostCollection::HostCollection; };

// Add(PID, PIDName, AID, AIDname, WRT, WRTname, Value[, key]), by PID & AID & WRT.
class cParticipantsValues : public HostCollection<PidAltValues, false, &PidAltValues::PID, &PidAltValues::PIDName,
                                                  &PidAltValues::AID, &PidAltValues::AIDname, &PidAltValues::WRT,
                                                  &PidAltValues::WRTname, &PidAltValues::Value> {
    using HostCollection::HostCollection; };

// Add(PID, PIDName, AID, AIDname, WRT, WRTname, Priority[, key]), by PID & AID & WRT.
class cDgPidAltPriorities
    : public HostCollection<PidDgAltPriorities, false, &PidDgAltPriorities::PID, &PidDgAltPriorities::PIDName,
                            &PidDgAltPriorities::AID, &PidDgAltPriorities::AIDname, &PidDgAltPriorities::WRT,
                            &PidDgAltPriorities::WRTname, &PidDgAltPriorities::Priority> {
    using HostCollection::HostCollection; };
