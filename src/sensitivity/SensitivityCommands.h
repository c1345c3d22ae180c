// The main window's sensitivity commands: the command that opens sensitivity
// analysis for the selected node, and the closing of its windows when the
// model, the participant or the synthesis mode changes under them. Built and
// held by the main window with its model and its host.
#pragma once
#include <QString>
#include <QtGlobal>
#include <memory>

class ChangeFollower;
class ModelContext;
class SensitivityHost;

class SensitivityCommands {
public:
    SensitivityCommands(ModelContext &model, std::unique_ptr<SensitivityHost> host);
    ~SensitivityCommands();
    SensitivityCommands(const SensitivityCommands &) = delete;
    SensitivityCommands &operator=(const SensitivityCommands &) = delete;

    void subCloseAllSens();
    // Opens sensitivity analysis for the selected node: 1 performance, 2 dynamic,
    // 3 gradient, 4 head-to-head, 5 two-dimensional, 6 the first four together.
    void mnuSensDo_Click(qint16 Index);

private:
    // The open windows follow the model: once a command that changed what
    // they show is done, the figures of the same analysis are taken again;
    // when the analysis no longer fits the model (its node gone, criteria
    // or alternatives come or gone, another synthesis mode) the windows close.
    void redrawFollowed();

    ModelContext &m;
    std::unique_ptr<SensitivityHost> mHost;
    SensitivityHost &w;
    QString mLastSensWRT;                    // reference path of the last launch; empty before the first
    QString mLastSensForNodesBelow;          // path of the node analysed at the last launch
    QString mLastSelectedKey, mLastReferenceKey;   // the nodes of the last launch
    std::unique_ptr<ChangeFollower> mFollower;
};
