// The main window's command table: every command key, its caption and its
// place in the menus, and the entry it runs. The dispatch
// (frmMain::tlbMain_ToolClick) looks keys up here exactly, letter for letter;
// subCreateTools builds the tools from the same rows.
#pragma once
#include "platform/toolbars/ToolbarControl.h"

#include <QString>
#include <vector>

class frmMain;

namespace CommandTable {

// A menu of the layout: a heading tool and where it stands. parent "" is the
// menu bar, "#popup" a popup that code opens (not on the menu bar).
struct Menu {
    QString key;
    QString caption;
    QString parent;
    bool visible = true;
};

// One key of the table.
struct Entry {
    QString key;
    QString caption;          // as the layout defines it; "&" marks the access key
    QString menu;             // heading key of its menu; empty: the picture toolbar; "#none": no tool;
                              // "#heading": the menu heading of the same key
    int n = 0;                // number of a numbered family member
    int row = 0;              // entries of one row run the same work
    ToolKind kind = ToolKind::Button;
    QString group;            // option group of state tools
    bool visible = true;      // the layout's first state
};

const std::vector<Menu> &menus();
const std::vector<Entry> &entries();
// The entry of a key, compared exactly and case-sensitively; null when none.
const Entry *find(const QString &key);
// The caption of a command key (tools and headings), "&" removed; empty when unknown.
QString caption(const QString &key);
// Where a menu stands, as the user finds it: the captions from the menu bar
// down to that menu ("View > Data Grid"), "&" removed; empty for the picture
// toolbar, popups and keys that are no menu.
QString menuPath(const QString &menuKey);

} // namespace CommandTable
