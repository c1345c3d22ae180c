/*
 * Builds two Excel workbooks from the main window's data grid, saves them where the user says and
 * offers to open them. Each command calls its builder, which picks the rows, turns repainting off,
 * brings the totals up to date and only then copies cells. A false result ends the command;
 * otherwise the filled workbook goes on to the shared save step. The builders write no file
 * themselves, so a workbook can be had without the save dialog. Sheet rows and columns count from
 * 1, grid rows and columns from 0.
 */
#include "allocation/spreadsheet/AllocationWorkbooks.h"
#include "allocation/AllocationHost.h"
#include "allocation/engine/AllocationInput.h"

#include "common/Globals.h"
#include "common/clsMousePointer.h"
#include "model/ModelFields.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/progress/ProgressWindow.h"
#include "platform/prompt.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

namespace AllocationSpreadsheet {

namespace {

const QString Quorvane = QStringLiteral("Quorvane");

// The model the command runs on and the main window's host.
struct Over {
    // Both members are references, so an Over must not outlive the call that made it.
    ModelContext &model;
    AllocationHost &host;
};

void say(const Over &m, const QString &text) { Prompt::MsgBox(text, Prompt::vbOKOnly, Quorvane, m.host.promptParent()); }

// The refusal of a model that is not a model file (the two commands spell
// its article apart).
QString storageMessage(const QString &article) {
    return QStringLiteral("Allotrix requires the model to be accesible via %1 AHP file.  "
                          "If you are accessing a model via a ODBC connection, please ask the person "
                          "who created the ODBC to send you the model.  "
                          "If you are accessing the model via a SQL server, then you will need to use "
                          "the Data Transformation Tool (DTS) that comes with SQL Server to convert the model to a AHP file.")
        .arg(article);
}

// The data grid's alternative rows and the ones the command takes.
struct Chosen {
    // The starting values make an empty range (2 to 1), so a loop over it does nothing until
    // chooseRows has set both ends.
    int first = 2, last = 1;   // the alternative rows
    int lastWalked = 1;        // the last checked row, or the last alternative row
    std::vector<int> rows;     // chosen, in grid order
};

// Repainting of the data grid is off while the command reads it.
struct RedrawOff {
    // The destructor turns repainting on at every way out, early returns and exceptions included.
    // It does not restore an earlier state: repainting is on afterwards even if it was off before.
    FlexGrid &g;
    explicit RedrawOff(FlexGrid &grid) : g(grid) { g.setRedraw(false); }
    ~RedrawOff() { g.setRedraw(true); }
};

// The checks both commands make before anything is written: a model file,
// at least two alternatives and not exactly one check box.
bool chooseRows(const Over &m, const QString &storageMessage, Chosen &out) {
    ModelContext &model = m.model;
    if (ModelFields::dbSource(model) != 1) {
        say(m, storageMessage);
        return false;
    }
    // With nothing selected yet, the selection is first collected from the data grid, which is
    // switched in beforehand if its data is out of date. The test for a single alternative has to
    // come after this, since the count may have changed.
    if (ModelFields::selectedAlternativeCount(model) == 0) {
        if (!ModelFields::flxDataUpToDate(model)) m.host.subSwitchInAltDataGrid();
        m.host.SetSelectedAlternativesCollection();
    }
    if (ModelFields::selectedAlternativeCount(model) == 1) {
        say(m, QStringLiteral("There must be at least two alternatives for Allotrix."));
        return false;
    }
    if (!m.host.flxData()) m.host.makeDataGridView();
    if (!m.host.flxData()) return false;
    const FlexGrid &g = *m.host.flxData();
    // An ideal alternative takes grid row 2 and is no candidate, so the walk starts at row 3 and
    // the count drops by one. With five alternatives, one of them ideal, the rows are 3 to 6;
    // without an ideal one they are 2 to 6. The end is also held to the grid's last row.
    out.first = ModelFields::idealAltInDataGrid(model) ? 3 : 2;
    const int count = ModelFields::alternativeCount(model) - (ModelFields::idealAltInDataGrid(model) ? 1 : 0);
    out.last = std::min(out.first + count - 1, g.Rows() - 1);
    std::vector<int> checked;
    for (int row = out.first; row <= out.last; ++row)
        if (m.host.AltIsSelected(qint16(row))) checked.push_back(row);
    // Exactly one check box is refused, but none at all is accepted and means every alternative
    // row, as the lines below fill in.
    if (checked.size() == 1) {
        say(m, QStringLiteral("There must be at least two factors for Allotrix."));
        return false;
    }
    // Checked rows were gathered from top to bottom, so the last element is the lowest checked row
    // in the grid.
    out.lastWalked = checked.empty() ? out.last : checked.back();
    if (checked.empty())
        for (int row = out.first; row <= out.last; ++row) out.rows.push_back(row);
    else
        out.rows = checked;
    return true;
}

// The totals column brought up to date with the total-cost tool down.
void freshTotals(const Over &m) {
    const QString tool = QStringLiteral("ID_ViewDataTotalCost_1");
    // With the tool already down the totals are taken as current and nothing is recalculated.
    if (m.host.toolState(tool) == 1) return;
    // The flag is down while the program itself presses and releases the tool, so that this does
    // not count as a change by the user. It is set to true at the end, whatever it was before.
    ModelFields::stateWasChangedByUser(m.model) = false;
    m.host.setToolState(tool, 1);
    m.host.calcTotals(0);
    m.host.setToolState(tool, 0);
    ModelFields::stateWasChangedByUser(m.model) = true;
}

// Asks where to write the workbook (beside the model, named after it), writes
// it and offers to open it.
void saveAndOffer(const Over &m, const Workbook &book, const QString &caption) {
    // For a model file plan.ahp the proposed name is plan-allocation.xlsx in the same folder.
    const QFileInfo model(ModelFields::appFilename(m.model));
    const QString proposed = model.absolutePath() + QLatin1Char('/') + model.completeBaseName() + QStringLiteral("-allocation.xlsx");
    QString path = Prompt::GetSaveFileName(caption, proposed, QObject::tr("Excel workbooks (*.xlsx)"), m.host.promptParent());
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".xlsx");
    QString why;
    {
        // The window lives in this inner block so that it is gone before a message box appears.
        // The cancel test must stay inside the block, where the window still exists, and comes
        // before the look at the error text, so a cancelled write is not reported as a failure.
        ProgressWindow progress(QObject::tr("Writing the workbook %1...").arg(QFileInfo(path).fileName()), m.host.promptParent(),
                                ProgressWindow::cancellable());
        why = writeWorkbook(path, book);
        // Stopped by its Cancel: nothing was written, nothing to tell.
        if (progress.cancelled()) return;
    }
    if (!why.isEmpty()) {
        Globals::subWriteLog(QStringLiteral("Allocation workbook: %1 could not be written: %2").arg(path, why));
        Prompt::MsgBox(QObject::tr("The workbook %1 could not be written: %2").arg(QDir::toNativeSeparators(path), why),
                       Prompt::vbExclamation, Quorvane, m.host.promptParent());
        return;
    }
    const QString done = QStringLiteral("The spreadsheet has been created. It holds the allocation's data but runs no solver; "
                                        "Tools, Allotrix, Advanced solves the same problem.");
    if (Prompt::MsgBox(done + QStringLiteral("\n\n") + QObject::tr("Open %1 now?").arg(QDir::toNativeSeparators(path)),
                       Prompt::vbYesNo | Prompt::vbQuestion, QString(), m.host.promptParent()) != Prompt::vbYes)
        return;
    // A failure to open is only reported; the workbook is already written and stays.
    if (!Office::openFile(path))
        Prompt::MsgBox(QObject::tr("No program could open %1.").arg(QDir::toNativeSeparators(path)), Prompt::vbInformation,
                       QString(), m.host.promptParent());
}

} // namespace

