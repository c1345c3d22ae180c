// The data grid's commands and handlers of main tab 8: filling the grid,
// its headings, cells, keys and mouse, editing, clipboard and import, the
// user-defined columns and levels, totals and musts, erasing, combining,
// extracting and replacing the active alternatives, and the values grid of
// tab 6. The main window makes one with its model and a host over itself
// (DataGridHost.h), holds it by pointer and forwards the members the rest of
// the program names on the window; the commands reach the model through
// the ModelContext and the window only through the host.
#pragma once
#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "model/records.h"
#include "platform/KeyedCollection.h"

class DataGridHost;
class DataGridInput;
class DataGridView;
class ModelContext;
class QMimeData;

class DataGridCommands {
public:
    DataGridCommands(ModelContext &model, std::unique_ptr<DataGridHost> host);
    ~DataGridCommands();
    DataGridCommands(const DataGridCommands &) = delete;
    DataGridCommands &operator=(const DataGridCommands &) = delete;

    ModelContext &model() { return m; }
    DataGridHost &host() { return w; }
    // The view of tab 8 (made into the data page on first use).
    DataGridView &view();
    // The handlers the view reports the user's input on its grids to: these commands.
    std::unique_ptr<DataGridInput> makeInput();

    // ---- members (GENERATED BELOW) ----

    // ---- frmMain_datagriderase.cpp ----
    void mnuDataEditEraseWhat_Click(int what);       // 1 every objective, 2 below the tree's node, 3 the current column
    void eraseAltData(int what);

    // ---- frmMain_datagridcombine.cpp ----
    void combineAltDataValues(int what);             // the combined participant's data and values (1 all, 2 plex, 3 node)
    void mnuDataEditCombineWhat_Click(int what);     // 1 every objective, 2 below the selected node, 3 the current column

    // ---- frmMain_datagridextract.cpp ----
    void QvcExtractSelectedAlternatives(bool bExtractForAll);
    void subExtractAlternativesFromDataGrid(const QStringList &pids, const cAltsActive &AIDs, const std::vector<int> &rows,
                                            bool forAll, bool promptToReplace);

private:
    ModelContext &m;
    std::unique_ptr<DataGridHost> mHost;
    DataGridHost &w;
};
