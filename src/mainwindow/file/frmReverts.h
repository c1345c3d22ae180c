// The revert dialog: the revert points of one main window in a grid, with
// "Don't revert" above them; the user picks one. The main window that opened
// it (mParentFrmMain) receives the choice in its mRevertTo: 0 for "Don't
// revert", else the position of the point in that window's mcBackups.
//
// Above the grid the dialog names the model file and the time it was last
// written, so each point's time can be set against it.
//
// OK, Enter or a double-click takes the selected row; Cancel, Esc or the
// close box take "Don't revert"; a digit 1 to 9 selects that point when the
// list has it. The window opens tall enough to show every point, up to the
// screen's height.
#pragma once
#include <QDialog>
#include <QPointer>

class FlexGrid;
class frmMain;
class cBackups;
class QLabel;
class QPushButton;

class frmReverts : public QDialog {
    Q_OBJECT
public:
    explicit frmReverts(frmMain *parentFrmMain);

    QPointer<frmMain> mParentFrmMain;
    FlexGrid *flxReverts = nullptr;
    QLabel *lblModelFile = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

    // Fills the grid: headings, "Don't revert", then one row per point in
    // list order (position, description, time). The row selected is the point
    // at position `selected` (0 "Don't revert"), by default the last one.
    // modelFile, when given, is named above the grid with its own time.
    void subFill(const cBackups &points, const QString &modelFile = QString(), int selected = -1);

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool fcnHandleKey(int key);   // true when the key was the dialog's
};
