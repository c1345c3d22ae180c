// The dialog of the data grid's linking command: a square grid of the ratios
// between the alternatives, above the diagonal, which the user may overwrite
// with judgments of their own. Its buttons only hide it and leave what was
// asked for in mCommand; the caller reads the cells back and unloads it.
#pragma once
#include <QDialog>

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
