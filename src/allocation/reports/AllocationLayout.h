// What the allocation report layouts share: the report set-up they all do
// (no printer needed, a title, the engine's page-header colour), their page
// titles and page footers, and the table of constraint families that the
// model formulation report prints.
#pragma once

#include "platform/reports/Report.h"

#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QString>

class QCheckBox;
class QVresourceAllocation;
class frmBX;

namespace AllocationReports {

// The height (twips) one top-aligned line of a font (in points) takes on the
// page: its ascent and the lowest descender it draws. A text box lower than
// that prints with the bottoms of g, p and y cut off.
double lineHeight(const QFont &pointFont);
// The box grown to hold one line of the font: down from its top, or up from
// its bottom when upwards and the band leaves room above (what sits below
// then keeps its place).
QRectF holdingOneLine(const QRectF &box, const QFont &pointFont, bool upwards = false);

class AllocationLayout : public ReportEngine::Report {
public:
    AllocationLayout();

protected:
    // The printer name is cleared when the system has none (the layout
    // needs none), and the run gets its title.
    void commonSetup(const QString &reportTitle);
    // A bold title label centred in its box, grown upwards (what sits below
    // keeps its place) to hold a line of its font.
    ReportEngine::Control *addTitle(ReportEngine::Band &band, const QString &name, const QString &text, const QRectF &box,
                                    double points);
    // "Page" and the running page number at the right of the page footer.
    void addPageNumberFooter();
    // A column heading of the grid reports: bold, with a border, at least
    // one line of its font high when it has a text.
    ReportEngine::Control *addHeading(ReportEngine::Band &band, const QString &text, const QRectF &box,
                                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    // The name the engine gives a new detail field ("Field1", "Field2", ...),
    // also the name of the data field it is bound to.
    QString nextFieldName();
    // A report whose group header belongs to its records: without any
    // record the header does not print either. Call after onFetch is set.
    void groupHeaderOnlyWithRecords();

private:
    int mFieldCount = 0;
};

// The three rows of the family table: "Defined:", "Ignore:" and
// "Base Case Includes:", read from the engine and the allocation window.
struct FamilyTable {
    // Musts, Must Nots, Custom Constraints, Dependencies, Groups, Funding Pools, Risks.
    static const QStringList &headings();
    static const QStringList &definedFields();
    static const QStringList &ignoreFields();
    static const QStringList &baseCaseFields(); // six: risks have none

    bool defined[7] = {};
    bool ignored[7] = {};
    bool baseCase[6] = {};
    bool baseCaseShown = false;
    bool anyDefined = false, anyIgnored = false;

    static FamilyTable read(QVresourceAllocation &engine, const frmBX &window);
    // Declares the fields and gives them their values (base case only when shown).
    void declare(ReportEngine::Report &report) const;
};

} // namespace AllocationReports
