// The two Word exchange dialogs and the commands that open them. Each opening
// builds a fresh dialog, so no choice outlives it; the buttons hand the
// choices to the session that owns the main window.
#pragma once

#include "common/clsMousePointer.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmIOtoWord : public QDialog {
    Q_OBJECT
public:
    // The dialog of the command run from the window the host session owns
    // (null for a window no session owns).
    explicit frmIOtoWord(QObject *session);

    QGroupBox *Frame35 = nullptr, *Frame31 = nullptr, *Frame37 = nullptr, *Frame34 = nullptr, *Frame36 = nullptr;
    QCheckBox *chkHtoWord[4] = {};   // 1 InfoDocs, 2 Notes, 3 Notes for All Active Participants
    QCheckBox *chkIncludeIDs = nullptr, *chkBorders = nullptr, *chkNumberHierarchy = nullptr;
    QRadioButton *optAllAlts[2] = {};
    QPushButton *cmdHierarchyToWord = nullptr, *cmdAlternativesToWord = nullptr, *cmdCancel = nullptr;

    void cmdHierarchyToWord_Click();
    void cmdAlternativesToWord_Click();

private:
    clsMousePointer mArrow;
    QPointer<QObject> mSession;   // the host session of the window, as Exchange::calls() knows it
};

class frmIOFromWord : public QDialog {
    Q_OBJECT
public:
    explicit frmIOFromWord(QObject *session);   // as frmIOtoWord's

    QGroupBox *Frame16 = nullptr;
    QLabel *Label1 = nullptr, *Label4 = nullptr;
    QLineEdit *txtInputWordDoc = nullptr;
    QPushButton *cmdBrowse = nullptr, *cmdInputHierarchyFromWordDoc = nullptr, *cmdInputAltsFromWordDoc = nullptr,
                *cmdCancel = nullptr;

    void cmdBrowse_Click();
    void cmdInputHierarchyFromWordDoc_Click();
    void cmdInputAltsFromWordDoc_Click();

private:
    void readBack(bool hierarchy);
    clsMousePointer mArrow;
    QPointer<QObject> mSession;   // the host session of the window, as Exchange::calls() knows it
};

namespace Exchange {

// "ID_FileIOtoWord" and "ID_FileIOfromWord": the dialog, modal, without
// owner, for the window the host session owns (as Exchange::calls().sessionOf
// finds it; null for none).
void DoOutputToWord(QObject *session);
void DoInputFromWord(QObject *session);

// The number a column box gives: its leading number, halves to even; 0 when none.
int columnNumber(const QString &text);

} // namespace Exchange
