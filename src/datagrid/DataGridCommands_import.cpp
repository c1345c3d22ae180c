// The data grid as a whole: replacing every alternative and the shown
// participant's data from a tab-delimited file, and copying the whole grid
// to the clipboard as text.
#include "datagrid/DataGridCommands.h"
#include "datagrid/DataGridHost.h"
#include "datagrid/DataGridView.h"
#include "model/ModelChanges.h"
#include "model/ModelFields.h"
#include "model/ModelWindowHooks.h"
#include "model/records.h"
#include "datagrid/DataGridChecks.h"
#include "datagrid/DataGridSupport.h"
#include "datagrid/DataGridTotals.h"
#include "datagrid/TabDelimitedReader.h"

#include "common/Globals.h"
#include "common/Guards.h"
#include "model/FileUtils.h"
#include "platform/grid/FlexGrid.h"
#include "platform/prompt.h"
#include "model/ops/DataGridEdits.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScopeGuard>

using namespace DataGridSupport;

namespace {

// A rating given as a number stands for itself: "0", "1" or a decimal above 0.
bool isDirectRating(const QString &field) {
    if (field == QLatin1String("0") || field == QLatin1String("1")) return true;
    return field.contains(QLatin1Char('.')) && Globals::fcnToSingle(field, QLocale::c()) > 0;
}

// The IID of the objective's intensity named or keyed by `field`; empty when none.
QString intensityFor(const ModelContext &m, const QString &WRT, const QString &field) {
    const QString wanted = field.trimmed().toUpper();
    const QString asKey = field.toUpper();
    for (const llCritIntensity &li : ModelFields::llcritIntensities(m)) {
        if (li.WRT != WRT) continue;
        const Intensity *in = ModelFields::intensities(m).Find(li.IID);
        if ((in && in->IntensityName.trimmed().toUpper() == wanted) || li.IID.toUpper() == asKey) return li.IID;
    }
    return QString();
}

// The number after the first ":" of a heading's last line, read from the start of that text.
double headingNumber(const QString &part) {
    const int colon = int(part.indexOf(QLatin1Char(':')));
    const QString rest = colon >= 0 ? part.mid(colon + 1) : part;
    int end = 0;
    const QString t = rest.trimmed();
    while (end < t.size() && (t[end].isDigit() || t[end] == QLatin1Char('.') ||
                              ((t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')) && end == 0) ||
                              ((t[end] == QLatin1Char('E') || t[end] == QLatin1Char('e')) && end > 0)))
        ++end;
    while (end > 0) {
        bool ok = false;
        const double v = t.left(end).toDouble(&ok);
        if (ok) return v;
        --end;
    }
    return 0;
}

} // namespace

void DataGridCommands::mnuDataEditPasteFromFile(QString &path, bool quiet) {
    if (!quiet && Prompt::MsgBox(QStringLiteral("Replace entire datagrid with Alternatives and data values for covering "
                                                "objectives in tab delimited file?"),
                                 Prompt::vbOKCancel, QString(), w.promptParent()) != Prompt::vbOK)
        return;
    if (path.isEmpty()) {
        QString folder, file;
        w.pathFile(ModelFields::appFilename(m), folder, file);
        path = Prompt::GetOpenFileName(QStringLiteral("Import from:"), folder,
                                       QStringLiteral("Text Files (*.txt);;All Files (*.*)"), w.promptParent());
    }
    if (path.isEmpty()) return;

    if (ModelFields::llcritWhileInFlxData(m).isEmpty())
        for (const QString &nid : DataGrid::coveringObjectives(m))
            if (!nid.isEmpty()) ModelFields::llcritWhileInFlxData(m).Add(nid, nid);
    const int C = ModelFields::llcritWhileInFlxData(m).Count();

    // Every line is read and checked before the model is touched.
    const DataGridImport::ReadResult read = DataGridImport::readTabDelimited(path, C, [this](const QString &line) {
        return Prompt::MsgBox(QStringLiteral("Continue?"), Prompt::vbOKCancel,
                              QStringLiteral("Number of Fields mismatch: ") + line, w.promptParent()) == Prompt::vbOK;
    });
    if (!read.ok) {
        Prompt::MsgBox(read.error + QStringLiteral("\nNothing was imported."), Prompt::vbOKOnly | Prompt::vbExclamation,
                       QString(), w.promptParent());
        return;
    }
    if (read.lines.isEmpty()) return;

    const int W = read.costField ? C + 2 : C + 1;
    const int first = read.costField ? 3 : 2;
    auto objectiveOf = [&](int k) {
        return k < int(ModelFields::dataGridColNIDs(m).size()) ? ModelFields::dataGridColNIDs(m)[size_t(k)] : ModelFields::llcritWhileInFlxData(m).Item(k);
    };
    // Every field goes under its column's objective: a column without one
    // would store rows that no save could write, so nothing is imported.
    for (int k = 1; k <= C; ++k)
        if (objectiveOf(k).isEmpty()) {
            Prompt::MsgBox(QStringLiteral("The data grid's column %1 has no covering objective, so its data cannot be stored. "
                                          "Show the data grid again (Go > Data Grid) and repeat the import.\nNothing was imported.")
                               .arg(k),
                           Prompt::vbOKOnly | Prompt::vbExclamation, QString(), w.promptParent());
            return;
        }
    // A datum the model file could not hold refuses the whole file, before anything is replaced.
    {
        const int limit = DataGridChecks::dataLimit(m);
        int line = 0;
        for (const QString &text : read.lines) {
            ++line;
            const QStringList f = DataGridImport::splitFields(text, W);
            const QString name = f[0].trimmed().isEmpty() ? QStringLiteral("line %1").arg(line) : f[0].trimmed();
            QString why = read.costField ? DataGridChecks::datumTooLong(f[1], limit, name, QStringLiteral("Costs")) : QString();
            for (int k = 1; k <= C && why.isEmpty(); ++k) {
                const QString WRT = objectiveOf(k);
                const QString field = f[first + k - 2];
                const llCritFormula *formula = ModelFields::llcritFormulas(m).Find(WRT);
                const bool ratings = formula && formula->FType.trimmed() == QLatin1String("4");
                if (field.isEmpty() || (ratings && !isDirectRating(field))) continue;   // an intensity is kept by its key
                why = DataGridChecks::datumTooLong(ratings ? field : field.trimmed(), limit, name, objectiveCaption(m, WRT));
            }
            if (!why.isEmpty()) {
                Prompt::MsgBox(why + QStringLiteral("\nNothing was imported."), Prompt::vbOKOnly | Prompt::vbExclamation, QString(),
                               w.promptParent());
                return;
            }
        }
    }

    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    FlagGuard<bool> ie(ModelFields::ieDataEnter(m), true);
    g.setRedraw(false);
    const bool coverWasOn = w.pCover() && w.pCover()->isVisible();
    if (!coverWasOn) {
        w.pCoverOn(true, false, QStringLiteral("Please wait..."));
        Guards::DoEvents(ModelFields::callFromDoEvents(m));
    }
    const auto done = qScopeGuard([&] {
        g.setRedraw(true);
        if (!coverWasOn) w.pCoverOn(false);
    });

    // The revert copy holds the model as it was; without it nothing is replaced.
    try {
        if (!w.fcnRevertCopyFirst(QStringLiteral("Before pasting data from clipboard to data grid"), QStringLiteral("The import")))
            return;   // declined, or the save or copy failed: said
    } catch (const QvError &e) {
        Prompt::MsgBox(QStringLiteral("The model could not be saved before the import: ") + e.message() +
                           QStringLiteral("\nNothing was imported."),
                       Prompt::vbOKOnly | Prompt::vbExclamation, QString(), w.promptParent());
        return;
    }

    // The alternatives and data are gathered first and put in place together.
    cAltsGlobal alts;
    std::vector<DataGridEdits::DatumText> data;
    auto storeDatum = [&data](ModelContext &, const QString &AID, const QString &WRT, const QString &text) {
        data.push_back({AID, WRT, text});
    };
    int nextAltID = 1;
    for (const QString &line : read.lines) {
        const QStringList f = DataGridImport::splitFields(line, W);
        const QString AID = QStringLiteral("A") + QString::number(nextAltID++);
        const QString name = f[0].trimmed();
        if (!name.isEmpty()) {
            AltGlobal a;
            a.AID = AID;
            a.AltName = name;
            if (!alts.Exists(AID)) alts.Add(a, AID);
        }
        if (read.costField) storeDatum(m, AID, QStringLiteral("N0"), f[1]);
        for (int k = 1; k <= C; ++k) {
            const QString WRT = objectiveOf(k);
            const QString field = f[first + k - 2];
            if (field.isEmpty()) continue;
            const llCritFormula *formula = ModelFields::llcritFormulas(m).Find(WRT);
            if (!formula || formula->FType.trimmed() != QLatin1String("4")) {
                storeDatum(m, AID, WRT, field.trimmed());
                continue;
            }
            if (isDirectRating(field)) {
                storeDatum(m, AID, WRT, field);
                continue;
            }
            const QString IID = intensityFor(m, WRT, field);
            if (IID.isEmpty()) {
                Prompt::MsgBox(field + QStringLiteral(" Not defined."), Prompt::vbOKOnly, QString(), w.promptParent());
                continue;
            }
            storeDatum(m, AID, WRT, IID);
        }
    }

    g.Clear();
    DataGridEdits::replaceWithImported(m, std::move(alts), data);
    ModelFields::nextAltID(m) = nextAltID;
    setDataGridHeadings();
    ModelFields::windowHooks(m).subDataToValuesViaFormulas(QString());
}

void DataGridCommands::tmpx(bool quiet) {
    DataGridView &v = view();
    FlexGrid &g = *v.flxData;
    const int row = g.Row(), col = g.Col();
    g.setRedraw(false);

    if (w.toolState(QStringLiteral("ID_ViewDataTotalCost_1")) != 1) {
        // The totals column holds numbers only while it is shown: compute them for the copy.
        FlagGuard<bool> quietTools(ModelFields::stateWasChangedByUser(m), false);
        w.setToolState(QStringLiteral("ID_ViewDataTotalCost_1"), 1);
        calcTotals(0);
        w.setToolState(QStringLiteral("ID_ViewDataTotalCost_1"), 0);
    }

    QString text;
    const int lastRow = qMin(ModelFields::alternativeCount(m) + 1, g.Rows() - 1);
    for (int r = 0; r <= lastRow; ++r) {
        for (int c = 0; c < g.Cols(); ++c) {
            if (c == 1) continue;   // the running index is the grid's own
            const QString cell = g.TextMatrix(r, c).trimmed();
            if (r == 1 && c >= 5) {
                // A heading's lines and its priority, each in a field of its own, before the heading itself.
                const QStringList parts = cell.split(QLatin1Char('\n'));
                for (int i = 0; i + 1 < parts.size(); ++i) text += QLatin1Char('\t') + parts[i];
                text += QLatin1Char('\t') + QString::number(headingNumber(parts.last()), 'g', 15);
            }
            if (c != 0) text += QLatin1Char('\t');
            text += cell;
        }
        text += QLatin1Char('\r');
    }
    if (QClipboard *clip = QGuiApplication::clipboard()) {
        clip->clear();
        clip->setText(text);
    }

    if (row >= 0 && col >= 0) {
        FlagGuard<bool> ie(v.mieDataEnterCell, true);
        g.Select(row, col);
    }
    g.setRedraw(true);
    if (!quiet) Prompt::MsgBox(QStringLiteral("Entire grid is on clipboard."), Prompt::vbOKOnly, QStringLiteral("Quorvane"), w.promptParent());
}
