// The sensitivity commands' host over a main window.
#pragma once
#include <memory>

class SensitivityHost;
class frmMain;

std::unique_ptr<SensitivityHost> sensitivityHostOver(frmMain &window);