// ---- the Solver workbook: the data grid as it stands ------------------------------

bool solverWorkbook(ModelContext &model_, AllocationHost &host, Workbook &book) {
    const Over m{model_, host};
    ModelContext &model = m.model;
    Chosen chosen;
    if (!chooseRows(m, storageMessage(QStringLiteral("a")), chosen))
        return false;
    FlexGrid &g = *m.host.flxData();
    RedrawOff off(g);
    freshTotals(m);

    book = Workbook();
    book.sheets.resize(1);
    Sheet &s = book.sheets[0];
    s.name = QStringLiteral("Allocation");
    // Grid column 0 goes to A, column 1 (the index) is left out, column c from 2 on goes to column c.
    auto copyRow = [&](int gridRow, int sheetRow, bool alternative) {
        // Leaving out column 1 makes the two numberings meet: grid column 0 goes to sheet column
        // 1, and from 2 on the numbers are the same. Blank cells are not put at all. A blank cost
        // becomes 0, but only in an alternative's row and only when the model has no ideal
        // alternative.
        for (int c = 0; c < g.Cols(); ++c) {
            if (c == 1) continue;
            QString text = g.TextMatrix(gridRow, c).trimmed();
            if (alternative && c == ModelFields::posCosts(model) && text.isEmpty() && !ModelFields::idealAltInDataGrid(model)) text = QStringLiteral("0");
            if (!text.isEmpty()) s.put(sheetRow, c == 0 ? 1 : c, text);
        }
    };
    copyRow(0, 1, false);
    copyRow(1, 2, false);
    int sheetRow = 3;
    for (int row : chosen.rows) copyRow(row, sheetRow++, true);
    // The heading of column B moves to C, replacing the one copied there, because B1 is about to
    // take the model's file name. This must run before B1 is overwritten. If B1 was blank, C1 is
    // erased, so that it does not keep its own heading.
    if (auto b1 = s.cells.find({1, 2}); b1 != s.cells.end()) s.at(1, 3) = b1->second;
    else s.cells.erase(std::make_pair(1, 3));
    s.at(1, 2) = Cell{ModelFields::appFilename(model), false, 0, {}};
    s.selectedRow = 3;
    s.selectedCol = 2;
    s.fitColumns();
    return true;
}

