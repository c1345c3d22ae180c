// The preview window of the sensitivity graphs ("Printing Sensitivity
// Graphs"): a PreviewWindow whose page, vpSens, a sensitivity window draws
// its graph on, and which adds the furniture of every such page: the tables
// of the objectives' and alternatives' names below the graph, and the date,
// "Page n of m" and the user's name on every page. It takes what it prints as
// plain values; it knows no sensitivity window, the windows that built or
// print its page are kept only as objects (mParent, ParentSensForm) for
// their owner.
#pragma once
#include "platform/printing/PreviewWindow.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <functional>

namespace Printing {

class frmPrintSensGraphs : public PreviewWindow {
    Q_OBJECT
public:
    // Margins of a printed sensitivity page, twips.
    static constexpr double PageMargin = 1440;
    // The height of the objectives table as designed: less room than this
    // below its heading puts the table on the next page.
    static constexpr double ObjectivesTableHeight = 2175;
    // Short labels in the names tables: at most this many characters.
    static constexpr int LabelLength = 12;

    explicit frmPrintSensGraphs(QWidget *parent = nullptr);

    PageDocument &vpSens() { return document(); }

    // A fresh window with the page turned as orientation says (0 portrait,
    // 1 landscape); isLoaded() is then true until the window closes.
    void load(int orientation);
    bool isLoaded() const { return mLoaded; }

    // Starts the page: a new document with margins of one inch, or none for
    // the clipboard, the cursor at the top margin.
    void beginPage(bool forClipboard);
    // Page twips per window twip across and down, for a window of that size
    // drawing onto the page (0 for a window without size).
    double printScale(double windowWidth) const;
    double printScaleY(double windowHeight) const;
    // Ends the document; shows the window (modeless) when asked.
    void endPage(bool show);

    // The two names tables at the cursor. Objectives: a short label (the
    // label without trailing blanks, cut to 12 characters) and the full name;
    // alternatives: the name cut the same way and the full name, struck
    // through for an infeasible alternative.
    void Print_ObjAndAltNames(const QStringList &objectiveLabels, const QStringList &objectiveNames,
                              const QStringList &alternativeNames, const QList<bool> &infeasible);
    // Date, "Page n of m" and the user's name (when not empty) over every
    // page; nothing on a page for the clipboard.
    void Print_PageNumbersAndDateAndName(bool forClipboard, const QString &userName, const QDate &date = QDate::currentDate());
    // The page set-up dialog for the given orientation (0 portrait, 1
    // landscape); the orientation chosen, or the given one when cancelled.
    // The page on show is not rebuilt.
    int PrintOptionsSetup(int orientation);

    // The short label of a name in the tables.
    static QString shortLabel(const QString &text);

    // The window that asked to print, and the one whose graph is on the page.
    QPointer<QObject> mParent;
    QObject *ParentSensForm() const { return mParentSensForm; }
    void setParentSensForm(QObject *form) { mParentSensForm = form; }
    // True while the preview's own Print runs PrintSetup.
    bool mPrintFromPreview = false;
    // Print and save of the page already built; without it, the printer dialog
    // and the pages of vpSens. Returns true when something was printed or saved.
    std::function<bool()> PrintSetup;
    // The orientation the page set-up chose (0 portrait, 1 landscape).
    int chosenOrientation() const { return mOrientation; }

signals:
    void orientationChosen(int orientation);

private:
    void printBuiltPage();
    QPointer<QObject> mParentSensForm;
    bool mLoaded = false;
    int mOrientation = 0;
};

} // namespace Printing
