// The group ratings data of one data-grid cell (an alternative AID under a
// covering objective WRT), without a window: every active participant's
// entry and value read from the model, an entry turned into a value by the
// objective's formula, the mean and spread of the entries, and the cell saved.
//
// The participants are the active participants a load returned (the
// window's, 1..count); their entries live in IndivData, IndivValues and
// DecInput, all 1-based with element 0 unused.
#pragma once
#include "engine/ActiveParticipants.h"

#include <QString>
#include <vector>

class ModelContext;

namespace RatingsData {

// What turning one entry into a value did.
struct Conversion {
    double value = 0.0;
    bool keepValue = false;   // the value stays as it was (formula incomplete, unknown intensity)
    bool clearEntry = false;  // the entry is refused and emptied (a step entry below every step)
    QString message;          // to be shown to the user, empty for none
};

// The value of entry under the formula of WRT, through Formulas::dataToValue
// with the group window's own rules: a curve without Low or High is reported
// and keeps the value; a direct priority is rounded to three decimals and
// below 0 gives 0; a ratings entry that is "0" or holds "." is its own value,
// an intensity key the intensity's priority (an unknown key keeps the value);
// a step entry must start like a number and reach a step, else it is cleared.
Conversion entryValue(const ModelContext &m, const QString &WRT, const QString &entry);

// Participant person's entry, turned into a value by entryValue: entry
// becomes IndivData(person) (emptied when refused) and the value
// IndivValues(person), through GroupEdits::setIndividualEntry, which notes
// the change. Returns the message to show, empty for none.
QString enterIndividualEntry(ModelContext &m, const QString &WRT, int person, const QString &entry);

// Mean, spread and count of a cell's values.
struct Stats {
    double mean = 0.0;
    double spread = 0.0;
    int count = 0;
    bool defined = true;      // false: weighted and no entry has a positive weight
};

// Loads the cell: IndivData, IndivValues and DecInput are made anew for the
// active participants (1..count); a participant without an AltsData
// row has no entry (and value 0), one with a datum and no AltsValues row has
// value 0. Returns the statistics of the stored values (plain mean, sample
// deviation, the number of stored values).
Stats loadCell(ModelContext &m, const Engine::ActiveParticipants &active, const QString &WRT, const QString &AID);

// The mean and spread of the participants who have an entry: plain
// (population deviation) or, when mbWeightByPlayer, weighted by the participants' weights.
Stats combineValues(const ModelContext &m, const Engine::ActiveParticipants &active);

// The text stored for an entry: an existing row gets a number in the form
// "#.######" (a text that is no number, such as an intensity key, stays as it
// is); a new row gets the entry as typed.
QString storedDatum(const QString &entry, bool existingRow);

// The participant the main window shows is one of the voters whose entry
// changed(i) says is to be stored (the combined participant never is: the
// cell's save writes the mean for him).
bool storesParticipantShown(const ModelContext &m, const Engine::ActiveParticipants &active, const std::vector<bool> &changed);

// Saves the cell in one transaction: for each participant i with changed(i),
// his AltsData and AltsValues rows written (or deleted when he has no entry)
// and his priorities under WRT, then the combined participant's AltsValues
// row with the combined mean and his priorities under WRT. When the
// participant shown is among those stored, his records of the cell and his
// priorities under WRT in memory become those stored (storesParticipantShown).
// Throws QvError when the database refuses; nothing of the cell is written then.
// Returns the combined statistics it stored.
Stats saveCell(ModelContext &m, const Engine::ActiveParticipants &active, const QString &WRT, const QString &AID,
               const std::vector<bool> &changed);

} // namespace RatingsData
