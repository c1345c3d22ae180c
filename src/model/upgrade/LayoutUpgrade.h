// The layout upgrade's steps: a model file of an older layout is brought to
// the current layout ("3.01") in place, on its open connection, step by step,
// each step guarded by the layout the file had when the upgrade began.
//
// The whole chain runs in one transaction: a step that cannot be carried out
// takes every change back, and the file is left exactly as it was. The file's
// older definitions are kept where a step does not change them; what a step
// adds takes the definition of a new model (model/Schema).
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace db { class Connection; }

namespace Upgrade {

// True when the stored layout version is older than the current one.
bool isOlderLayout(const QString &version);

// What the upgrade leaves for the window, besides the file.
struct Outcome {
    QString peopleActive;        // the query of the active participants as the upgrade left it
    int nextPersonID = 1;        // the next free participant number
    QStringList notices;         // what the user is told after the upgrade
};

// Upgrades the model on cn from the layout startVersion. decisionBottomUp is
// the window's setting that no older layout stores. Throws QvError with the
// reason when the file cannot be upgraded; the file is then unchanged.
Outcome upgradeLayout(db::Connection &cn, const QString &startVersion, bool decisionBottomUp = false);

// Called with the name of each stage as it begins ("2.02", "2.03", "2.04",
// "3.01 widths", "3.01 settings", "3.01 columns", "3.01 tables", "3.01 keys",
// "stamp"); a test makes a stage fail by throwing from it.
extern std::function<void(const QString &stage)> gStageHook;

} // namespace Upgrade
