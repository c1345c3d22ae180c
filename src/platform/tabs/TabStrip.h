// A tab strip with a cancellable switch. Before the current tab changes,
// whether the user picked a tab or code set CurrTab, the strip raises
// Switch(old, new, cancel); a handler that sets cancel keeps the old tab. When
// the switch goes through, the strip changes its tab (CurrTabChanged) and then
// raises Click. A user click on the tab that is already current raises Click
// alone. A cancelled switch raises no Click.
//
// A tab is hidden exactly while its caption begins with "-"; it keeps its
// index, and hiding the current tab leaves it current.
//
// A caption's underlined letter (after "&") switches to its tab with Alt,
// unless the tab is hidden or the letter is one the window's menus use: the
// menus keep their Alt keys, and such a caption is shown without its mark.
//
// When its shown tabs need more width than the strip has, the strip narrows
// the room beside each caption before it scrolls, so a narrow window still
// shows every caption whole.
#pragma once
#include <QIcon>
#include <QString>
#include <QTabBar>

class TabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit TabStrip(QWidget *parent = nullptr);

    // Appends a tab; returns its index.
    int AddTab(const QString &caption);
    int Tabs() const { return count(); }

    // The current tab (the strip's default value). Setting it raises the switch
    // and, when it goes through, the click; setting the current tab again does nothing.
    int CurrTab() const { return mCurrTab; }
    void setCurrTab(int tab);

    // Caption by tab number; a number outside the strip raises QvError.
    QString TabCaption(int tab) const;
    void setTabCaption(int tab, const QString &caption);
    bool TabVisible(int tab) const;       // the caption does not begin with "-"
    bool TabEnabled(int tab) const;
    void setTabEnabled(int tab, bool on);
    QIcon TabPicture(int tab) const;
    void setTabPicture(int tab, const QIcon &icon);

    // The tab under a point of the strip (pixels), -1 over no tab.
    int TabAt(int x, int y) const;

    // The letters (any case) the window's menus open with Alt; no tab takes them.
    void setMenuLetters(const QString &letters);

signals:
    void Switch(int OldTab, int NewTab, bool &Cancel);
    void CurrTabChanged(int tab);
    void Click();
    // Pointer over the strip: button 1 left, 2 right, 4 middle (0 none); shift 1
    // Shift, 2 Ctrl, 4 Alt; x, y in pixels of the strip.
    void MouseMove(int button, int shift, int x, int y);
    void MouseDown(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    void GotFocus();
    void LostFocus();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The caption as the bar shows it: without the hiding "-", and without
    // the letter mark where the tab may not take its letter.
    QString shownText(int tab) const;
    // The letter a tab's caption marks, lower case; none when it may not take it.
    QChar tabLetter(int tab) const;
    void checkTab(int tab) const;
    // Runs the switch to a tab; returns whether the tab changed.
    bool switchTo(int tab);
    void syncBar();
    // Narrow tabs on or off for the strip's width; true when that changed.
    bool fitTabsToWidth();

    int mCurrTab = -1;
    int mSyncing = 0;
    quint64 mGeneration = 0;
    int mTabRoom = -1;   // the room beside a caption while narrowed; -1 the style's own
    QString mMenuLetters; // lower case
    friend class NarrowTabsStyle;
};
