// Entering the new tab: the second half of the main tab switch
// (ViewEntering.cpp), which only the switch itself runs.
#pragma once

class frmMain;

namespace Tabs {

void enterView(frmMain &m, int OldTab, int NewTab, bool &Cancel, bool &ignoreErrors);

} // namespace Tabs
