// The about box: the product with its version, the maker's notice, a box
// whose Ctrl+Shift click shows the build, and buttons for the support and
// home pages. Shown modally by the help commands.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

class frmHelpAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmHelpAbout(QWidget *parent = nullptr);

    QLabel *lblVersion = nullptr;
    QLabel *lblNotice = nullptr;
    QLabel *lblUserData = nullptr;
    QLabel *lblContactInfo = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdTechSupport = nullptr;
    QPushButton *cmdUpdate = nullptr;

    // The build message: "QV 11 version " + minor + " build " + revision.
    static QString fcnBuildMessage();
    // A mouse button on the user-data box: Shift is 1, Ctrl 2, Alt 4; exactly
    // Shift and Ctrl show the build message.
    void lblUserData_MouseDown(int button, int shift);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};
