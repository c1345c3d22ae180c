// What the sensitivity commands and their windows' coordinator ask of the
// main window they run in: the coordinator of its sensitivity windows (made,
// held and let go by the window), the window as the owner of the questions
// asked and of the windows, the text of its person box, the message for a
// graph this version does not have, and the hierarchy's test for the lowest
// level. Each method is named after the
// window member it reaches; the window implements it
// (mainwindow/areas/frmMain_sensitivity.cpp). The commands only ask.
#pragma once
#include <QString>

#include "engine/ShownComparison.h"

class QWidget;
class SensClass;
class TreeNode;

class SensitivityHost {
public:
    virtual ~SensitivityHost() = default;
    virtual QWidget *frmMainWidget() = 0;   // the main window: the owner of the questions asked
    virtual SensClass *mSensClass() = 0;   // the coordinator of the window's sensitivity windows, or none
    virtual void setSensClass(SensClass *coordinator) = 0;   // sets mSensClass (none: the window holds none)
    virtual void makeSensClass() = 0;   // a new coordinator owned by the window, made over its model and this host, held as mSensClass
    virtual QString cmbPersonText() = 0;   // the person box's text, the participant the graphs are titled for
    virtual void subCommandNotImplemented(const QString &key) = 0;
    virtual bool AnyChildrenAreAlternatives(const TreeNode &pNode) = 0;
    virtual Engine::ShownComparison shownComparison() = 0;   // how the window's assessment shows its cluster: the cluster is laid out under it
};
