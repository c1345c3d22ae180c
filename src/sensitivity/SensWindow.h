// The frame every sensitivity window stands in: the toolbar and the Window
// menu that send command words to the coordinator, the File and Options
// entries the windows share, the two-panel status bar, the legend labels
// beside the plotted alternatives and the hidden relay button `Trick`
// through which the coordinator makes a window repaint or lay itself out.
//
// Each graph plugs its own plot widget into the frame (SensPlot, made by the
// factory registered for its kind); every kind registers its plot as the
// program starts.
#pragma once
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRectF>
#include <QString>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

class QMenu;
class QToolBar;
class SensClass;
class SensWindow;

// The relay: a writer sets Tag to a word and then Value to true, which runs
// the window's handler at once, although the button is hidden and disabled.
class RelayButton : public QPushButton {
    Q_OBJECT
public:
    explicit RelayButton(QWidget *parent, std::function<void()> handler);
    QString Tag;
    void setValue(bool value);

private:
    std::function<void()> mHandler;
};

// A graph inside a sensitivity window.
class SensPlot : public QWidget {
    Q_OBJECT
public:
    explicit SensPlot(SensWindow &frame);
    SensWindow &frame() const { return *mFrame; }
    SensClass *sens() const;
    // The relay words: "repaint" draws again from the coordinator's numbers,
    // "resize" lays the graph out again and draws.
    virtual void relayRepaint() { update(); }
    virtual void relayResize() { formResize(); }
    // The window's layout routine; the frame runs it on every resize.
    virtual void formResize() { update(); }
    // While true, resizes do nothing (the graph is sizing itself or painting).
    virtual bool busy() const { return false; }
    // The two-dimensional plot shows costs: its legend labels name them.
    virtual bool costsShown() const { return false; }
    // The two-dimensional plot shows its projections: it is repainted after a drag.
    virtual bool showsProjections() const { return false; }
    // The graph's own steps when its window loads, after the frame's.
    virtual void formLoad() {}
    // The graph's own entries of the Options menu, after "&Home".
    virtual void addOptionsEntries(QMenu *options) { (void)options; }
    // The graph's own top menus, between "&Options" and "&Window".
    virtual void addTopMenus(SensWindow &frame) { (void)frame; }
    // A graph that prints answers File > Print and Print Preview itself.
    virtual bool printable() const { return false; }
    // File > Print Preview composes the page (and shows the preview unless the
    // page is for the printer or the clipboard); File > Print prints it.
    virtual void mnuFilePrintPreview_Click() {}
    virtual void mnuFilePrint_Click() {}
    void filePrint() { mnuFilePrint_Click(); }
    void filePrintPreview() { mnuFilePrintPreview_Click(); }

protected:
    // Over empty ground the status bar shows its base text again.
    void mouseMoveEvent(QMouseEvent *e) override;
    // A point of the widget in pixels as twips of the plot.
    static QPointF toTwips(const QPointF &pixels);

private:
    SensWindow *mFrame;
};

namespace SensPlots {
using Factory = std::function<SensPlot *(SensWindow &)>;
// The plot of a kind (1 to 5); an empty factory takes it away again.
void setFactory(int kind, Factory factory);
bool available(int kind);
// Twips rounded to whole ones, halves to even, as every plot places its parts.
inline double whole(double v) { return std::nearbyint(v); }
// The marks a plot's tag holds while it ignores the coordinator's updates, and
// while the user drags one of its parts.
inline const QString kIgnoreUpdate = QStringLiteral("IgnoreUpdate");
inline const QString kMove = QStringLiteral("Move");
// A caption in its box in a plot's scene, in twips of the plot's area.
struct SceneText {
    QString caption;
    QRectF box;
    bool shown = false;
};
} // namespace SensPlots

// A label naming one alternative beside its line, bar or circle.
class LegendLabel : public QLabel {
    Q_OBJECT
public:
    LegendLabel(SensWindow &frame, int index, QWidget *parent);
    static QFont legendFont();
    int index() const { return mIndex; }
    // The name shown: whole when the label's shown width holds it, else cut
    // with an ellipsis, the whole name then in the tooltip, as every name of
    // the program that does not fit its room.
    void setName(const QString &name);
    QString name() const { return mName; }
    // The name as it fits a width in a font, for the printed legend.
    static QString fitted(const QString &name, const QFont &font, double width);
    void click();          // brought in front of the other controls
    void doubleClick();    // sent behind them
    void pointAt();        // the status bar names the alternative

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void fitName();
    SensWindow *mFrame;
    int mIndex;
    QString mName;
};

