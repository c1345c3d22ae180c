// Steps that the tests of the window, its model files, its outputs and its
// automation take alike, on the window held opaque: a model file loaded as
// the open command loads it, the tree's and alternatives' names read back,
// a new model made through the window's own command,
// an empty database file or server database, a window's paint beside a
// full drawing, a session opened as the facilitator, the sample
// on its data grid with its alternatives mapped and an outside table to map
// columns to.
#pragma once
#include "ModelDump.h"
#include "ModelFixture.h"
#include "ShownPictures.h"
#include "automation/cSessions.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class Application;
class PgServer;
class QPainter;
class frmMain;
namespace db { class Connection; }
namespace Prompt { class ScriptedResponder; }

namespace QvTest {

// On the sample, the data grid's Floor space column (N7, an increasing
// curve) opened in the utility-curve tab from the Edit menu, its High box
// typed over with high and Apply clicked: the curve edited and not recorded.
// False when the window did not take it.
bool typeCurveHigh(frmMain &m, const QString &high);

// On the sample, the resource allocation opened from its menu and the first
// alternative's cost typed into its table and entered: the window's tables
// changed and not written back. False when the window did not take it.
bool typeAllocationCost(frmMain &m, const QString &cost);

// Loads a model file into a window as the open command does; the caller
// scripts any login prompts the model asks.
void loadInWindow(frmMain &m, const QString &path);

// Names path as the window's model file, as the open command does before
// it loads, without loading it.
void setModelFile(frmMain &m, const QString &path);

// Loads a model file as the facilitator opens it without a name: the
// login's name prompt is answered empty and its note that no name was
// entered taken, on the script the test goes on using.
void loadWithoutName(frmMain &m, const QString &path, Prompt::ScriptedResponder &script);

// The names of the children of the window's tree node key, in order.
QStringList childNames(frmMain &m, const QString &key);

// The keys of the model's alternatives, in the model's order.
QStringList alternativeKeys(const frmMain &m);

// The model's active alternatives, in order.
QStringList activeAlternatives(const frmMain &m);

// Makes a cell of the judgment grid current as the user does (the
// current-cell handler runs).
void judgmentCellAt(frmMain &m, int r, int c);

// Makes a new model file at path with the window's new-model command, the
// window naming path as its model file first; returns the command's error
// number (0 when the model was made and is open in the window).
int createModel(frmMain &w, const QString &path);

// The goal renamed in the window's tree and node records and the model
// marked unsaved, as an edit of its name leaves them; the edit's mark that
// the user made changes is the caller's to set.
void renameGoal(frmMain &w, const QString &name);

// newDatabase, createServerDatabase and openServerDatabase are in ModelFixture.h.

// A session of app with file open, logged in as the facilitator (the name
// question answered "0"), its splash screen kept hidden.
SessionPtr openAsFacilitator(Application &app, const QString &file);

// The number a query counts in a model file, read apart from any window.
int countIn(const QString &file, const QString &sql);

// The open sample model shown on its data grid with the facilitator's own
// data (the sample opens on the combined participant), its five
// alternatives given the map identifiers K1..K5 that outside tables key by.
void showMappedDataGrid(frmMain &m);

// Links the data grid's column to field of an outside SQLite table in
// file, the rows matched by its key field "MapKey".
void mapColumn(frmMain &m, const QString &column, const QString &file, const QString &table, const QString &field);

// One record of an outside table: its key, then its fields in order; the
// text "<null>" stands for Null.
using OutsideRow = QStringList;
// A database file at path holding one table whose key field is "MapKey"
// (of keyType), followed by the fields named, and the rows given.
void writeOutsideTable(const QString &path, const QString &table, const QStringList &fields,
                       const QList<OutsideRow> &rows, const QString &keyType = QStringLiteral("text"));

} // namespace QvTest