// ---- the XA workbook: the program's areas, budget and activity groups -------------

bool xaWorkbook(ModelContext &model_, AllocationHost &host, Workbook &book) {
    const Over m{model_, host};
    ModelContext &model = m.model;
    Chosen chosen;
    if (!chooseRows(m, storageMessage(QStringLiteral("an")), chosen))
        return false;
    FlexGrid &g = *m.host.flxData();
    RedrawOff off(g);
    freshTotals(m);

    book = Workbook();
    book.sheets.resize(2);
    Sheet &s = book.sheets[0];
    Sheet &groups = book.sheets[1];
    s.name = QStringLiteral("Allotrix");
    groups.name = QStringLiteral("Groups");
    const QString sheet = s.name;
    auto name = [&](const char *n, const QString &ref) { book.names.emplace_back(QString::fromLatin1(n), ref); };

    name("LPcmd", rangeRef(sheet, 1, 3, 1, 3));
    s.put(2, 1, QStringLiteral("Solution"));
    s.at(2, 1).style.fontSize = 8;
    s.put(2, 3, QStringLiteral("Partial"));
    s.at(2, 3).style.fontSize = 6;
    s.put(2, 4, QStringLiteral("Min"));
    s.put(2, 5, QStringLiteral("Max"));
    s.put(2, 6, QStringLiteral("Obj"));
    s.put(2, 7, QStringLiteral("Costs"));

    QStringList names, keys, gridNames, costs;
    bool plain = false;
    // The walk covers unchosen rows too, because one name without a colon anywhere up to
    // lastWalked makes the whole problem plain, even if that row is not exported. Only chosen rows
    // get past the test below and into the lists, which stay parallel: index i in each belongs to
    // sheet row 3 + i.
    for (int row = chosen.first; row <= chosen.lastWalked; ++row) {
        const QString held = g.TextMatrix(row, ModelFields::posAlts(model));
        if (!held.contains(QLatin1Char(':'))) plain = true;
        if (std::find(chosen.rows.begin(), chosen.rows.end(), row) == chosen.rows.end()) continue;
        const int r = 3 + int(names.size());
        names << held.trimmed();
        keys << g.TextMatrix(row, 0);
        gridNames << held;
        costs << g.TextMatrix(row, ModelFields::posCosts(model));
        s.put(r, 2, names.last());
        s.put(r, 6, g.TextMatrix(row, ModelFields::posTotals(model)));
        s.put(r, 7, costs.last());
        s.put(r, 1, keys.last());
    }
    // Alternatives fill rows 3 to k + 2, followed by the Min row at k + 3 and the Max row at k +
    // 4. With k = 4 they are in rows 3 to 6, Min is row 7, Max is row 8, XATable covers B2 to G8
    // and XAca is the single cell G9.
    const int k = int(names.size());
    s.put(k + 3, 2, QStringLiteral("Min"));
    s.put(k + 4, 2, QStringLiteral("Max"));
    s.put(k + 4, 1, QStringLiteral("Tot Ben"));
    s.widths[1] = 4.8;
    s.widths[2] = 30;
    for (int c = 3; c <= 5; ++c) s.widths[c] = 3;

    name("XATable", rangeRef(sheet, 2, 2, k + 4, 7));
    name("XAVa", rangeRef(sheet, 3, 1, k + 3, 1));
    s.format(3, 1, k + 3, 1, [](Style &st) {
        st.fill = 6;
        st.centred = true;
    });
    name("XAca", rangeRef(sheet, k + 5, 7, k + 5, 7));

    float budget = 0;
    // Without activities the budget is the sum of all chosen costs. With them it is the sum of
    // each group's highest cost, as if one level were taken from each.
    if (plain) {
        for (const QString &c : costs) budget += float(Allocation::number(c));
    } else {
        const bool hasTable = ModelFields::connection(model) && ModelFields::connection(model)->isOpen() && ModelFields::connection(model)->TableExists(QStringLiteral("Groups"), true);
        QString type = QStringLiteral("1");
        if (!hasTable) {
            // Repainting comes back on early so that the grid can draw itself while the question
            // is open. The grid is not read again after this, and the second switch by the
            // destructor changes nothing.
            g.setRedraw(true);
            if (Prompt::MsgBox(QStringLiteral("Must one level be selected from each activity?"), Prompt::vbYesNo, QString(), m.host.promptParent()) ==
                Prompt::vbYes)
                type = QStringLiteral("2");
        }
        // Runs of the same activity; an activity that comes back opens a new group.
        QStringList groupActivity;
        std::vector<int> groupOf;
        float runningMax = 0;
        for (int i = 0; i < k; ++i) {
            // The activity is the text before the first colon, so "Training: basic" belongs to
            // "Training".
            const QString activity = gridNames[i].section(QLatin1Char(':'), 0, 0);
            const float cost = float(Allocation::number(costs[i]));
            // A change of activity closes the running group and adds its maximum to the budget.
            // Costs of 10 and 30 for A, 20 for B and then 5 for A again make three groups and a
            // budget of 30 + 20 + 5 = 55.
            if (groupActivity.isEmpty() || activity != groupActivity.last()) {
                if (!groupActivity.isEmpty()) {
                    budget += runningMax;
                    runningMax = cost;
                }
                groupActivity << activity;
            }
            if (cost > runningMax) runningMax = cost;
            groupOf.push_back(int(groupActivity.size()));
        }
        // The last group is never closed inside the loop, so its maximum is added here.
        budget += runningMax;
        if (!hasTable) {
            // The null entry leaves column 6 blank, which separates the groups in columns 3 to 5
            // from their members in columns 7 to 10. When the model has a Groups table, this sheet
            // stays empty and neither range name is defined.
            const char *const heads[] = {"GID", "GroupName", "Type", nullptr, "GID", "GroupName", "AID", "Alternatives"};
            for (int c = 0; c < 8; ++c)
                if (heads[c]) groups.put(1, 3 + c, QString::fromLatin1(heads[c]));
            const int n = int(groupActivity.size());
            for (int gi = 1; gi <= n; ++gi) {
                groups.put(1 + gi, 3, QStringLiteral("G%1").arg(gi));
                groups.put(1 + gi, 4, groupActivity[gi - 1]);
                groups.put(1 + gi, 5, type);
            }
            for (int i = 1; i <= k; ++i) {
                // Group numbers count from 1, the lists from 0. The same number makes the G1, G2
                // ids on both sides, which ties a member to its group.
                const int gi = groupOf[size_t(i - 1)];
                groups.put(1 + i, 7, QStringLiteral("G%1").arg(gi));
                groups.put(1 + i, 8, groupActivity[gi - 1]);
                groups.put(1 + i, 9, keys[i - 1]);
                groups.put(1 + i, 10, names[i - 1]);
            }
            name("Groups", rangeRef(groups.name, 1, 3, n + 1, 5));
            name("GroupMembers", rangeRef(groups.name, 1, 7, k + 1, 10));
        }
    }
    s.putNumber(k + 4, 7, double(budget));

    // The areas' colours and lines, later steps over earlier ones.
    auto fill = [](int colour) { return [colour](Style &st) { st.fill = colour; }; };
    s.format(2, 2, k + 4, 7, fill(37));
    s.format(k + 5, 7, k + 5, 7, fill(40));
    s.format(2, 3, k + 2, 5, [](Style &st) {
        st.fill = 15;
        st.centred = true;
    });
    s.format(k + 3, 2, k + 4, 7, fill(15));
    s.format(k + 3, 1, k + 3, 1, fill(4));
    s.format(3, 2, k + 2, 2, fill(2));
    s.format(1, 3, 1, 7, fill(1));
    s.format(2, 2, 2, 2, fill(1));
    s.format(k + 4, 7, k + 4, 7, [](Style &st) {
        st.fill = 3;
        st.fontColour = 2;
    });
    s.format(2, 2, k + 4, 7, [](Style &st) { st.borders = true; });
    s.selectedRow = k + 4;
    s.selectedCol = 7;
    s.fitColumns();
    // The file name goes in after fitColumns, so its length plays no part there. The style the
    // cell got from the fills above is carried over into the new cell.
    s.at(1, 2) = Cell{ModelFields::appFilename(model), false, 0, s.at(1, 2).style};
    s.format(3, 7, k + 5, 8, [](Style &st) { st.centred = true; });
    book.active = 0;
    return true;
}

void subResourceAllocationUsingSolver(ModelContext &model, AllocationHost &host) {
    const Over m{model, host};
    Workbook book;
    if (!solverWorkbook(model, host, book)) return;
    saveAndOffer(m, book, QObject::tr("Save the allocation workbook for Solver"));
}

void subResourceAllocationUsingXA(ModelContext &model, AllocationHost &host) {
    const Over m{model, host};
    Workbook book;
    if (!xaWorkbook(model, host, book)) return;
    saveAndOffer(m, book, QObject::tr("Save the allocation workbook for XA"));
}

} // namespace AllocationSpreadsheet
