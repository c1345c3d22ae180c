// The output area's hosts over a main window, which the window installs as
// the factories behind printWindowHost, questionnaireWindowHost and
// workbookHost.
#pragma once
#include <memory>

class PrintWindowHost;
class QuestionnaireWindowHost;
class WorkbookHost;
class frmMain;

std::unique_ptr<PrintWindowHost> printWindowHostOver(frmMain &window);
std::unique_ptr<QuestionnaireWindowHost> questionnaireWindowHostOver(frmMain &window);
std::unique_ptr<WorkbookHost> workbookHostOver(frmMain &window);
