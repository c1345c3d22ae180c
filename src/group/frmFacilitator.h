// "Facilitator Menus": the technographer's keypad command pages of the group
// window the keypads serve, one page of ten commands at a time. The pages are
// retitled and their keys given commands here, put back to the defaults,
// printed, and kept in the settings (group/KeypadVotes.h has the table).
// While it is open it holds the receiver, so technographer keys reach it.
#pragma once
#include "group/GroupWindowHost.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <memory>

class frmMain;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
namespace Keypads { class KeypadReceiver; }

class frmFacilitator : public QDialog {
    Q_OBJECT
public:
    explicit frmFacilitator(frmMain &main, QWidget *parent = nullptr);
    ~frmFacilitator() override;

    // Shows the pages modally for the current window kind.
    static void showPages(frmMain &main);
    // The open window, or none.
    static frmFacilitator *current();

    void subShowPage(int page);
    void setCommandPullDown();
    void lblText_Click(int row);
    void cCommands_Click();
    void txtTitle_Change();
    void spinPage_Change();
    void txtPage_Change();
    void cmdDefaults_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void Reply3_FacilitatorKey(const QString &key);
    void mnuFilePrint_Click();
    void mnuFilePrintPreview_Click();

    int shownPage() const;
    qint16 mSelectedRow = 0;
    bool mbChanged = false;

    QLineEdit *txtTitle = nullptr;
    QLineEdit *txtPage = nullptr;
    QScrollBar *spinPage = nullptr;
    QComboBox *cCommands = nullptr;
    std::array<QLabel *, 11> lblButton{};
    std::array<QLabel *, 11> lblText{};
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr, *cmdDefaults = nullptr;
    Keypads::KeypadReceiver *Reply3 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void paintRows();
    frmMain &mMain;
    std::unique_ptr<GroupWindowHost> mHost;   // the main window's services
    bool mShowing = false;
};
