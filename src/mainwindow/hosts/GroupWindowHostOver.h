// The group commands' host over a main window. (The group windows' own host,
// groupWindowHost, is declared in group/GroupWindowHost.h and defined beside
// this one.)
#pragma once
#include <memory>

class GroupHost;
class frmMain;

std::unique_ptr<GroupHost> groupHostOver(frmMain &window);
