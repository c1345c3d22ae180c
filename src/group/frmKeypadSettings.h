// The keypad settings dialog: how many keypads the receiver serves, its
// port, the technographer's keypad, the current wave, the group pairwise
// window's refresh interval and three switches. It fills itself from the
// settings, keeps each number field and its spin in step, moves a
// technographer keypad that a participant holds, and applies the
// technographer keypad and the refresh interval at once; its driver
// (IndivBas::subKeypadOptions) reads the rest after the dialog has hidden
// itself, by OK or by Cancel.
#pragma once
#include "group/KeypadOptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

class frmKeypadSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmKeypadSettings(KeypadCode::MainKeypadState &main, QWidget *parent = nullptr);

    QFrame *KeypadDefaults = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;
    QLineEdit *txtMaxNumKeypads = nullptr, *txtFKP = nullptr, *Wave = nullptr, *txtInterval = nullptr;
    QScrollBar *spinMaxNumKeypads = nullptr, *SpinFKP = nullptr, *WaveSpin = nullptr, *scrInterval = nullptr;
    QComboBox *KeyPadPortCombo = nullptr;
    QCheckBox *chkKPoffMove = nullptr, *chkAutoKeypad = nullptr, *Anonymous = nullptr;
    QPushButton *cmdOk = nullptr, *cmdCancel = nullptr, *cmdHelp = nullptr, *cmdTemplates = nullptr;

    // Taken at the end of loading; Cancel puts them back.
    bool mSavedAnonymous = false;
    QString mSavedWave;
    QString mSavedTechnographer;

    // The most keypads the field takes; participants' keypads go up to 250.
    static constexpr int MaxKeypads = 499;

    void cmdDefaults_Click(int index);   // 0 OK, 1 Cancel, 2 Help
    void cmdTemplates_Click();
    // The technographer field lost the focus: the clash rule, then the setting.
    void txtFKP_LostFocus();
    void Wave_LostFocus();
    void recordPort();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void txtMaxNumKeypads_Change();
    void txtInterval_Change();
    static void setSpin(QScrollBar *spin, int value);

    KeypadCode::MainKeypadState &mMain;
    bool mSettingSpin = false;
};
