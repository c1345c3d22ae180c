// The compare-mode dialog: the judgment mode, the comparison type and the
// enforce flag of one node. It works on its own copies of the node's codes;
// the opener reads them back only when the dialog was not cancelled.
#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TreeNode;

class frmSetCompareMode : public QDialog {
    Q_OBJECT
public:
    // parent: the window the dialog and its messages belong to.
    explicit frmSetCompareMode(QWidget *parent);

    // Runs the dialog for a node whose cluster has inActiveAlts active
    // alternatives when it has no children. The out arguments carry the stored
    // codes in and the chosen ones out; they are meaningful only when the
    // result is false. True: cancelled, or the cluster has too few elements.
    bool SetComparisonModes(const TreeNode &inWRTNode, int inActiveAlts, QString &outJMode, QString &outJType,
                            bool &outQMode, bool &outEnforce);

    QPointer<QWidget> mParent;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;
    QRadioButton *optMode[4] = {nullptr, nullptr, nullptr, nullptr};   // 1 verbal, 2 numerical, 3 graphical
    QRadioButton *optType[4] = {nullptr, nullptr, nullptr, nullptr};   // 1 importance, 2 preference, 3 likelihood
    QCheckBox *chkQmode = nullptr, *chkEnforceMode = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;

    // The working values, which always match the controls.
    QString mJMode, mJType;
    bool mQMode = false, mEnforce = false;

    void optMode_Click(int index);
    void optType_Click(int index);
    void chkQmode_Click();
    void chkEnforceMode_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    void done(int r) override;   // every close stores the placement

protected:
    void keyPressEvent(QKeyEvent *e) override;   // Enter is OK, Esc is Cancel, wherever the focus is
    void closeEvent(QCloseEvent *e) override;    // the window's own close asks whether to keep the setting

private:
    bool mClosing = false;
};
