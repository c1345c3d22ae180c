// What the shared procedures of this folder read and change of the current
// main window's model, without including the model: the name its log lines
// carry, the alternatives a list offers, the facilitator's password, the
// database a catalogue check looks into, the active participants and the data
// grid's column definitions. The model context implements it
// (model/ModelContext_facts.cpp).
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class ModelFacts {
public:
    // The model's name as the log's lines carry it.
    virtual QString modelNameForLog() const = 0;
    // The global alternatives' names, trimmed, in the model's order.
    virtual QStringList globalAlternativeNames() const = 0;
    // The facilitator's password as stored (scrambled); empty where none is set.
    virtual QString facilitatorPasswordStored() const = 0;
    // Keeps the password the user entered (clear, in memory only) for the session.
    virtual void keepSuppliedPassword(const QString &entered) = 0;
    // The model database's connection string; empty while none is open.
    virtual QString databaseConnectionString() const = 0;
    // Sets the model's connection up again (it tells the user of a failure itself).
    virtual void setUpDatabaseAgain() = 0;
    // The active participants by position from 1 (entry 0 unused); empty when never set up.
    virtual const std::vector<int> &activePIDs() const = 0;
    // Whether the log's lines go to support by mail too.
    virtual bool sendsLogByEMail() const = 0;
    // The key of the data grid's column definition at position pos; false (key untouched) when none.
    virtual bool gridColumnKeyAtPos(int pos, QString &key) const = 0;
    // Whether the model offers the sensitivity graphs after a synthesis.
    virtual void setPromptToShowSensitivity(bool on) = 0;

protected:
    ~ModelFacts() = default;
};

// The current main window's model, null when there is none.
ModelFacts *currentModelFacts();
