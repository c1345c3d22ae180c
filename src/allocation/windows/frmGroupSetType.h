// The small modal dialog that asks for a group's name and type (1 at most
// one member funded, 2 exactly one, 3 at least one). The caller fills it for
// an edit, shows it (Prompt::ExecDialog, tag "frmGroupSetType") and goes on
// only when the dialog was accepted: a cancelled dialog carries an ESC
// character in its Tag.
#pragma once
#include <QDialog>
#include <QPixmap>

class QLineEdit;
class QPushButton;
class QRadioButton;

class frmGroupSetType : public QDialog {
    Q_OBJECT
public:
    explicit frmGroupSetType(QWidget *parent = nullptr);

    // The longest name the model's table keeps.
    static constexpr int MaxNameLength = 255;

    QLineEdit *txtGroupName = nullptr;
    // Index 1 to 3 (the type codes); index 0 unused.
    QRadioButton *optGroupType[4] = {};
    QPushButton *cmdOK = nullptr, *Cancel = nullptr;
    // ESC (code 27) once the dialog was cancelled.
    QString Tag;

    // The chosen type code, 0 when none is chosen.
    int chosenType() const;
    // Chooses the option of a code; any other code chooses none.
    void setType(int code);
    bool cancelled() const { return Tag == QString(QChar(27)); }

    // OK: refuses a missing type, an empty or too long name (with a message)
    // and otherwise hides the dialog accepted.
    void accept() override;
    // Cancel and Esc: the cancel mark, then hidden.
    void reject() override;

    // The icon of a type code (an empty picture for any other code).
    static QPixmap typeIcon(int code);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void placeButtons();
};
