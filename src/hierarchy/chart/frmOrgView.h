// The hierarchy chart window: the open model drawn as an organisation chart,
// taken once when the window loads (the goal, the objectives as in the tree,
// and one leaf per active alternative below every covering objective). What
// the user does in the chart (adding, deleting, cutting, pasting nodes)
// changes the picture only, never the model. Its menus lay the chart out,
// colour it, change its fonts and distances, and print or copy it.
#pragma once
#include <QMainWindow>
#include <QPointer>
#include <memory>

class frmMain;
class ModelContext;
class OrgChart;
class QPrinter;
class ToolbarControl;

class frmOrgView : public QMainWindow {
    Q_OBJECT
public:
    explicit frmOrgView(QWidget *parent = nullptr);
    ~frmOrgView() override;

    // Builds the chart from the window's model and shows the window.
    void Form_Load(ModelContext &m);
    // A clicked tool, by key.
    void tblTB_ToolClick(const QString &key);

    OrgChart *TB = nullptr;
    ToolbarControl *tblTB = nullptr;

    // The printer that "Print" uses: the system's default printer, until
    // someone points it elsewhere (tests print to a PDF file).
    QPrinter &printer();
    // The number that "Add Node" gave last (10000 before the first).
    qint32 addNodeCounter() const { return mAddNodeCounter; }
    int beeps() const { return mBeeps; }

    static constexpr int HelpContext = 95;

    // The shared window of the picture command; null while it is not loaded.
    static frmOrgView *sharedWindow();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createTools();
    void beep();
    void printChart(int what);
    void chooseColor(int which);
    void chooseFont();
    void askDistance(bool child);
    void askLinkThickness();
    void fontStep(bool up);
    void toggle(const QString &key);
    void setPicture(int state);
    void setOption(const QString &key);
    template <class F> void hourglass(F &&f);

    QWidget *picBlank = nullptr;
    std::unique_ptr<QPrinter> mPrinter;
    qint32 mAddNodeCounter = 10000;
    int mBeeps = 0;
};

namespace HierarchyChart {
// "Hierarch&y View": a new chart window of the model m, modeless, over
// parent (its main window); the second form takes both from the window.
frmOrgView *openNewView(ModelContext &m, QWidget *parent);
frmOrgView *openNewView(frmMain &m);
// The picture command: the one shared chart window, loaded when it is not,
// else only brought forward with the chart it has.
frmOrgView *subShowHierarchyDiagram(ModelContext &m, QWidget *parent);
frmOrgView *subShowHierarchyDiagram(frmMain &m);
} // namespace HierarchyChart
