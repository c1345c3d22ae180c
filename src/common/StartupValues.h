// The process-wide values a main window's start-up reads from the user's
// settings, apart from the window: the computations that use some of them
// (the keypads of the active participants) need no window.
#pragma once
#include <QString>
#include <QtGlobal>

namespace StartupSettings {

// Process-wide values the start-up reads from the settings (separators, keypads,
// printing, the allocation windows' font sizes); every main window's start-up
// sets them again.
struct ProcessValues {
    QString gDecimalSeparator = QStringLiteral(".");
    QString gWindowsVersion;                 // the operating system's name
    bool gAutoKeypad = false, gKeypadsOffWhenMove = false;
    int gAutoRefreshInterval = 0;
    qint16 gKeypadComPort = 1, gKeypadMaxNum = 50, gKeypadTechnographer = 0;
    qint16 gRatFacilitatorPage = 1, gPairFacilitatorPage = 1;
    bool gPrintDateTime = true, gPrintPageNumbers = true;
    qint16 gPrintUserNameCompany = 1;
    QString gUserName, gUserCompany;
    float gBXMainFontSize = 8, gBXGroupsFontSize = 10, gBXFundingPoolsFontSize = 10;
    float gBXDependenciesFontSize = 10, gBXRisksFontSize = 10, gBXIncrBudgetsFontSize = 10;
};
ProcessValues &values();

} // namespace StartupSettings
