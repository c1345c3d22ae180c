// What the view-mode switch keeps per window (frmMain::mViewModeSwitch, a
// child of its window): whether a switch runs, the switch asked for meanwhile,
// the tools its tables name, each resolved from its key once, and whether the
// blank window's tools are on (mBlankTVOptionsOn).
#pragma once

#include "platform/toolbars/ToolbarControl.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

class frmMain;

class ViewModeSwitch : public QObject {
    Q_OBJECT
public:
    explicit ViewModeSwitch(QObject *owner) : QObject(owner) {}
    bool running = false;
    std::optional<QString> pending;
    // By the address of a table's key text: the tables are constant, so one
    // address always names one key.
    QHash<const char *, Tool> tools;
    // Set by setOptionsForBlankTV when it switched the tools off; the next
    // switch gives them back and clears it.
    bool blankTVOptionsOn = false;
};

// The window's switch state, made on first use.
ViewModeSwitch &viewModeSwitchOf(frmMain &m);
