// The main window's side of the assessment's host interface.
#pragma once
#include <memory>

class AssessmentHost;
class frmMain;

std::unique_ptr<AssessmentHost> makeAssessmentHost(frmMain &window);
