// The formula grid (tab 7): one row per covering objective in tree order with
// its name, the word of its formula type and its curve's range or its
// intensities. Only the type cell is edited here, through the formula-type
// command; copying one row's formula onto others is here too. The main
// window creates it into the tab's page and forwards its named members.
#pragma once
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "platform/KeyedCollection.h"
#include "platform/tree/TreeControl.h"

class ChangeFollower;
class FormulaViewHost;
class ModelContext;
class frmMain;
class FlexGrid;
class QWidget;
struct llCritFormula;

class FormulaGridView : public QObject {
    Q_OBJECT
public:
    FormulaGridView(frmMain &m, std::unique_ptr<FormulaViewHost> host);
    ~FormulaGridView() override;
    void subCreateControls(QWidget *page);

    FlexGrid *flxFormulas = nullptr;
    int mFormulaCopyRow = 0;   // the row the copy command remembered; 0 none
    QString mFlxFormulasPriorText;   // the type cell's text before an edit, which a declined change puts back

    // The covering objectives in tree order (the grid refilled when out of date).
    void LLcritFormulasLoad(KeyedCollection<TreeNode> &objectives);
    void setFormulaRowText(int row);
    void subSwitchInFormulaGrid();

    // The grid's notifications.
    void flxFormulas_BeforeEdit(int row, int col, bool &cancel);
    void flxFormulas_ChangeEdit();
    void flxFormulas_EnterCell();
    void flxFormulas_MouseDown(int button, int shift, double x, double y);
    void flxFormulas_MouseMove(int button, int shift, double x, double y);
    void flxFormulas_DblClick();

    // Copy and paste of a row's formula.
    void mnuFormulaEditCopy_Click();
    void mnuFormulaEditPaste_Click();

    // The six types the type cell offers, in order, and the list text of their words.
    static const std::vector<int> &offeredTypes();
    static QString typeList();

private:
    frmMain &m;
    ModelContext &model;   // the same window's model
    std::unique_ptr<FormulaViewHost> mHost;   // the window's services the grid's commands run
    KeyedCollection<TreeNode> mKept;   // the objectives of the last load
    // The grid follows the formulas: a row whose objective's formula changed
    // by another hand is written again from the model after the command; its
    // own type cell and paste write their rows themselves (their origin is
    // this view).
    ChangeFollower *mFollower = nullptr;
    void writeRow(int row, const llCritFormula *f, bool showNone);
    QString objectiveOf(int row) const;
    int lastObjectiveRow() const;
    void writeIntensities(int row, const QString &WRT, const QString &ftype);
};
