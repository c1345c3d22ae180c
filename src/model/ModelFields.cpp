/*
 * Gives other code access to single fields of a ModelContext through free functions, so that it
 * needs no knowledge of the class's layout. A function that returns a value or a const reference
 * only reads; one that returns a plain reference hands out the field itself, and an assignment to
 * it takes effect in the model at once, with no check and no change noted. The functions at the
 * end pass a call on to the model's own methods, which do their own work and bookkeeping. The
 * model must outlive every reference and pointer taken from here.
 */
#include "model/ModelFields.h"

#include "model/ModelContext.h"

namespace ModelFields {

bool ending(const ModelContext &m) { return m.mEnding; }
int sessionID(const ModelContext &m) { return m.mSessionID; }
bool allModal(const ModelContext &m) { return m.mAllModal; }
bool &invisible(ModelContext &m) { return m.mbInvisible; }
bool webForm(const ModelContext &m) { return m.mWebForm; }
bool &promptAssumeOK(ModelContext &m) { return m.mPromptAssumeOK; }
bool &quiet(ModelContext &m) { return m.mbQuiet; }
bool &callFromDoEvents(ModelContext &m) { return m.mCallFromDoEvents; }
bool ie(const ModelContext &m) { return m.mIE; }
// Where a field has both forms, the constness of the model passed in picks one: a changeable model
// gets the reference even if the caller only reads. Keep the result in a plain bool for a
// snapshot; a bool & follows later changes.
bool &ie(ModelContext &m) { return m.mIE; }
bool &stateWasChangedByUser(ModelContext &m) { return m.mStateWasChangedByUser; }
const QString &appFilename(const ModelContext &m) { return m.mAppFilename; }
const QString &modelName(const ModelContext &m) { return m.mModelName; }
// CreateNewDB fills this and the model name only if both were empty, and ends the folder with a
// slash: /models/car.ahp gives "/models/" and "car.ahp", so the two joined are the path again.
const QString &location(const ModelContext &m) { return m.mLocation; }
bool anon(const ModelContext &m) { return m.mAnon; }
QString &groupAID(ModelContext &m) { return m.mAID; }
QString &groupWRT(ModelContext &m) { return m.mWRT; }
bool notSavedIndiv(const ModelContext &m) { return m.mNotSavedIndiv; }
bool respondToKeyPads(const ModelContext &m) { return m.mRespondToKeyPads; }
qint16 waveNumber(const ModelContext &m) { return m.mWaveNumber; }
// Exactly two lists, at index 0 and 1; at() with a higher index throws, and [] does not check it.
const std::array<std::vector<int>, 2> &activePwaveKP(const ModelContext &m) { return m.ActivePwaveKP; }
// A participant's number is held as a float, which is exact for whole numbers up to 16777216;
// 16777217 would already come out as 16777216. Defining the People table sets it to 0 and makes
// the user the facilitator.
float pid(const ModelContext &m) { return m.mPID; }
bool facilitator(const ModelContext &m) { return m.mFacilitator; }
bool &facilitator(ModelContext &m) { return m.mFacilitator; }
// The same field that keepSuppliedPassword fills with the text as entered.
QString &userSuppliedPassword(ModelContext &m) { return m.mUserSuppliedPassword; }
bool &inFileLoad(ModelContext &m) { return m.mInsubFileLoad; }
bool &openingModel(ModelContext &m) { return m.mOpeningModel; }
qint16 synIdeal(const ModelContext &m) { return m.mSynIdeal; }
qint16 &synIdeal(ModelContext &m) { return m.mSynIdeal; }
bool &allProConsLoaded(ModelContext &m) { return m.mAllProConsLoaded; }
bool &clusterviewLoaded(ModelContext &m) { return m.mClusterviewLoaded; }
bool &tvChanged(ModelContext &m) { return m.mTVchanged; }
QString &wasSelected(ModelContext &m) { return m.mWasSelected; }
bool &sensOpen(ModelContext &m) { return m.mSensOpen; }
const QString &fmtStr(const ModelContext &m) { return m.mFmtStr; }
bool synForCoveringObjectivesOnly(const ModelContext &m) { return m.mSynForCoveringObjectivesOnly; }
bool &reorderBeforeCompare(ModelContext &m) { return m.mReorderB4Compare; }
bool &rollingUp(ModelContext &m) { return m.mRollingUp; }
int viewLocalGlobal(const ModelContext &m) { return m.mViewLocalGlobal; }
qint16 flexMode(const ModelContext &m) { return m.mFlexMode; }
// Counts the active alternatives only; alternativeCount counts the global list and
// selectedAlternativeCount the selected ones, so the three can differ for one model.
int activeAlternativeCount(const ModelContext &m) { return m.mcAltsActive.Count(); }
int showAlternativesOrChildren(const ModelContext &m) { return m.mShowAlternativesOrChildren; }
int &showAlternativesOrChildren(ModelContext &m) { return m.mShowAlternativesOrChildren; }
qint16 udCol(const ModelContext &m) { return m.mposUDCol; }
qint16 udAID(const ModelContext &m) { return m.mposUDAID; }
qint16 dataMoveNextDirection(const ModelContext &m) { return m.mDataMoveNextDirection; }
int &revertTo(ModelContext &m) { return m.mRevertTo; }
// CreateNewDB goes by this value: 3 creates a server model, 4 is refused with a message, and any
// other value is set to 1, a model file.
int dbSource(const ModelContext &m) { return m.mDbSource; }
const QString &sqlServer(const ModelContext &m) { return m.mSQLSERVER; }
bool mappingExists(const ModelContext &m) { return m.mMappingExists; }
bool &mappingExists(ModelContext &m) { return m.mMappingExists; }
// The model keeps ownership, so the caller must not delete the connection. It is null while no
// connection exists, and a pointer kept across CreateNewDB dangles, because that method resets the
// connection before the new file takes its name.
db::Connection *connection(const ModelContext &m) { return m.mAdoCn.get(); }
bool &calcNeeded(ModelContext &m) { return m.mCalcNeeded; }
bool &jdgChanged(ModelContext &m) { return m.mJdgChanged; }
bool &judgmentsInClusterChanged(ModelContext &m) { return m.mJdgInClusterChanged; }
// A failed creation sets this to 1 beside its error code. The success paths there do not set it
// back to 0, so an earlier 1 stays until something else clears it.
int &abortFlag(ModelContext &m) { return m.mAbort; }
// Null for an unknown key, so test the result before using it. The pointer leads into the model's
// collection and is good only while that entry stays there.
const NodeDefs *nodeDef(const ModelContext &m, const QString &nid) { return m.mcNodeDefs.Find(nid); }
const NodeInfo *nodeInfo(const ModelContext &m, const QString &nid) { return m.mcNodeinfo.Find(nid); }
const KeyedCollection<NodeDefs> &nodeDefs(const ModelContext &m) { return m.mcNodeDefs; }
const KeyedCollection<NodeInfo> &nodeInfos(const ModelContext &m) { return m.mcNodeinfo; }
const KeyedCollection<AltGlobal> &altsGlobal(const ModelContext &m) { return m.mcAltsGlobal; }
const KeyedCollection<AltValue> &altsValues(const ModelContext &m) { return m.mcAltsValues; }
const KeyedCollection<AltData> &altsData(const ModelContext &m) { return m.mcAltsData; }
const KeyedCollection<AltPrty> &altsPrty(const ModelContext &m) { return m.mcAltsPrty; }
// Holds recorded formulas only. One begun with setNewCurrentObjFormula is kept apart from this
// collection, and fcnCurrentObjFormula puts it ahead of the stored formula of the same key.
const KeyedCollection<llCritFormula> &llcritFormulas(const ModelContext &m) { return m.mcLLcritFormulas; }
const KeyedCollection<clsGridColumn> &gridColsDefs(const ModelContext &m) { return m.mcGridColsDefs; }
const KeyedCollection<clsUDColDefs> &udColsDefs(const ModelContext &m) { return m.mcUDColsDefs; }
const KeyedCollection<Intensity> &intensities(const ModelContext &m) { return m.mcIntensities; }
const KeyedCollection<llCritIntensity> &llcritIntensities(const ModelContext &m) { return m.mcLLcritIntensities; }
const KeyedCollection<cPC> &proCons(const ModelContext &m) { return m.mcProCons; }
// Asks the model's hierarchy() method instead of reading a field, and the tree comes back
// read-only even though the model is changeable.
const HierarchyTree &hierarchy(ModelContext &m) { return m.hierarchy(); }
const KeyedCollection<Judgment> &judgments(const ModelContext &m) { return m.mcJudgments; }
bool notAllEvaluated(const ModelContext &m) { return m.mNotAllEvaluated; }
const QString &nodeInFlex(const ModelContext &m) { return m.mNodeInFlex; }
QString &nodeInFlex(ModelContext &m) { return m.mNodeInFlex; }
int &lastRow(ModelContext &m) { return m.mLastRow; }
int &lastCol(ModelContext &m) { return m.mLastCol; }
int judgmentOrder(const ModelContext &m) { return m.mOptJdgOrder; }
bool isCombinedChecked(const ModelContext &m) { return m.mIsCombinedChecked; }
bool &isCombinedChecked(ModelContext &m) { return m.mIsCombinedChecked; }
bool &importingExternalData(ModelContext &m) { return m.mImportingExternalData; }
qint16 &showNoneAidOrIndex(ModelContext &m) { return m.mShowNoneAidOrIndex; }
int nextPersonID(const ModelContext &m) { return m.mNextPersonID; }
qint16 posIndex(const ModelContext &m) { return m.mposIndex; }
qint16 posMID(const ModelContext &m) { return m.mposMID; }
qint16 posAlts(const ModelContext &m) { return m.mposAlts; }
qint16 posTotals(const ModelContext &m) { return m.mposTotals; }
qint16 posCosts(const ModelContext &m) { return m.mposCosts; }
bool flxDataUpToDate(const ModelContext &m) { return m.mFlxDataUpToDate; }
bool &flxDataUpToDate(ModelContext &m) { return m.mFlxDataUpToDate; }
bool &linkAltsInDataGrid(ModelContext &m) { return m.mbLinkAltsInDataGrid; }
const std::vector<QString> &dataGridColNIDs(const ModelContext &m) { return m.mDataGridColNIDs; }
// The one collection handed out here for changing; the others are const references or results
// returned by value.
KeyedCollection<QString> &llcritWhileInFlxData(ModelContext &m) { return m.mcLLcritWhileInFlxData; }
int alternativeCount(const ModelContext &m) { return m.mcAltsGlobal.Count(); }
int nextAltID(const ModelContext &m) { return m.mNextAltID; }
int &nextAltID(ModelContext &m) { return m.mNextAltID; }
qint16 numOfDecimalsInDG(const ModelContext &m) { return m.mNumOfDecimalsInDG; }
float prioritiesGridFontSize(const ModelContext &m) { return m.mPrioritiesGridFontSize; }
float &prioritiesGridFontSize(ModelContext &m) { return m.mPrioritiesGridFontSize; }
float &altsGridFontSize(ModelContext &m) { return m.mAltsGridFontSize; }
float dataGridFontSize(const ModelContext &m) { return m.mDataGridFontsize; }
float &dataGridFontSize(ModelContext &m) { return m.mDataGridFontsize; }
const QString &dataGridFontName(const ModelContext &m) { return m.mDataGridFontName; }
bool &globalMustsFlag(ModelContext &m) { return m.mGlobalMustsFlag; }
bool &ieDataEnter(ModelContext &m) { return m.mIEDataEnter; }
// Null means that no such alternative exists, which differs from a pointer to an empty name. The
// name is as stored: " Car " keeps its spaces here, while globalAlternativeNames gives "Car".
const QString *alternativeName(const ModelContext &m, const QString &aid) {
    const AltGlobal *a = m.mcAltsGlobal.Find(aid);
    return a ? &a->AltName : nullptr;
}
bool alternativeExists(const ModelContext &m, const QString &aid) { return m.mcAltsGlobal.Exists(aid); }
const KeyedCollection<QString> &activeAlternatives(const ModelContext &m) { return m.mcAltsActive; }
bool hideIdealAlternative(const ModelContext &m) { return m.mHideIdealAlternative; }
bool idealAltInDataGrid(const ModelContext &m) { return m.mIdealAltInDataGrid; }
int selectedAlternativeCount(const ModelContext &m) { return m.mcAltsSelected.Count(); }
bool &peopleUpdated(ModelContext &m) { return m.mPeopleUpdated; }
bool editsNotInWorkingCopy(const ModelContext &m) { return m.mEditsNotInWorkingCopy; }
// The last participants query that passed its check and ran. A query that fails leaves the earlier
// text in place.
const QString &peopleActive(const ModelContext &m) { return m.mPeopleActive; }
bool weightByPlayer(const ModelContext &m) { return m.mbWeightByPlayer; }
bool &weightByPlayer(ModelContext &m) { return m.mbWeightByPlayer; }
bool &needsRecalculation(ModelContext &m) { return m.mNeedsRecalculation; }
bool &needsReExtraction(ModelContext &m) { return m.mNeedsReExtraction; }
QString &newModelFileName(ModelContext &m) { return m.mNewModelFileName; }
QString &newModelGoalDescription(ModelContext &m) { return m.mNewModelGoalDescription; }
bool infoYes(const ModelContext &m) { return m.mInfoYes; }
bool &docChanged(ModelContext &m) { return m.mDocChanged; }
// Writing through a reference from this file notes nothing here by itself; copyPersonmInfo, for
// one, calls note() after its write.
ModelChanges &changes(ModelContext &m) { return m.changes(); }
ModelWindowHooks &windowHooks(ModelContext &m) { return m.windowHooks(); }

QString lastSavedDateTime(ModelContext &m) { return m.QVCModelLastSavedDateTime(); }
void addTable(ModelContext &m, const QString &table) { m.QvcModelAddTable(table); }
void addTableField(ModelContext &m, const QString &table, const QString &field, const QString &type, qint16 size) {
    m.QvcModelTableAddField(table, field, type, size);
}
// Failure comes back as text, not as an exception, for QvError and standard exceptions: compare
// the result with "Succeeded", since any other text is the error message.
QString applyPeopleQuery(ModelContext &m, const QString &query) { return m.QvcApplyPeopleSqlQuery(query); }
// The Participants change is noted after the rows are copied, so a copy that throws leaves no
// note.
void copyParticipant(ModelContext &m, float fromPID, float toPID, bool copyHierarchy, bool copyData) {
    m.copyPersonmInfo(fromPID, toPID, copyHierarchy, copyData);
}
void reopenConnection(ModelContext &m) { m.GlobalAdoConnectionOpen(); }
// The reference is not const, so the caller must pass a variable of its own, not a temporary.
void changePerson(ModelContext &m, QVariant &pid) { m.subChangePerson(pid); }
void saveIntoWorkingCopy(ModelContext &m) { m.subSaveIntoWorkingCopy(); }
// Drops a new formula that is not recorded yet, even one for the same key. If the key has no
// stored formula, the current key becomes empty and no formula is current.
void setCurrentObjFormula(ModelContext &m, const QString &wrt) { m.setCurrentObjFormula(wrt); }
void setUpImageTables(ModelContext &m) { m.SetupImageTables(); }
KeyedCollection<QVariant> activeParticipantsInconsistencies(ModelContext &m, const QString &wrt,
                                                            const Engine::ShownComparison &comparison) {
    return m.QVCActiveParticipantsInconsistencies(wrt, comparison);
}
// The result is returned by value and belongs to the caller, unlike the collections above, which
// stay the model's.
KeyedCollection<QVariant> calculateWRT(ModelContext &m, const QString &nid, const Engine::ShownComparison &comparison) {
    return m.QvcCalculateWRT(nid, comparison);
}

} // namespace ModelFields
