// The dialog of the data grid's linking command: a square grid of the ratios
// between the alternatives, above the diagonal, which the user may overwrite
// with judgments of their own. Its buttons only hide it and leave what was
// asked for in mCommand; the caller reads the cells back and unloads it.
#pragma once
#include "engine/Functions.h"
#include "model/records.h"

#include <QDialog>
#include <vector>

class FlexGrid;
class QPushButton;
class clsResizer;

class frmLinkingAltsinDatagrid : public QDialog {
    Q_OBJECT
public:
    explicit frmLinkingAltsinDatagrid(QWidget *parent = nullptr);
    ~frmLinkingAltsinDatagrid() override;

    FlexGrid *grid = nullptr;
    QPushButton *cmdCalculate = nullptr, *cmdEraseJudgments = nullptr, *cmdCancel = nullptr;
    QString mCommand;   // "GO", "ERASE" or "CANCEL"

    // One alternative the dialog shows, with its current value under the objective.
    struct Shown {
        QString AID;
        QString name;
        double value = 0.0;
    };
    // The grid for these alternatives under WRT: their names head the rows
    // and columns, each as wide as its name's longest word; above the
    // diagonal the stored judgments (real entries) and the ratios of the
    // current values (artificial ones). Returns those entries, 1-based.
    Functions::SingleMatrix fill(const cJudgments &judgments, const QString &WRT, const std::vector<Shown> &shown);

    void choose(const QString &command);
    // A key typed into the cell (row, col): above the diagonal the cell is
    // marked as the user's own entry; on and below it the key is discarded.
    void grid_KeyPressEdit(int row, int col, int &keyAscii);
    void reject() override;   // Esc, like the Cancel button

protected:
    void closeEvent(QCloseEvent *e) override;   // the close box cancels and only hides
    void resizeEvent(QResizeEvent *e) override;

private:
    clsResizer *mResizer = nullptr;
};
