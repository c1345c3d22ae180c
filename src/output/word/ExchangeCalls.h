// What the exchange dialogs hand to their session: one entry per button,
// with the dialog's arguments gathered in one place. The entries call the
// session's exchange members; the host (automation/) installs them as its
// library loads, and a test may put its own in to see exactly what a button
// passes on. A dialog knows its session only as the handle sessionOf gives.
#pragma once

#include "platform/tree/TreeControl.h"

#include <QString>
#include <functional>

class QObject;
class QWidget;
class frmMain;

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
    // The host session that owns the window, as the handle the entries
    // below take; null for a window no session owns.
    std::function<QObject *(frmMain &window)> sessionOf;
    // The node selected in the session's tree (null when none is), and
    // whether the session's model has the alternative aid.
    std::function<TreeNode(QObject &session)> selectedNode;
    std::function<bool(QObject &session, const QString &aid)> hasAlternative;
    std::function<void(QObject &session, HierarchyToWord &)> hierarchyToWord;
    std::function<void(QObject &session, AlternativesToWord &)> alternativesToWord;
    std::function<void(QObject &session, const QString &docName)> wordDocToHierarchy;
    std::function<void(QObject &session, const QString &docName)> wordDocToAlts;
    std::function<void(QObject &session, DataAndNotesToExcel &)> dataAndNotesToExcel;
    std::function<void(QObject &session, DataAndNotesFromExcel &)> dataAndNotesFromExcel;
};

// The session's own members, as the host installed them (with none
// installed no window has a session and every entry does nothing).
void installSessionCalls(const Calls &calls);
Calls sessionCalls();

// The entries the dialogs use; sessionCalls() unless a test put others in.
Calls &calls();

// Whether name is a file that exists (an empty name is none).
bool fileExists(const QString &name);

// Runs a button's call; a failure the call did not tell itself is told over
// the dialog, which stays open.
void handOver(QWidget *dialog, const std::function<void()> &call);

} // namespace Exchange
