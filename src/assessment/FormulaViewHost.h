// What the formula grid (tab 7) and the utility curve (tab 9) ask of the main
// window that makes them: the data grid's switches while a formula change
// moves the user there, the recording of a formula's values, and the steps of
// the window's own data grid and bounds dialog the curve runs. The window
// gives one to each view when it makes it (mainwindow/areas/frmMain_assessment.cpp);
// each method forwards to the window's member of the same name.
#pragma once
#include <QString>
#include <QVariant>

class FormulaViewHost {
public:
    virtual ~FormulaViewHost() = default;

    // ---- the data grid's switches ----
    virtual void setIeSwitchInAltsDataGrid(bool on) = 0;   // the data grid's switch-in does nothing
    virtual void setKeepDataGridColumn(bool on) = 0;   // the caller placed the data grid's current column itself
    virtual bool setPastingFormulas(bool on) = 0;   // a formula paste runs over several objectives; answers the earlier state
    virtual QVariant mDataGridLeftCol() = 0;   // first scrolling column when the data grid was last left

    // ---- the window's steps ----
    virtual void checkAnDoFormulaAddition() = 0;
    virtual void setOrigIntensitiesCollection(const QString &WRT) = 0;
    virtual void subDataToValuesViaFormulas(const QString &WRT) = 0;   // empty WRT: every objective with data
    virtual void flxData_EnterCell() = 0;
    virtual void subEnterHighLowValues() = 0;   // asks for the bounds the curve needs
};