class SensWindow : public QMainWindow {
    Q_OBJECT
public:
    SensWindow(int kind, SensClass *owner);
    ~SensWindow() override;

    static QString formName(int kind);   // "frmPerformance", ... ; empty for another number
    static int helpContext(int kind);
    // The words of the toolbar, in order (the window's own kind is missing).
    static QStringList toolbarWords(int kind);
    // Every loaded sensitivity window of the process, in the order they loaded.
    static QList<SensWindow *> loadedInOrder();

    int kind() const { return mKind; }
    QPointer<SensClass> mParentSensClass;
    bool isLoaded() const { return mLoaded; }
    bool mLoading = false;

    // Runs the opening steps once; a loaded window stays as it is.
    void Load();
    // Hides the window and lets go of its controls; a later Load starts afresh.
    void Unload();
    void SetStatusBar();
    QString baseStatusText() const;              // "Sensitivity w.r.t.: " and the node's path
    QString panelText(int panel) const;          // 1 or 2
    void setPanelText(int panel, const QString &text);

    // The relay's handler.
    void Trick_Click();
    // The window's layout: the plot's, unless the window is loading or the plot busy.
    void Form_Resize();
    // Sends a command word to the coordinator.
    void sendWord(const QString &word);
    // The size a graph keeps its window at, each side at least least pixels:
    // a window the coordinator tiles keeps the size of its tile, which a
    // small screen makes smaller than that.
    QSize keptSize(const QSize &least) const;
    // The size the coordinator gave the window as a tile (empty for none).
    void setTileSize(const QSize &size) { mTileSize = size; }

    // Controls of the frame; null while the window is not loaded.
    RelayButton *Trick = nullptr;
    QToolBar *toolbar = nullptr;
    QLabel *sbPanel1 = nullptr, *sbPanel2 = nullptr;
    QMenu *mnuFile = nullptr, *mnuOptions = nullptr, *mnuWindowTop = nullptr;
    QAction *mnuFilePrint = nullptr, *mnuFilePrintPreview = nullptr, *mnuFileExit = nullptr;
    QAction *mnuHome = nullptr, *mnuPatterns = nullptr, *mnuOverlap = nullptr, *mnuSortUnsort = nullptr;
    std::array<QAction *, 10> mnuWindow{};     // 1..9
    std::vector<QPointer<LegendLabel>> legendLabels;   // 1..mNumAlt; 0 unused
    SensPlot *plot() const { return mPlot; }
    // The labels 1..mNumAlt, made on parent (the plot) from the template size and font.
    void loadLegendLabels(QWidget *parent);
    // A top menu of the graph, placed before "&Window".
    QMenu *addTopMenu(const QString &title);
    // "&Overlap" and "&Patterns": flip the coordinator's switch and lay out
    // the performance and gradient windows again.
    void mnuOverlap_Click();
    void mnuPatterns_Click();

signals:
    void windowHidden();   // the window unloaded

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QSize mTileSize;
    void buildMenus();
    void buildToolbar();
    void notAvailable(const QString &command);
    int mKind;
    bool mLoaded = false;
    QPointer<SensPlot> mPlot;
};

namespace SensLayout {
// The cost a two-dimensional plot's legend label shows: the leading decimal
// number of the cost text (blanks ignored, a point as decimal separator, 0
// when it begins with no number), rounded and grouped by thousands after a
// dollar sign.
QString costCaption(const QString &costText, const QLocale &locale);
// The room (twips) of the legend column beside a plot: the template's width,
// or as much more as the widest alternative name needs in the legend's font,
// up to a third of the plot's width; a name wider still is cut in its label.
// While the graph is drawn onto a page, the room the names take there.
double legendRoom(const SensClass &s, double templateTwips, double plotTwips);
} // namespace SensLayout
