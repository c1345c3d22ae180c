// The group commands' host and the group windows' host over a main window;
// the window installs the second as the factory behind groupWindowHost
// (group/GroupWindowHost.h).
#pragma once
#include <memory>

class GroupHost;
class GroupWindowHost;
class frmMain;

std::unique_ptr<GroupHost> groupHostOver(frmMain &window);
std::unique_ptr<GroupWindowHost> groupWindowHostOver(frmMain &window);
