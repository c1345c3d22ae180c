// A banded report: five bands of controls laid onto pages by a run that
// fetches one record at a time.
//
// A layout sets up the bands (page header, group header, detail, group
// footer, page footer) with their controls, declares its data fields and
// gives its callbacks; a run then
//   - calls the initialise and report-start callbacks,
//   - fetches records until the fetch callback sets its end-of-data flag
//     (that call's record is not printed),
//   - prints a group header whenever the grouping field changes (once at the
//     start when there is no grouping field) and the group footer when the
//     group ends, the detail band once per record,
//   - starts a new page when a band does not fit above the page footer, with
//     the page header and, inside a group, the group header again on top.
// A band is as high as its height or its lowest visible control, whichever
// is more. A report wider than the page's printable width prints each page
// in column bands of that width, left to right, with the controls marked
// `repeated` printed on every column band at their own place (the rows'
// other columns move right of those), and the page number on every page.
//
// Every measure is in twips (1440 to the inch). Control boxes are relative
// to their band: x from the left margin, y from the band's top.
#pragma once
#include "platform/reports/ReportPages.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;

namespace ReportEngine {

// US Letter with one inch all round, the paper of the allocation reports.
constexpr double LetterWidth = 12240;
constexpr double LetterHeight = 15840;
constexpr double DefaultMargin = 1440;

enum class ControlKind {
    Label,      // `text` as it stands
    Field,      // the value of `dataField` (formatted by `format` when it is a number), else `text`
    CheckBox,   // ticked by the value of `dataField`, else by `checked`; `text` is its caption
    Rule,       // a line from the box's top-left to its bottom-right corner
    Picture,    // `image` scaled into the box, or `draw` called on the page painter
    PageNumber  // the page's number over the whole collection; `text` with "%1" replaced when it holds one
};

struct Control {
    ControlKind kind = ControlKind::Label;
    QString name;                 // the layout's own name for it
    QRectF box;                   // twips, relative to the band
    QString text;
    QString dataField;            // matched to the declared fields without regard to case
    QString format;               // a Conv::Format pattern for numbers; empty: the value's own text
    QFont font = defaultFont();   // points
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor foreColor = Qt::black;
    QColor backColor;             // invalid: transparent
    bool wordWrap = true;
    // Labels and fields: a text wider than the box on one line is drawn on
    // one line ending in "…", measured in the font it is drawn with on the
    // page's paint device (wordWrap is then not used). The placed item keeps
    // the whole text, so the file exports still show it.
    bool elide = false;
    bool checked = false;
    bool visible = true;
    bool repeated = false;        // printed on every column band of a wide report
    bool border = false;          // labels and fields: a thin frame round the box
    double lineWidth = 15;        // rules
    QImage image;                 // pictures
    // A vector picture (a chart scene rendered by QGraphicsScene::render):
    // drawn into the box (page twips) on the page's painter.
    std::function<void(QPainter &painter, const QRectF &box)> draw;

    // Arial 10 pt, the reports' text.
    static QFont defaultFont();
};

enum class BandKind { PageHeader, GroupHeader, Detail, GroupFooter, PageFooter };

class Report;

class Band {
public:
    explicit Band(Report &report, BandKind kind) : mReport(&report), mKind(kind) {}
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    BandKind kind() const { return mKind; }
    double height = 0;            // as designed; the band grows to its lowest visible control
    QColor backColor = Qt::white;
    bool opaque = false;          // paints backColor behind its controls when true
    bool visible = true;

    // Adds a control; the pointer stays valid as long as the band. The
    // report's printable width grows to the control's right edge.
    Control *add(const Control &control);
    Control *addLabel(const QString &name, const QString &text, const QRectF &box,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    Control *addField(const QString &name, const QString &dataField, const QRectF &box,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    Control *addCheckBox(const QString &name, const QString &dataField, const QRectF &box);
    Control *addRule(const QString &name, const QPointF &from, const QPointF &to);
    Control *addPageNumber(const QString &name, const QRectF &box, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignTop);
    const std::vector<std::unique_ptr<Control>> &controls() const { return mControls; }
    void clear() { mControls.clear(); }

    // The height the band prints with: its height or its lowest visible control.
    double printedHeight() const;

private:
    Report *mReport;
    BandKind mKind;
    std::vector<std::unique_ptr<Control>> mControls;
};

class Report {
public:
    Report();
    virtual ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // ---- the page ------------------------------------------------------------
    QString title;                // the contents entry of the run
    QString printerName;          // kept for the layouts; a run needs no printer
    QSizeF paperSize{LetterWidth, LetterHeight};
    QMarginsF margins{DefaultMargin, DefaultMargin, DefaultMargin, DefaultMargin};
    // The width of the report's content: at least the page's printable
    // width, grown by every control placed further right.
    double printWidth() const { return mPrintWidth; }
    void setPrintWidth(double twips);
    void growPrintWidth(double right);
    // Inside the margins of the paper.
    double pageContentWidth() const { return paperSize.width() - margins.left() - margins.right(); }

    // ---- bands -----------------------------------------------------------------
    Band pageHeader{*this, BandKind::PageHeader};
    Band groupHeader{*this, BandKind::GroupHeader};
    Band detail{*this, BandKind::Detail};
    Band groupFooter{*this, BandKind::GroupFooter};
    Band pageFooter{*this, BandKind::PageFooter};
    // The data field whose change starts a new group; empty: one group for the whole run.
    QString groupField;
    Band &band(BandKind kind);

    // ---- data fields (names without regard to case) ----------------------------------
    void declareField(const QString &name, const QVariant &value = QVariant());
    void setField(const QString &name, const QVariant &value);
    QVariant field(const QString &name) const;
    bool hasField(const QString &name) const;
    QStringList fieldNames() const { return mFieldOrder; }

    // ---- callbacks ---------------------------------------------------------------
    std::function<void()> onInitialize;
    std::function<void()> onReportStart;
    // Fills the fields of the next record; sets endOfData true when there is none.
    std::function<void(bool &endOfData)> onFetch;
    // Before the detail band of each record is laid (after its fetch).
    std::function<void()> onFormatDetail;
    // Before any band is laid, the detail band included (after onFormatDetail).
    std::function<void(BandKind kind)> onFormat;

    // ---- running ---------------------------------------------------------------------
    // Lays the report onto pages of its own.
    ReportPages run();
    // Lays it after the pages already in a collection, numbering its pages on
    // from theirs, with a contents entry for its title.
    void run(ReportPages &into);
    // Records fetched by the last run.
    int recordCount() const { return mRecords; }

private:
    struct Run;
    double mPrintWidth;
    QHash<QString, QVariant> mFields;    // by lower-case name
    QStringList mFieldOrder;
    int mRecords = 0;
};

// The text a control shows for a value: numbers through the control's
// pattern, everything else as its own text.
QString fieldText(const Control &control, const QVariant &value);
// A text on one line of a width (twips) in a font given in points, measured
// in its page font on device (the page's paint device; none: the font's own
// metrics): the whole text when it fits, else cut at the right with "…".
QString elidedText(const QString &text, const QFont &pointFont, double width, const QPaintDevice *device = nullptr);
// A value read as a ticked box: true, a non-zero number, "True" or "-1".
bool isTicked(const QVariant &value);

} // namespace ReportEngine
