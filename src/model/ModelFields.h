// The fields of the model that callers all over the program read or set one
// at a time (the event pumps' flag, the file's name, the participant shown,
// the tool-state flag, ...), its record collections read-only and a few of
// its procedures, reached through functions whose bodies know the model, so
// that a file needing only these does not include ModelContext.h and is not
// recompiled by every change of it. The records' types are model/records.h's.
#pragma once
#include <QString>

#include <array>
#include <vector>

class ModelContext;
class ModelChanges;
class ModelWindowHooks;
struct NodeDefs;
struct NodeInfo;
struct Judgment;
struct AltGlobal;
struct AltValue;
struct AltData;
struct AltPrty;
struct llCritFormula;
struct clsGridColumn;
struct clsUDColDefs;
struct Intensity;
struct llCritIntensity;
struct cPC;
class HierarchyTree;
template <typename T> class KeyedCollection;
class QVariant;
namespace db { class Connection; }
namespace Engine { struct ShownComparison; }

namespace ModelFields {

// The program is ending.
bool ending(const ModelContext &m);
// The session number; -1 until an opening sets it.
int sessionID(const ModelContext &m);
// Every window the session opens is shown modally.
bool allModal(const ModelContext &m);
// The host drives the model with the windows hidden; the host is a web form.
bool &invisible(ModelContext &m);
bool webForm(const ModelContext &m);
// While raised, confirmations are taken as answered yes.
bool &promptAssumeOK(ModelContext &m);
// No message boxes from the scale synchronisation.
bool &quiet(ModelContext &m);
// Raised around our own event pumps; handlers ignore events then.
bool &callFromDoEvents(ModelContext &m);
// Raised while the program itself changes views and tools.
bool ie(const ModelContext &m);
bool &ie(ModelContext &m);
// Lowered while the program, not the user, sets the tools' states.
bool &stateWasChangedByUser(ModelContext &m);
// The model file's full path (or a server model's display name); empty when
// no model is open.
const QString &appFilename(const ModelContext &m);
// The model file's name (a server model's database).
const QString &modelName(const ModelContext &m);
// The model file's folder with its trailing separator, or empty.
const QString &location(const ModelContext &m);
// Participants are shown without their names.
bool anon(const ModelContext &m);
// The group windows' current cell: its alternative and its covering
// objective (the covering objective is also the sensitivity windows' path),
// and whether it holds entries not yet saved.
QString &groupAID(ModelContext &m);
QString &groupWRT(ModelContext &m);
bool notSavedIndiv(const ModelContext &m);
// The group ratings window takes the keypads' votes; the wave voting now;
// by position from 1, each active participant's voting wave ([0]) and keypad ([1]).
bool respondToKeyPads(const ModelContext &m);
qint16 waveNumber(const ModelContext &m);
const std::array<std::vector<int>, 2> &activePwaveKP(const ModelContext &m);
// The participant shown.
float pid(const ModelContext &m);
// The model's owner is working.
bool facilitator(const ModelContext &m);
bool &facilitator(ModelContext &m);
// The login's password, in the clear, in memory only.
QString &userSuppliedPassword(ModelContext &m);
// A model is being loaded; a model is being opened.
bool &inFileLoad(ModelContext &m);
bool &openingModel(ModelContext &m);
// The synthesis shown: -1 ideal, 0 distributive.
qint16 synIdeal(const ModelContext &m);
qint16 &synIdeal(ModelContext &m);
// The pros and cons pane holds every pro and con; the cluster view is drawn.
bool &allProConsLoaded(ModelContext &m);
bool &clusterviewLoaded(ModelContext &m);
// The tree changed since the views last followed it.
bool &tvChanged(ModelContext &m);
// The NID of the node remembered in the tree, empty for none.
QString &wasSelected(ModelContext &m);
// A sensitivity window shows the model.
bool &sensOpen(ModelContext &m);
// The number pattern of the priorities shown.
const QString &fmtStr(const ModelContext &m);
// The synthesis ends at the covering objectives.
bool synForCoveringObjectivesOnly(const ModelContext &m);
// The cluster is compared in another order than the tree's.
bool &reorderBeforeCompare(ModelContext &m);
// A roll-up adds or removes nodes: most refreshing is skipped.
bool &rollingUp(ModelContext &m);
// The priorities the tree shows: 0 to 4 (local, global, ...).
int viewLocalGlobal(const ModelContext &m);
// The pairwise grid in use, 1 to 3.
qint16 flexMode(const ModelContext &m);
// The active alternatives' count.
int activeAlternativeCount(const ModelContext &m);
// What the tree shows below a node: 1 alternatives, 2 the selected node's children.
int showAlternativesOrChildren(const ModelContext &m);
int &showAlternativesOrChildren(ModelContext &m);
// The data grid's column where the next user-defined column goes; the
// objectives' columns follow it.
qint16 udCol(const ModelContext &m);
// The data grid's user-defined key column, 0 for none.
qint16 udAID(const ModelContext &m);
// Where Enter moves in the data grid: 0 down the column, 1 along the row.
qint16 dataMoveNextDirection(const ModelContext &m);
// The revert dialog's choice.
int &revertTo(ModelContext &m);
// Where the model lives: 0 none, 1 a model file, 2 to 4 a server.
int dbSource(const ModelContext &m);
// A server model's server.
const QString &sqlServer(const ModelContext &m);
// The model maps alternatives to places.
bool mappingExists(const ModelContext &m);
bool &mappingExists(ModelContext &m);
// The model's connection, null while it holds none.
db::Connection *connection(const ModelContext &m);
// The calculation is due: judgments or data changed since it last ran.
bool &calcNeeded(ModelContext &m);
// Judgments were recorded since the last save.
bool &jdgChanged(ModelContext &m);
// The judgment grid holds judgments not recorded yet.
bool &judgmentsInClusterChanged(ModelContext &m);
// A step was given up: 1 the connection setup, -1 the user; 0 none.
int &abortFlag(ModelContext &m);
// A node's definition (model/records.h), null when the model has none of that NID.
const NodeDefs *nodeDef(const ModelContext &m, const QString &nid);
// The shown participant's record of a node, null when there is none.
const NodeInfo *nodeInfo(const ModelContext &m, const QString &nid);
// The model's record collections (model/records.h), read-only, for a file
// that reads one or two of them and nothing else of the model.
const KeyedCollection<NodeDefs> &nodeDefs(const ModelContext &m);           // by NID
const KeyedCollection<NodeInfo> &nodeInfos(const ModelContext &m);          // the shown participant's, by NID
const KeyedCollection<AltGlobal> &altsGlobal(const ModelContext &m);        // by AID
const KeyedCollection<AltValue> &altsValues(const ModelContext &m);         // by AID & WRT
const KeyedCollection<AltData> &altsData(const ModelContext &m);            // by AID & WRT
const KeyedCollection<AltPrty> &altsPrty(const ModelContext &m);            // by AID & WRT
const KeyedCollection<llCritFormula> &llcritFormulas(const ModelContext &m); // by WRT
const KeyedCollection<clsGridColumn> &gridColsDefs(const ModelContext &m);  // by ColumnKey
const KeyedCollection<clsUDColDefs> &udColsDefs(const ModelContext &m);     // by UID
const KeyedCollection<Intensity> &intensities(const ModelContext &m);       // by IID
const KeyedCollection<llCritIntensity> &llcritIntensities(const ModelContext &m); // by WRT & IID
const KeyedCollection<cPC> &proCons(const ModelContext &m);                 // by PCid as text
// The hierarchy as plain data, with what the user edited on its tree taken in (ModelContext::hierarchy).
const HierarchyTree &hierarchy(ModelContext &m);
// The shown participant's judgments, by WRT & N1 & N2.
const KeyedCollection<Judgment> &judgments(const ModelContext &m);
// Some of the hierarchy's clusters are not assessed.
bool notAllEvaluated(const ModelContext &m);
// The node shown in the judgment grid, empty for none.
const QString &nodeInFlex(const ModelContext &m);
QString &nodeInFlex(ModelContext &m);
// The judgment grid's cell last entered, row and column (0 for none).
int &lastRow(ModelContext &m);
int &lastCol(ModelContext &m);
// The order the next judgment is asked in: 0 next, 1 randomized, 2 diagonal.
int judgmentOrder(const ModelContext &m);
// The participant shown is a combined participant.
bool isCombinedChecked(const ModelContext &m);
bool &isCombinedChecked(ModelContext &m);
// Linked external data are being stored.
bool &importingExternalData(ModelContext &m);
// What the alternatives' labels show before their names: 0 nothing, 1 IDs, 2 the index.
qint16 &showNoneAidOrIndex(ModelContext &m);
// The number the next participant added gets.
int nextPersonID(const ModelContext &m);
// The data grid's columns of the index, the map IDs, the alternatives' names, their totals and their costs.
qint16 posIndex(const ModelContext &m);
qint16 posMID(const ModelContext &m);
qint16 posAlts(const ModelContext &m);
qint16 posTotals(const ModelContext &m);
qint16 posCosts(const ModelContext &m);
// The data grid shows the model's data as they are.
bool flxDataUpToDate(const ModelContext &m);
bool &flxDataUpToDate(ModelContext &m);
// The data grid links the alternatives' data as they are entered.
bool &linkAltsInDataGrid(ModelContext &m);
// The covering objective of each data column after udCol, 1..n (entry 0 unused).
const std::vector<QString> &dataGridColNIDs(const ModelContext &m);
// The covering objectives whose columns the data grid holds, in its order.
KeyedCollection<QString> &llcritWhileInFlxData(ModelContext &m);
// Every alternative's count, active or not.
int alternativeCount(const ModelContext &m);
// The number the next alternative made gets (its AID is "A" and the number).
int nextAltID(const ModelContext &m);
int &nextAltID(ModelContext &m);
// The decimals the data grid shows.
qint16 numOfDecimalsInDG(const ModelContext &m);
// The priorities grid's font size, points.
float prioritiesGridFontSize(const ModelContext &m);
float &prioritiesGridFontSize(ModelContext &m);
// The alternatives' grid's font size, points.
float &altsGridFontSize(ModelContext &m);
// The data grid's font size, points, and its font's name (empty for the default).
float dataGridFontSize(const ModelContext &m);
float &dataGridFontSize(ModelContext &m);
const QString &dataGridFontName(const ModelContext &m);
// Some covering objective has a must (a bound on its data).
bool &globalMustsFlag(ModelContext &m);
// The program itself is entering data into the data grid.
bool &ieDataEnter(ModelContext &m);
// An alternative's name, null when the model has no such alternative.
const QString *alternativeName(const ModelContext &m, const QString &aid);
// The alternative exists, active or not.
bool alternativeExists(const ModelContext &m, const QString &aid);
// The active alternatives' IDs, in the model's order.
const KeyedCollection<QString> &activeAlternatives(const ModelContext &m);
// The ideal alternative is left out of the lists that show alternatives.
bool hideIdealAlternative(const ModelContext &m);
// The data grid shows the ideal alternative in its first alternative's row.
bool idealAltInDataGrid(const ModelContext &m);
// The alternatives marked in the data grid: their count.
int selectedAlternativeCount(const ModelContext &m);
// The participants' table was changed since the participants shown were read.
bool &peopleUpdated(ModelContext &m);
// Edits in memory not yet written into the working copy (mEditsNotInWorkingCopy).
bool editsNotInWorkingCopy(const ModelContext &m);
// The active participants' query.
const QString &peopleActive(const ModelContext &m);
// The combination weights each participant's judgments by his priority.
bool weightByPlayer(const ModelContext &m);
bool &weightByPlayer(ModelContext &m);
// The model is due to be recalculated.
bool &needsRecalculation(ModelContext &m);
// The extracted alternatives are due to be extracted again.
bool &needsReExtraction(ModelContext &m);
// What a hidden window's new-model command takes instead of asking.
QString &newModelFileName(ModelContext &m);
QString &newModelGoalDescription(ModelContext &m);
// The node shown has a document stored.
bool infoYes(const ModelContext &m);
// The document pane holds a document changed since the last save.
bool &docChanged(ModelContext &m);
ModelChanges &changes(ModelContext &m);
ModelWindowHooks &windowHooks(ModelContext &m);

// A few of the model's own procedures, for the files that call nothing else
// of it; each is the ModelContext member named after it.
// QVCModelLastSavedDateTime: the model file's last save, as its properties record it.
QString lastSavedDateTime(ModelContext &m);
// QvcModelAddTable, QvcModelTableAddField: a table, and a field of one, added to the model file.
void addTable(ModelContext &m, const QString &table);
void addTableField(ModelContext &m, const QString &table, const QString &field, const QString &type, qint16 size);
// QvcApplyPeopleSqlQuery: a checked participants' query made the active one, "Succeeded" or why not.
QString applyPeopleQuery(ModelContext &m, const QString &query);
// copyPersonmInfo: one participant's rows copied to another; throws QvError.
void copyParticipant(ModelContext &m, float fromPID, float toPID, bool copyHierarchy, bool copyData);
// GlobalAdoConnectionOpen: the model's connection opened again with its connection string; throws.
void reopenConnection(ModelContext &m);
// subChangePerson: the participant pid shown (its rows loaded).
void changePerson(ModelContext &m, QVariant &pid);
// subSaveIntoWorkingCopy: the open edits written into the working copy alone.
void saveIntoWorkingCopy(ModelContext &m);
// setCurrentObjFormula: the covering objective's stored formula made the one edited; unset when there is none.
void setCurrentObjFormula(ModelContext &m, const QString &wrt);
// SetupImageTables: the model file's image tables made where they are missing.
void setUpImageTables(ModelContext &m);
// QVCActiveParticipantsInconsistencies: each active participant's inconsistency of a cluster, by PID,
// under the comparison the caller's view shows.
KeyedCollection<QVariant> activeParticipantsInconsistencies(ModelContext &m, const QString &wrt,
                                                            const Engine::ShownComparison &comparison);
// QvcCalculateWRT: a node's cluster calculated under the caller's comparison, its priorities by key.
KeyedCollection<QVariant> calculateWRT(ModelContext &m, const QString &nid, const Engine::ShownComparison &comparison);

// Two members the model library does not define: their bodies are beside
// the members', in the program's library (assessment/ModelContext_formulas.cpp,
// assessment/AssessmentCommands_assessment.cpp).
// ftypeOfNode: a covering objective's formula type, empty for any other node.
QString formulaTypeOfNode(ModelContext &m, const QString &nid);
// QvcInconsistencyLocate: a participant's index-th most inconsistent judgment under the caller's comparison.
Judgment inconsistencyLocate(ModelContext &m, int pid, int index, const Engine::ShownComparison &comparison);

} // namespace ModelFields
