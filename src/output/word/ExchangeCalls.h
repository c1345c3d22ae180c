// What the exchange dialogs hand to their session: one entry per button,
// with the dialog's arguments gathered in one place. The entries call the
// session's exchange members; a test may put its own in to see exactly what
// a button passes on.
#pragma once

#include "platform/tree/TreeControl.h"

#include <QString>
#include <functional>

class QWidget;
class Session;

namespace Exchange {

struct HierarchyToWord {
    TreeNode fromNode;           // the tree's selected node; null when none is selected
    bool borders = false;        // the formatting options' Borders
    bool infodocs = false, notes = false, notesForActivePartipants = false;
    bool includeHiddenNIDs = false, numberHierarchy = false;
};

struct AlternativesToWord {
    bool borders = false;
    bool infodocs = false, notes = false, notesForActivePartipants = false;
    bool includeHiddenAIDs = false, extractedOnly = false;
};

struct DataAndNotesToExcel {
    QString aid;                 // as typed
    int nidColumn = 0, coveringObjectiveColumn = 0, dataColumn = 0, noteColumn = 0, infoDocColumn = 0;
    QString instanceLabel, alternativeLabel;
};

struct DataAndNotesFromExcel {
    QString docName;
    int nidColumn = 0, dataColumn = 0, noteColumn = 0, infoDocColumn = 0;
};

struct Calls {
    std::function<void(Session &, HierarchyToWord &)> hierarchyToWord;
    std::function<void(Session &, AlternativesToWord &)> alternativesToWord;
    std::function<void(Session &, const QString &docName)> wordDocToHierarchy;
    std::function<void(Session &, const QString &docName)> wordDocToAlts;
    std::function<void(Session &, DataAndNotesToExcel &)> dataAndNotesToExcel;
    std::function<void(Session &, DataAndNotesFromExcel &)> dataAndNotesFromExcel;
};

// The session's own members.
Calls sessionCalls();

// The entries the dialogs use; sessionCalls() unless a test put others in.
Calls &calls();

// Runs a button's call; a failure the call did not tell itself is told over
// the dialog, which stays open.
void handOver(QWidget *dialog, const std::function<void()> &call);

} // namespace Exchange
