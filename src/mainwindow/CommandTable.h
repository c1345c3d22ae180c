// The main window's command table: which command key runs which entry. The
// dispatch (frmMain::tlbMain_ToolClick) looks keys up here exactly, letter for
// letter. Where the tools stand and how they read is the toolbar layout's
// business (mainwindow/toolbar/ToolLayout.h).
#pragma once
#include <QString>
#include <vector>

namespace CommandTable {

// One key of the table.
struct Entry {
    QString key;
    int n = 0;                // number of a numbered family member
    int row = 0;              // entries of one row run the same work
};

const std::vector<Entry> &entries();
// The entry of a key, compared exactly and case-sensitively; null when none.
const Entry *find(const QString &key);

} // namespace CommandTable
