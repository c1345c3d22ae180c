/*
 * Gives the report layouts their shared controls and measures, and reads the table of constraint
 * families. The measuring functions enlarge boxes too low for a line of their font, and the title
 * and heading builders rely on them. FamilyTable::read takes a snapshot of the engine and the
 * window's check boxes, and declare passes it to a report as fields. The family arrays and name
 * lists share one index order, so a change to one must be made in all.
 */
#include "allocation/reports/AllocationLayout.h"
#include "allocation/engine/AllocationInput.h"

#include "allocation/engine/QVresourceAllocation.h"
#include "allocation/windows/frmBX.h"
#include "common/Globals.h"

#include "platform/printing/PageDocument.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

using namespace ReportEngine;

namespace AllocationReports {

double lineHeight(const QFont &pointFont) {
    const QFontMetricsF fm(Printing::PageDocument::pageFont(pointFont));
    // The rectangle is measured from the baseline, so its bottom is the depth of the descenders.
    // With ascent 180, descent 42 and ink 40 the result is 180 + 40 + 1 = 221.
    const double ink = std::max(0.0, fm.tightBoundingRect(QStringLiteral("gjpqy")).bottom());
    return std::ceil(fm.ascent() + std::min(fm.descent(), ink) + 1);
}

QRectF holdingOneLine(const QRectF &box, const QFont &pointFont, bool upwards) {
    const double need = lineHeight(pointFont);
    if (box.height() >= need) return box;
    QRectF out = box;
    // A box from 180 to 630 that needs 500 gets its top at 130. One from 0 to 450 would start
    // above the band, so it grows down to 500 even when upwards is asked for.
    if (upwards && box.bottom() - need >= 0) out.setTop(box.bottom() - need);
    else out.setHeight(need);
    return out;
}

AllocationLayout::AllocationLayout() = default;

void AllocationLayout::commonSetup(const QString &reportTitle) {
    if (QPrinterInfo::availablePrinterNames().isEmpty()) printerName.clear();
    title = reportTitle;
}

Control *AllocationLayout::addTitle(Band &band, const QString &name, const QString &text, const QRectF &box, double points) {
    Control *c = band.addLabel(name, text, box, Qt::AlignHCenter | Qt::AlignTop);
    c->font.setBold(true);
    c->font.setPointSizeF(points);
    // Comes after the font is set, because the height needed depends on its size and weight.
    c->box = holdingOneLine(c->box, c->font, true);
    return c;
}

void AllocationLayout::addPageNumberFooter() {
    Control *page = pageFooter.addLabel(QStringLiteral("lblPage"), QStringLiteral("Page"), QRectF(8100, 0, 540, 270),
                                        Qt::AlignRight | Qt::AlignTop);
    page->font.setPointSizeF(8.5);
    Control *number = pageFooter.addPageNumber(QStringLiteral("txtPageNum"), QRectF(8730, 0, 540, 270), Qt::AlignLeft | Qt::AlignTop);
    number->font.setPointSizeF(8);
}

Control *AllocationLayout::addHeading(Band &band, const QString &text, const QRectF &box, Qt::Alignment alignment) {
    Control c;
    c.kind = ControlKind::Label;
    c.name = QStringLiteral("lbl%1").arg(band.controls().size() + 1);
    c.text = text;
    c.box = box;
    c.alignment = alignment;
    c.font = QFont(QStringLiteral("Arial"));
    c.font.setPointSizeF(10);
    c.font.setBold(true);
    // A heading with no text is a thin frame (a rule over a step's column):
    // it holds no line to grow for.
    if (!text.isEmpty()) c.box = holdingOneLine(c.box, c.font);
    c.border = true;
    // A column of no width still gets its heading, hidden, so the names numbered from the band's
    // control count do not shift for the headings after it.
    c.visible = box.width() > 0;
    return band.add(c);
}

void AllocationLayout::groupHeaderOnlyWithRecords() {
    // The old handler is copied before onFetch is replaced; calling onFetch from inside the new
    // one would call itself without end. A handler assigned later would drop this wrapper.
    auto fetch = onFetch;
    onFetch = [this, fetch, delivered = false](bool &eof) mutable {
        fetch(eof);
        // Eof at the first call hides the header; eof after one or more records leaves it as it
        // is.
        if (!eof) delivered = true;
        else if (!delivered) groupHeader.visible = false;
    };
}

QString AllocationLayout::nextFieldName() { return QStringLiteral("Field%1").arg(++mFieldCount); }

// ---- the family table ---------------------------------------------------------

const QStringList &FamilyTable::headings() {
    // Built at the first call and kept, so the returned reference stays valid. The position in the
    // list is the family's index: 3 is Dependencies in defined, ignored and baseCase alike.
    static const QStringList h{QStringLiteral("Musts"),  QStringLiteral("Must Nots"),     QStringLiteral("Custom Constraints"),
                               QStringLiteral("Dependencies"), QStringLiteral("Groups"), QStringLiteral("Funding Pools"),
                               QStringLiteral("Risks")};
    return h;
}
const QStringList &FamilyTable::definedFields() {
    // "Dependcies" is the field's name in the stored layouts.
    static const QStringList f{QStringLiteral("ckDefinedMusts"),    QStringLiteral("ckDefinedMustNots"),
                               QStringLiteral("ckDefinedConstraints"), QStringLiteral("ckDefinedDependcies"),
                               QStringLiteral("ckDefinedGroups"),   QStringLiteral("ckDefinedFPools"),
                               QStringLiteral("ckDefinedRisks")};
    return f;
}
const QStringList &FamilyTable::ignoreFields() {
    static const QStringList f{QStringLiteral("ckIgMusts"),      QStringLiteral("ckIgMustNots"), QStringLiteral("ckIGconstraints"),
                               QStringLiteral("ckIgDependcies"), QStringLiteral("ckIgGroups"),   QStringLiteral("ckIgFPools"),
                               QStringLiteral("ckIgRisks")};
    return f;
}
const QStringList &FamilyTable::baseCaseFields() {
    static const QStringList f{QStringLiteral("ckBciMusts"),        QStringLiteral("ckBciMustNots"), QStringLiteral("ckBciConstraints"),
                               QStringLiteral("ckBciDependencies"), QStringLiteral("ckBciGroups"),   QStringLiteral("ckBciPools")};
    return f;
}

FamilyTable FamilyTable::read(QVresourceAllocation &engine, const frmBX &window) {
    FamilyTable t;
    // The alternatives count from 1. A single minimum above 0 is enough to define the Musts, so
    // the search stops there.
    for (int i = 1; i <= engine.numAltMins(); ++i)
        if (Allocation::number(engine.AltMins[size_t(i)]) > 0) {
            t.defined[0] = true;
            break;
        }
    // AltMaxs may be shorter than the count of minimums, hence the second bound. The comparison is
    // by text: "0" marks a Must Not, "0.0" does not.
    for (int i = 1; i <= engine.numAltMins() && i < int(engine.AltMaxs.size()); ++i)
        if (engine.AltMaxs[size_t(i)] == QLatin1String("0")) {
            t.defined[1] = true;
            break;
        }
    t.defined[2] = engine.numConstraints() >= 1;
    t.defined[3] = !engine.DisplayModel_Dependencies().isEmpty();
    t.defined[4] = engine.numGroups > 0;
    t.defined[5] = engine.numPools > 0;
    t.defined[6] = engine.NumRisks() >= 1;
    // A missing check box counts as off, a partly checked one as on.
    auto on = [](const QCheckBox *b) { return b && b->checkState() != Qt::Unchecked; };
    const QCheckBox *ignore[7] = {window.ckIgnoreMusts,        window.ckIgnoreMustNots, window.ckIgnoreConstraints,
                                  window.ckIgnoreDependencies, window.ckIgnoreGroups,   window.ckIgnoreFundingPools,
                                  window.ckIgnoreRisks};
    const QCheckBox *base[6] = {window.ckBCIMusts,  window.ckBCIMustNots,     window.ckBCIconstraints,
                                window.ckBCIdependencies, window.ckBCIGroups, window.ckBCIfundingPools};
    for (int i = 0; i < 7; ++i) {
        t.ignored[i] = on(ignore[i]);
        t.anyDefined = t.anyDefined || t.defined[i];
        t.anyIgnored = t.anyIgnored || t.ignored[i];
    }
    t.baseCaseShown = on(window.ckBaseCaseShow);
    for (int i = 0; i < 6; ++i) t.baseCase[i] = on(base[i]);
    return t;
}

void FamilyTable::declare(Report &report) const {
    for (int i = 0; i < 7; ++i) report.declareField(definedFields()[i], defined[i]);
    for (int i = 0; i < 7; ++i) report.declareField(ignoreFields()[i], ignored[i]);
    // The base case fields stay undeclared when the base case is not shown; the model report hides
    // their row in the same case.
    if (baseCaseShown)
        for (int i = 0; i < 6; ++i) report.declareField(baseCaseFields()[i], baseCase[i]);
}

} // namespace AllocationReports
