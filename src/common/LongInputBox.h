// The long input box: one line of answer under a prompt of several lines,
// sized to the longest answer the caller accepts, masked for passwords, and in
// a second mode a list of the model's alternatives that completes what the
// user types.
#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Globals {

// Asks for one line of text. defaultText "AutoMatch" offers the current main
// window's global alternatives in a completing list instead of a text field;
// a default ending with "|H" puts the cursor after it instead of selecting it.
// maxLength 0 is no limit; password masks the answer. Returns the answer (which
// may be empty) for OK and the single character 27 for Cancel. Shown through the
// prompt layer with the tag "frmLongInputBox".
QString fcnLongInputBox(const QString &prompt, const QString &title, const QString &defaultText, qint16 maxLength,
                        bool password);

} // namespace Globals

class frmLongInputBox : public QDialog {
    Q_OBJECT
public:
    explicit frmLongInputBox(QWidget *parent = nullptr);

    // Help topic of the next box; set back to 0 when the box unloads.
    static int &HelpContextID();

    // Prepares the box as the entry does, before it is shown.
    void prepare(const QString &prompt, const QString &title, const QString &defaultText, qint16 maxLength, bool password);
    // The answer: the field's text after OK, character 27 after Cancel.
    QString result() const { return mResult; }
    bool listMode() const { return mListMode; }
    double widthTwips() const { return mWidthTwips; }

    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QComboBox *cmbFindAlternative = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Cancel = nullptr;

public slots:
    void done(int r) override;
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showSelection();
    static void selectFromStart(QLineEdit *e);
    bool complete(const QString &typed);   // completion in the list; true when the key is consumed
    QString mResult;
    bool mListMode = false;
    bool mCursorAtEnd = false;
    bool mAnswered = false;
    double mWidthTwips = 5000;
};
