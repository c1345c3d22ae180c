// The direct-entry dialog: the priorities of the elements of the current
// cluster typed as numbers instead of judged pair by pair. It stores nothing
// in the model: it keeps the values (column 2), shows them normalised to a sum
// of 1 (column 1), their total and a bar for each (column 3). The main window
// turns the values into judgments of its grid after OK (AssessmentCommands_directentry.cpp).
#pragma once
#include <QDialog>
#include <QStringList>

class FlexGrid;
class QPushButton;

class frmAssessmentDirect : public QDialog {
    Q_OBJECT
public:
    // labels: the element names, one row each, in cluster order.
    explicit frmAssessmentDirect(const QStringList &labels, QWidget *parent = nullptr);
    ~frmAssessmentDirect() override;

    FlexGrid *flxDirect = nullptr;
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;
    qint16 action = 0;                    // 1 after OK, 0 after Cancel
    double mLargestBarPercent = 80;       // the bar length of the largest value
    bool mDraggingLargest = false;        // the bar being dragged is the largest one
    bool mButtonDown = false;             // the left button went down on a row and has not come up
    int mDragRow = 0;                     // the row it went down on; 0 none

    int elements() const;                 // n: the rows between the header and the total
    QString value(int row) const;         // the text of the row's value cell
    // Recomputes the total, the priorities and the bars after (row, col) changed.
    void flxDirect_AfterEdit(int row, int col);
    // A typed entry: checked as the grid's editor checks it; when refused the
    // message is shown and nothing changes; when accepted the cell takes the
    // text and the recalculation runs. Returns whether it was accepted.
    bool enterValue(int row, int col, const QString &text);
    // The message that refuses a typed text for a column, empty when accepted.
    static QString validationMessage(int col, const QString &text);

    // Dragging a bar (column 3) sets its row's value in proportion to the
    // largest bar; dragging the largest one changes the scale instead, so the
    // other bars keep their lengths. X in twips in the grid's client area.
    void flxDirect_MouseDown(int Button, double X);
    void flxDirect_MouseMove(int Button, double X);
    void flxDirect_MouseUp();

    void cmdOK_Click();
    void cmdCancel_Click();

    void done(int r) override;            // every closing sets action

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitBarColumn();                  // column 3 fills the grid's width
};
