// The program's own message box for questions answered by one of several
// named choice buttons: the caller gets the number of the button pressed, 0
// for cancel. Two captions select special layouts on the same window: the
// offer of the sensitivity graphs ("Show Sensitivity graph?"), which can
// carry a "Don't show this message again" box, and the update offer
// ("Quorvane"), which shows an editable update interval in days. A button
// count of 0 or less shows a modeless notice at a given position instead.
//
// Layout is worked in character units as the window was designed: one
// horizontal unit is 120 twips, one vertical unit 240 twips.
#pragma once
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class MBform : public QDialog {
    Q_OBJECT
public:
    // Asks the question. captions are read at 1..n (index 0 is not read); an
    // "&" before a letter makes it the button's accelerator. defaultButton is
    // the number of the button that has the focus first. result receives the
    // number of the pressed button (0 for cancel). In the notice mode (n <= 0)
    // defaultButton is the window's top and result its left, in twips, and the
    // call returns at once. Shown through the prompt layer with the tag "MBform".
    static void MBformsub(const QString &caption, const QString &prompt, const QVariant &buttonCount,
                          const QStringList &captions, const QVariant &defaultButton, QVariant &result,
                          bool showDontShow = false);

    // The question box MBformsub shows for n >= 1 buttons, built and placed, not shown.
    static std::unique_ptr<MBform> question(const QString &caption, const QString &prompt, int n, const QStringList &captions,
                                            int defaultButton, bool showDontShow, QWidget *owner);

    // Help topic of the next box; set back to 0 when the box unloads.
    static int &HelpContextID();
    // The notice of the notice mode while it exists.
    static MBform *fcnNotice();

    explicit MBform(QWidget *parent = nullptr);
    ~MBform() override;

    // Controls as the window names them; buttons are cmd[0] ("<Cancel>") .. cmd[n].
    QLabel *lbl = nullptr;
    std::vector<QPushButton *> cmd;
    QCheckBox *chkDontShow = nullptr;
    QLabel *lblPrompt = nullptr;
    QLineEdit *txtPrompt = nullptr;
    QLabel *lblDays = nullptr;
    QLabel *lblNotifyOfUpdates = nullptr;

    // The window's size in twips, as the layout set it.
    double widthTwips() const { return mWidth; }
    double heightTwips() const { return mHeight; }
    // The answer so far: the pressed button, 0 before any.
    int answer() const { return mAnswer; }
    int defaultButton() const { return mDefault; }

    static constexpr double UnitX = 120, UnitY = 240;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Geo {
        double left = 0, top = 0, width = 0, height = 0;   // character units
        double right() const { return left + width; }
        double bottom() const { return top + height; }
    };
    void build(const QString &caption, const QString &prompt, int n, const QStringList &captions, int defaultButton,
               bool showDontShow);
    void layoutSensitivity(bool showDontShow);
    void layoutUpdate(bool showDontShow);
    void place();
    double textWidth(const QString &text) const;    // character units
    double textHeight(const QString &text) const;
    void press(int index);
    int acceleratorButton(const QString &keyText) const;

    int mCount = 0;
    QStringList mCaptions;   // 1..n
    std::vector<Geo> mCmd;
    Geo mLbl, mChk, mLblPrompt, mTxt, mDays, mNotify;
    double mWidth = 7485, mHeight = 615;   // twips
    int mAnswer = 0;
    bool mPressed = false;
    int mDefault = 0;
    bool mBold = true;
};
