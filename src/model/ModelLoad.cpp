// The model's half of the load: the model properties, the hierarchy and the
// trash can, the alternatives with their column definitions and user-defined
// columns, the formulas, intensities and pros and cons read into the
// collections; the next free numbers kept above every number in use; and the
// context's reset to no model. The window's half (the connection, the login,
// the stages in order) is mainwindow/file/ModelLoading.cpp.
#include "model/ModelLoad.h"

#include "common/Conversions.h"
#include "common/Globals.h"
#include "common/ProcessState.h"
#include "common/Registry.h"
#include "model/LinkPassword.h"
#include "model/ModelChanges.h"
#include "model/Login.h"
#include "model/LoadRead.h"
#include "model/LoadTree.h"
#include "model/ModelContext.h"
#include "model/ModelQuestions.h"
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "model/ModelStore.h"

#include <algorithm>
#include <cmath>

using namespace LoadRead;
using namespace ModelLoad;

namespace {

QString trustedHostToken() {
    return Registry::fcnGetSetting(QStringLiteral("Option"), QStringLiteral("TrustedHostToken"), QString());
}

// Steps through the rows of a query with a recordset, one call of row for
// each; row returns to go on to the next.
template <typename F>
void eachRecord(ModelContext &w, const QString &sql, F &&row, const QVariantList &params = {}) {
    // The end is tested before the first step, so a query without rows calls row not once. The
    // recordset sits on the current record while row runs, and the loop alone moves it on.
    db::Recordset rs;
    rs.Open(sql, *w.mAdoCn, params);
    for (; !rs.eof(); rs.MoveNext()) row(rs);
    rs.Close();
}

// Text columns read into their members, in the order given.
void readTexts(db::Recordset &rs, std::initializer_list<std::pair<const char *, QString *>> columns) {
    // Each pair names a column and the string that takes its text, so the record that owns the
    // strings must outlive the call.
    for (const auto &[name, member] : columns) *member = text(rs, QString::fromLatin1(name));
}

// A whole table read record by record, a failure named by the table. Its
// callers look alike line by line, but each reads its own table's columns
// into its own records.
template <typename F>
void readRecords(ModelContext &w, const QString &table, const QString &sql, F &&row) {
    // No parameters are handed on, so the query text must be complete in itself. A query with
    // placeholders goes through eachRecord directly, as addTrashPlex does.
    readTable(table, [&] { eachRecord(w, sql, row); });
}

// ---- model properties ----------------------------------------------------------

const clsModelProperty &requiredProperty(ModelContext &w, const char *key) {
    // Returns a reference to the property that Find located in mcProperties, not a copy. Callers
    // take the Value from it at once, since readModelProperties replaces the whole collection.
    const clsModelProperty *p = w.mcProperties.Find(QString::fromLatin1(key));
    if (!p)
        throw QvError(QvError::InvalidProcedureCall,
                      QStringLiteral("The model setting \"%1\" is missing.").arg(QString::fromLatin1(key)));
    return *p;
}

// Returns the error instead of throwing it, so that the throw stands in the calling function and
// ends its path there.
QvError badProperty(const char *key, const QString &value) {
    return QvError(QvError::TypeMismatch, QStringLiteral("The model setting \"%1\" holds a value that is not valid: \"%2\".")
                                              .arg(QString::fromLatin1(key), value));
}

// The text is parsed with the C locale, so "0.5" reads the same whatever regional settings the
// machine has. A missing key and an unreadable value give two different errors: the first from
// requiredProperty, the second from badProperty.
double propertyNumber(ModelContext &w, const char *key) {
    const QString v = requiredProperty(w, key).Value;
    const auto n = Conv::fcnParseNumber(v, QLocale::c());
    if (!n) throw badProperty(key, v);
    return *n;
}

// The number is parsed outside the try, so a missing key keeps its own message. Only a number that
// CLng refuses is caught here and reported with the text as it was stored.
int propertyLong(ModelContext &w, const char *key) {
    const double d = propertyNumber(w, key);
    try { return Conv::CLng(d); } catch (const QvError &) { throw badProperty(key, requiredProperty(w, key).Value); }
}

// The same two steps as propertyLong, but held to the narrower range of CInt before the cast to 16
// bits, so that the cast does not cut a larger number.
qint16 propertyInt(ModelContext &w, const char *key) {
    const double d = propertyNumber(w, key);
    try { return qint16(Conv::CInt(d)); } catch (const QvError &) { throw badProperty(key, requiredProperty(w, key).Value); }
}

// Accepts the words in either case and with blanks around them, and otherwise a number. " True "
// gives true, "-1" gives true and "0" gives false; a word such as "yes" fails as a value that is
// not valid.
bool propertyBool(ModelContext &w, const char *key) {
    const QString v = requiredProperty(w, key).Value.trimmed();
    if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    return propertyNumber(w, key) != 0.0;
}

// Reads through Val and not through the strict parse of propertyNumber, so the rule for what
// counts as a number is Val's. Use it only for keys where that is wanted.
int propertyLeadingLong(ModelContext &w, const char *key) {
    try { return Conv::CLng(Val(requiredProperty(w, key).Value)); }
    catch (const QvError &e) {
        // This is the number requiredProperty gives a missing key, and that message is passed on
        // unchanged. Every other failure becomes the message about a value that is not valid.
        if (e.number() == QvError::InvalidProcedureCall) throw;
        throw badProperty(key, requiredProperty(w, key).Value);
    }
}

// Works in two passes: all rows go into mcProperties first, then each setting is looked up by key,
// so the order of the rows does not matter. Initialize must have run before, because the optional
// settings fall back on the values it gives.
void readModelProperties(ModelContext &w) {
    readTable(QStringLiteral("MProperties"), [&] {
        db::Recordset rs;
        rs.Open(QStringLiteral("Select * from MProperties"), *w.mAdoCn);
        // Started afresh, so that a second read does not meet the keys of the first one.
        w.store().mcProperties = cModelProperties();
        for (; !rs.eof(); rs.MoveNext()) {
            clsModelProperty p;
            p.PropertyName = requiredText(rs, QStringLiteral("PropertyName"));
            p.Value = text(rs, QStringLiteral("PValue"));
            w.store().mcProperties.Add(p, p.PropertyName);
        }
        rs.Close();
    });
    // The version is optional: without the row mVersion stays as it was, which after Initialize is
    // empty.
    if (const clsModelProperty *v = w.mcProperties.Find(QStringLiteral("version"))) w.mVersion = v->Value;

    // Every key below is required, whatever the layout: a model without them
    // cannot be shown correctly, so it is refused with the key's name. The
    // lines look alike but each reads its own key, with its own rule, into
    // its own member.
    w.mAllowViewIndivPairwise = propertyBool(w, "apVP");
    w.mAllowViewIndivData = propertyBool(w, "apVD");
    w.mNextNodeID = propertyLong(w, "NextNodeID");
    w.mNextAltID = propertyLong(w, "NextAltID");
    w.mNextIntensID = propertyLong(w, "NextIntensityID");
    // Numbering starts at 1, so a stored 0 is lifted to 1. The participants' number is treated
    // alike further down. Whether the number also lies above the IDs in use is settled later, in
    // repairNextNumbers.
    w.mNextProConID = propertyLeadingLong(w, "NextProConID");
    if (w.mNextProConID == 0) w.mNextProConID = 1;
    w.mNextPersonID = propertyLong(w, "NextPersonID");
    if (w.mNextPersonID == 0) w.mNextPersonID = 1;
    // Settings that older models lack keep their defaults.
    try { w.mposUDAID = propertyInt(w, "posUDAID"); } catch (const QvError &) {}
    // A missing key or a value that cannot be converted is passed over. The conversion throws
    // before the assignment takes place, so mNextUDColID then keeps the 1 from Initialize.
    try {
        w.mNextUDColID = qint16(Conv::CInt(Val(requiredProperty(w, "NextUDColID").Value)));
        if (w.mNextUDColID == 0) w.mNextUDColID = 1;
    } catch (const QvError &) {}
    w.mposAlts = propertyInt(w, "posAlts");
    w.mposTotals = propertyInt(w, "posTotals");
    w.mposCosts = propertyInt(w, "posCosts");
    w.mposUDCol = propertyInt(w, "posUDCol");
    w.mSynIdeal = propertyInt(w, "SynIdeal");
    w.mIdealAltInDataGrid = propertyBool(w, "IdealAlt");
    w.mOpenOption = propertyLeadingLong(w, "OpenOption");
    w.mCopyToPartcipantOption = propertyLeadingLong(w, "CopyToPartcipantOption");
    w.mNewUserPassword = requiredProperty(w, "NewUserPassword").Value;
    w.mPeopleActive = requiredProperty(w, "qPeopleActive").Value;
    w.mDecisionType = propertyInt(w, "DecisionType");
    w.mDecisionPhase = propertyInt(w, "DecisionPhase");
    w.mDecisionStep = propertyInt(w, "DecisionStep");
    w.mDecisionBottomUp = propertyBool(w, "DecisionBottomUp");
}

// ---- hierarchy and trash can ---------------------------------------------------------

qint32 boxPosition(const QString &v) {
    // The stored text is read with a point as decimal sign and may hold a fraction. It passes
    // through single precision before it becomes a whole number, so whole numbers beyond
    // 16,777,216 may not come through exactly.
    const float f = Globals::fcnToSingle(v, QLocale::c());
    return qint32(Conv::CLng(double(f)));
}

// Adds everything below one parent, depth first. With N5 under T1 and N7 under N5, the call for T1
// adds N5 and then calls itself for N5, which adds N7. The parent must already be in the trash
// tree, and a row whose chain of parents does not lead up to the first call's parent is not
// reached.
void addTrashPlex(ModelContext &w, LoadTree::Assembly &trash, const QString &parent) {
    struct Row { QString NID, NodeName; };
    QList<Row> rows;
    // The rows are gathered in a list first, so that this recordset is closed before the recursion
    // starts. Otherwise one recordset for each level of the trash would be open at the same time.
    eachRecord(w, QStringLiteral("Select * from TrashNodeDefs where Parent = ?"), [&](db::Recordset &rs) {
        rows << Row{requiredText(rs, QStringLiteral("NID")), text(rs, QStringLiteral("NodeName"))};
    }, {parent});
    for (const Row &r : rows) {
        QString trimmed = r.NodeName;
        while (trimmed.endsWith(QLatin1Char(' '))) trimmed.chop(1);
        trash.add(parent, r.NID, trimmed);
        NodeDefs d;
        d.NID = r.NID;
        d.NodeName = trimmed;
        // Nodes in the trash share mcNodeDefs with those of the hierarchy, but only the ID and the
        // name are filled in; the other members keep their defaults. A loop over mcNodeDefs
        // therefore meets both kinds.
        w.store().mcNodeDefs.Add(d, d.NID);
        addTrashPlex(w, trash, r.NID);
    }
}

// Takes off blanks at the end only: "Cost  " becomes "Cost", while leading blanks and tabs stay.
QString rightTrimmed(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

// Both trees are built in local assemblies and handed over together at the end, so an error in
// either table leaves the context's trees as they were. mcNodeDefs is filled row by row as the
// reading goes on and is not emptied here; Initialize does that.
void readHierarchy(ModelContext &w) {
    LoadTree::Assembly hierarchy;
    LoadTree::Assembly trash;
    readTable(QStringLiteral("NodeDefs"), [&] {
        w.mNodeNameFieldSize = qint16(fieldSize(*w.mAdoCn, QStringLiteral("NodeDefs"), QStringLiteral("NodeName")));
        int rows = 0;
        RowColumns c;
        w.mAdoCn->readRows(QStringLiteral("Select * from NodeDefs order by sOrder"), {}, c.names, [&](const db::QueryRow &row) {
            static const char *const columns[] = {"NID", "NodeName", "Parent", "ProtectedJudgments", "StructuralAdjust",
                                                  "EnforceMode", "topp", "Leftt"};
            // at[i] is the position of columns[i] in the result, so the indexes used below depend
            // on the order of the names above. A column the table does not have gives a negative
            // position, which has to be tested before an optional column is touched.
            const int *at = c.find(columns);
            ++rows;
            NodeDefs d;
            const QString nid = requiredText(row, at[0], columns[0]);
            // N1 is the root. It is added without a parent, its Parent column is not looked at,
            // and its name is read as required. Every other node must name its parent.
            if (nid == QLatin1String("N1")) {
                d.NodeName = rightTrimmed(requiredText(row, at[1], columns[1]));
                hierarchy.add(QString(), nid, d.NodeName);
            } else {
                d.NodeName = rightTrimmed(columnText(row, at[1], columns[1]));
                d.Parent = requiredText(row, at[2], columns[2]);
                hierarchy.add(d.Parent, nid, d.NodeName);
            }
            d.NID = nid;
            d.ProtectedJudgments = boolean(row, at[3], columns[3]);
            d.StructuralAdjust = boolean(row, at[4], columns[4]);
            // A mode that does not read as yes or no stays off; older layouts have none.
            if (at[5] >= 0 && !row.isNull(at[5])) {
                // When the conversion throws, the assignment does not happen and the member keeps
                // its default.
                try { d.EnforceMode = boolean(row, at[5], columns[5]); } catch (const QvError &) {}
            }
            d.Top = boxPosition(columnText(row, at[6], columns[6]));
            d.Left = boxPosition(columnText(row, at[7], columns[7]));
            // The key is passed as the separate nid, because d is moved from in this same call and
            // d.NID could already be empty.
            w.store().mcNodeDefs.Add(std::move(d), nid);
        });
        // A table without rows still yields a usable model: a single root N1 in the tree, with a
        // definition and a node record. Without it the hierarchy would be empty, which
        // loadParticipant and Initialize take to mean that there is no tree.
        if (rows == 0) {
            hierarchy.add(QString(), QStringLiteral("N1"), QStringLiteral("Goal"));
            NodeDefs d;
            d.NID = QStringLiteral("N1");
            w.store().mcNodeDefs.Add(d, d.NID);
            NodeInfo ni;
            ni.NID = QStringLiteral("N1");
            // The root has no siblings to share with, so its local priority is the whole, 1.
            ni.Lpriority = 1;
            ni.Changed = true;
            w.store().mcNodeinfo.Add(ni, ni.NID);
        }
    });

    readTable(QStringLiteral("TrashNodeDefs"), [&] {
        db::Recordset rs;
        rs.Open(QStringLiteral("Select * from TrashNodeDefs"), *w.mAdoCn);
        // Opened only to see whether there is a row at all. The rows themselves are read level by
        // level in addTrashPlex, which needs its own query for each parent.
        const bool any = !rs.eof();
        rs.Close();
        if (any) {
            // T1 is made here and not read from a row. It is the parent that the topmost discarded
            // nodes name, so it must be added before them. It gets no entry in mcNodeDefs, and
            // with an empty table the trash tree stays empty.
            trash.add(QString(), QStringLiteral("T1"), QStringLiteral("Trash Can"));
            addTrashPlex(w, trash, QStringLiteral("T1"));
        }
    });
    w.setHierarchyTrees(hierarchy.tree(), trash.tree());
}

// ---- alternatives, column definitions, user-defined columns ----------------------------

void readAlternatives(ModelContext &w) {
    // The tables are read in an order that later steps rely on: DataMapping before UDColsDefs,
    // which looks up its columns there, and AltsGlobal before the ordering of the active
    // alternatives, which follows its sequence.
    readTable(QStringLiteral("AltsGlobal"), [&] {
        w.mAltNameFieldSize = qint16(fieldSize(*w.mAdoCn, QStringLiteral("AltsGlobal"), QStringLiteral("AltName")));
        RowColumns c;
        w.mAdoCn->readRows(QStringLiteral("Select * from AltsGlobal order by sOrder"), {}, c.names, [&](const db::QueryRow &row) {
            static const char *const columns[] = {"AID", "AltName", "Infeasible", "MID", "UDAID"};
            const int *at = c.find(columns);
            AltGlobal a;
            a.AID = requiredText(row, at[0], columns[0]);
            a.AltName = requiredText(row, at[1], columns[1]);
            a.Infeasible = boolean(row, at[2], columns[2]);
            if (row.isNull(at[3])) {
                w.mMIDExists = false;
            } else {
                a.MID = row.text(at[3]);
                w.mMIDExists = true;
            }
            // A layout without this column gives a negative position, and UDAID then stays empty.
            if (at[4] >= 0) a.UDAID = row.text(at[4]);
            // Copied before the move below, which would otherwise leave the key to be read from an
            // emptied record.
            const QString key = a.AID;
            w.store().mcAltsGlobal.Add(std::move(a), key);
        });
    });

    // These three are emptied here as well as in Initialize, so the rows below are added to new
    // collections in any case.
    w.store().mcGridColsDefs = cColumnDefs();
    w.store().mcUDColsData = cUDColsData();
    w.store().mcUDColsDefs = cUDColsDefs();

    readRecords(w, QStringLiteral("DataMapping"), QStringLiteral("Select * from DataMapping"), [&](db::Recordset &rs) {
        clsGridColumn c;
        double n = 0;
        c.ColumnKey = requiredText(rs, QStringLiteral("ColID"));
        c.ColumnConnection = text(rs, QStringLiteral("Connection"));
        // The member is assigned only when optionalNumber reports a value; otherwise it keeps its
        // default. n is shared by the three reads, so it must not be used after a false result.
        if (optionalNumber(rs, QStringLiteral("ExSourceType"), n)) c.ExDatabaseType = qint16(Conv::CInt(n));
        if (optionalNumber(rs, QStringLiteral("ExFieldDataType"), n)) c.ColumnDataType = qint16(Conv::CInt(n));
        // The save writes the definition back whole: the objective and the
        // outside field's type are kept as the model holds them.
        c.WRT = text(rs, QStringLiteral("WRT"));
        // Kept apart because UDColsDefs may replace ColumnDataType further down. A column read
        // here with type 3 and defined there with type 1 ends with ColumnDataType 1 and
        // ExFieldDataType still 3.
        c.ExFieldDataType = c.ColumnDataType;
        readTexts(rs, {{"ExFieldName", &c.ExFieldName},
                       {"ExKeyFieldName", &c.ExKeyFieldName},
                       {"ExTableName", &c.ExTableName},
                       {"ExFieldID", &c.ExFieldID},
                       {"ExRecordID", &c.ExRecordID},
                       {"ExServer", &c.ExServer},
                       {"ExDatabaseName", &c.ExDatabaseName}});
        // The column may be empty (a file source needs no authentication).
        if (optionalNumber(rs, QStringLiteral("ExAuthentication"), n)) c.ExAuthentication = qint16(Conv::CInt(n));
        c.ExUserName = text(rs, QStringLiteral("ExUserName"));
        c.ExPassword = LinkPassword::unprotect(text(rs, QStringLiteral("ExPassword")));
        // One column with a connection is enough. The flag is only raised here, never lowered, and
        // relies on Initialize to start as false.
        if (!c.ColumnConnection.isEmpty()) w.mMappingExists = true;
        w.store().mcGridColsDefs.Add(c, c.ColumnKey);
    });

    readRecords(w, QStringLiteral("UDColsDefs"), QStringLiteral("Select * from UDColsDefs"), [&](db::Recordset &rs) {
        w.mUDColsExist = true;
        clsUDColDefs u;
        double n = 0;
        u.UID = requiredText(rs, QStringLiteral("UID"));
        u.UDColName = text(rs, QStringLiteral("UDColName"));
        if (optionalNumber(rs, QStringLiteral("UDColPosition"), n)) u.UDColPosition = qint16(Conv::CInt(n));
        if (optionalNumber(rs, QStringLiteral("UDColDataType"), n)) u.UDColDataType = qint16(Conv::CInt(n));
        // Find returns a pointer to the stored definition, so the assignments below complete the
        // entry made from DataMapping. A user-defined column without such an entry ends the load,
        // since there is nothing to complete.
        clsGridColumn *c = w.store().mcGridColsDefs.Find(u.UID);
        if (!c)
            throw QvError(QvError::InvalidProcedureCall,
                          QStringLiteral("the user-defined column %1 has no column definition.").arg(u.UID));
        c->ColumnName = u.UDColName;
        c->ColumnPos = u.UDColPosition;
        c->ColumnDataType = u.UDColDataType;
        w.store().mcUDColsDefs.Add(u, u.UID);
        // The capital letter at the start of the ID decides. Other rows of this table pass on
        // their name, position and type too, but their column is not marked as user-defined.
        c->UserDefined = u.UID.startsWith(QLatin1Char('U'));
    });

    readRecords(w, QStringLiteral("UDColsData"), QStringLiteral("Select * from UDColsData"), [&](db::Recordset &rs) {
        clsUDColData d;
        d.AID = requiredText(rs, QStringLiteral("AID"));
        d.PID = requiredText(rs, QStringLiteral("PID"));
        d.UID = requiredText(rs, QStringLiteral("UID"));
        d.Data = text(rs, QStringLiteral("Data"));
        // The key joins participant, alternative and column in this order, and a lookup must build
        // it the same way: participant 1, alternative A2 and column U3 give "1A2U3".
        w.store().mcUDColsData.Add(d, d.PID + d.AID + d.UID);
    });

    readTable(QStringLiteral("AltsActive"), [&] {
        RowColumns c;
        // The query asks for no order, and the sequence in which the rows arrive has no meaning.
        // The call of orderAltsActive after it sets the final one.
        w.mAdoCn->readRows(QStringLiteral("Select * from AltsActive"), {}, c.names, [&](const db::QueryRow &row) {
            static const char *const columns[] = {"AID"};
            const QString aid = requiredText(row, c.find(columns)[0], columns[0]);
            w.store().mcAltsActive.Add(aid, aid);
        });
    });
    w.orderAltsActive();
}

// ---- formulas, intensities, pros and cons ------------------------------------------------

// Ends the load after a failure of the per-objective intensities: its own
// description, then the request to report it.
[[noreturn]] void intensitiesFailed(ModelContext &w, const QString &description) {
    // The log entry is written before the two messages, so it exists while they are still on
    // screen. LoadAbandoned is thrown without a text, because the user has been told everything by
    // then.
    logRefusal(w, QStringLiteral("Table llCritIntensities: ") + description);
    w.questions().say(description);
    w.questions().say(QStringLiteral("Report to QVI"));
    throw LoadAbandoned{};
}

void readFormulas(ModelContext &w) {
    readRecords(w, QStringLiteral("llCritFormulas"), QStringLiteral("Select * from llCritFormulas"), [&](db::Recordset &rs) {
        llCritFormula f;
        f.WRT = requiredText(rs, QStringLiteral("WRT"));
        f.FType = requiredText(rs, QStringLiteral("FType"));
        readTexts(rs, {{"Low", &f.Low}, {"High", &f.High}, {"Curvature", &f.Curvature}, {"GE", &f.GE}, {"LE", &f.LE}});
        // A lower or upper bound on any one criterion raises the flag for the whole model, and no
        // later row takes it back.
        if (!w.mGlobalMustsFlag && (!f.GE.isEmpty() || !f.LE.isEmpty())) w.mGlobalMustsFlag = true;
        // The first formula of a criterion is kept and a later one with the same key is left out,
        // with a log entry and a warning for each. The check must come before Add, so that no key
        // is added twice.
        if (w.mcLLcritFormulas.Exists(f.WRT)) {
            logRefusal(w, QStringLiteral("Table llCritFormulas: two criteria have the same key ") + f.WRT);
            const QString cr = QStringLiteral("\r");
            w.questions().say(QStringLiteral("Your model has been corrupted: at least two criteria have the same key") + cr +
                                  cr + QStringLiteral("Please close the model, remember your last actions with it and ") +
                                  cr + QStringLiteral("send them and your model to ") + Globals::fcnSupportAddress() +
                                  QStringLiteral(".") + cr + QStringLiteral("Thank you."), ModelQuestions::Tone::Warning);
            // Leaves only this row; the reading goes on with the next one and the load continues.
            return;
        }
        w.store().mcLLcritFormulas.Add(f, f.WRT);
    });

    readRecords(w, QStringLiteral("Intensities"), QStringLiteral("Select * from Intensities"), [&](db::Recordset &rs) {
        Intensity i;
        i.IID = requiredText(rs, QStringLiteral("IID"));
        i.IntensityName = requiredText(rs, QStringLiteral("IntensityName"));
        w.store().mcIntensities.Add(i, i.IID);
    });

    // Read with eachRecord and not with readRecords, because a failure in this table takes another
    // way out: intensitiesFailed adds the table's name for the log, shows the bare description and
    // abandons the load.
    try {
        eachRecord(w, QStringLiteral("Select * from llCritIntensities"), [&](db::Recordset &rs) {
            llCritIntensity li;
            li.WRT = requiredText(rs, QStringLiteral("WRT"));
            li.IID = requiredText(rs, QStringLiteral("IID"));
            li.StepGE = number(rs, QStringLiteral("StepGE"));
            li.Lpriority = number(rs, QStringLiteral("Lpriority"));
            li.Dormant = boolean(rs, QStringLiteral("Dormant"));
            // One criterion has several intensities and one intensity can serve several criteria,
            // so neither ID would do as a key alone. N4 with I2 is held under "N4I2".
            w.store().mcLLcritIntensities.Add(li, li.WRT + li.IID);
        });
    } catch (const QvError &e) {
        intensitiesFailed(w, e.message());
    }

    // A model without the pros/cons table has none.
    if (!w.mAdoCn->TableExists(QStringLiteral("ProCons"))) return;
    readRecords(w, QStringLiteral("ProCons"), QStringLiteral("Select * from ProCons"), [&](db::Recordset &rs) {
        cPC pc;
        const QString aid = requiredText(rs, QStringLiteral("AID"));
        // The AID column holds either of two things. An ID that starts with N or n is a node: it
        // goes to NID, and PC4A becomes -1. Anything else is an alternative, and what follows its
        // first letter is the number: "A12" gives PC4A 12 and leaves NID empty.
        if (aid.startsWith(QLatin1Char('N'), Qt::CaseInsensitive)) {
            pc.NID = aid;
            pc.PC4A = -1;
        } else {
            pc.PC4A = qint16(Conv::CInt(toNumber(aid.mid(1), QStringLiteral("AID"))));
        }
        pc.PCid = raw(rs, QStringLiteral("PCid"));
        // The ID serves as the key of the entry below, so a row without one cannot be stored and
        // ends the load.
        if (pc.PCid.isNull()) throw QvError(ErrInvalidUseOfNull, QStringLiteral("Invalid use of Null (column PCid)"));
        pc.desc = requiredText(rs, QStringLiteral("PCName"));
        pc.InHierarchy = boolean(rs, QStringLiteral("InHierarchy"));
        const double type = number(rs, QStringLiteral("PCtype"));
        // 1 is a pro and 2 is a con. Any other number is not refused; the entry is loaded with an
        // empty type.
        pc.PCtype = type == 1 ? QStringLiteral("PRO") : type == 2 ? QStringLiteral("CON") : QString();
        pc.Top = qint32(Conv::CLng(number(rs, QStringLiteral("Topp"))));
        pc.Left = qint32(Conv::CLng(number(rs, QStringLiteral("Leftt"))));
        w.store().mcProCons.Add(pc, pc.PCid.toString());
    });
}

// ---- the next free numbers ----------------------------------------------------------------

// Keeps a next free number above every number in use, so that the next new
// element never takes an ID that exists.
template <typename Coll, typename KeyOf>
void keepAbove(int &next, const Coll &coll, QChar prefix, KeyOf keyOf, const char *what) {
    // Finds the highest number in use and the key that carries it. With next at 5 and the keys A3
    // and A9, highest is 9 and next becomes 10; with next already at 10 nothing changes. An empty
    // collection leaves highest at 0, so a next of 0 or less is raised to 1.
    int highest = 0;
    QString highestKey;
    for (const auto &item : coll) {
        const QString key = keyOf(item);
        const int n = idNumber(key, prefix);
        if (n > highest) { highest = n; highestKey = key; }
    }
    // Equal counts as too low, because next is the number the coming element will take.
    if (next <= highest) {
        Globals::subWriteLog(QStringLiteral(" subFileLoad: The fix was made to the %1 for %2").arg(QString::fromLatin1(what), highestKey));
        next = highest + 1;
    }
}

// Compares the stored numbers with the collections, so it means something only once those are
// filled. It changes the members in memory and writes a log line for each correction.
void repairNextNumbers(ModelContext &w) {
    keepAbove(w.mNextAltID, w.mcAltsGlobal, QLatin1Char('A'), [](const AltGlobal &a) { return a.AID; }, "NextAltID");
    keepAbove(w.mNextIntensID, w.mcIntensities, QLatin1Char('I'), [](const Intensity &i) { return i.IID; },
              "NextIntensityID");
    // keepAbove takes a reference to an int and this member has 16 bits, so the number goes
    // through a copy and back.
    int ud = w.mNextUDColID;
    keepAbove(ud, w.mcUDColsDefs, QLatin1Char('U'), [](const clsUDColDefs &u) { return u.UID; }, "NextUDColID");
    w.mNextUDColID = qint16(ud);
    // The IDs of pros and cons are plain numbers without a letter in front, so they do not fit
    // keepAbove and get the same rule in a loop of their own.
    int highestPC = 0;
    for (const cPC &pc : w.mcProCons) highestPC = std::max(highestPC, int(Val(pc.PCid.toString())));
    if (w.mNextProConID <= highestPC) {
        Globals::subWriteLog(QStringLiteral(" subFileLoad: The fix was made to the NextProConID for %1").arg(highestPC));
        w.mNextProConID = highestPC + 1;
    }
}

} // namespace

bool ModelLoad::isTrustedHost(const ModelContext &w) {
    const QString token = trustedHostToken();
    // An empty token matches no session, so without the setting the answer is false even when
    // mSessionParent is empty as well.
    return !token.isEmpty() && w.mSessionParent == token;
}

void Login::forgetRole(ModelContext &m) {
    if (ModelLoad::isTrustedHost(m)) return;
    m.mFacilitator = false;
}

namespace {

// A name shown in a message: its start, and how long it is.
QString namedShortly(const QString &name) {
    // Line breaks and runs of blanks in the start become single blanks, which keeps the message on
    // one line. The length given is that of the full name, not of the part shown.
    const QString start = name.left(40).simplified();
    return QStringLiteral("\"%1...\" (%2 characters)").arg(start).arg(name.size());
}

// The hierarchy's and the trash can's captions of the nodes renamed, as the trees show them.
void renameInTrees(ModelContext &w, const QMap<QString, QString> &renamed) {
    // The trees keep captions of their own, apart from mcNodeDefs, so a shortened name has to be
    // set in both places. The change is made in copies that replace the context's trees together;
    // nodes not in the map stay as they are.
    HierarchyTree hierarchy = w.hierarchy(), trash = w.trash();
    for (HierarchyTree *t : {&hierarchy, &trash})
        for (int i = 0; i < t->count(); ++i) {
            const auto found = renamed.find(t->node(i).key);
            // The method sets caption and tag together, so the node's present tag is passed back
            // to keep it.
            if (found != renamed.end()) t->setCaptionAndTag(i, *found, t->node(i).tag);
        }
    w.setHierarchyTrees(std::move(hierarchy), std::move(trash));
}

} // namespace

// Refuses participant numbers out of range and cuts names that are too long, noting each cut in
// mOpenShortened. It works on the collections and trees already read, so it belongs after the
// reading.
void ModelLoad::checkReadLimits(ModelContext &w) {
    // Both lists start empty, so they describe this model only, also when the function returns
    // early below.
    w.mOpenShortened.clear();
    w.mShortenedPeopleNames.clear();
    if (!w.mAdoCn || !w.mAdoCn->isOpen()) return;
    db::Connection &cn = *w.mAdoCn;
    // A participant is addressed by a Long: a number beyond it would stand for another one.
    readTable(QStringLiteral("People"), [&] {
        QStringList names;
        QString odd;
        cn.forEachRow(QStringLiteral("SELECT PID FROM People"), {}, names, [&](QVariant *v) {
            // Only the first odd number is kept for the message, and the remaining rows are passed
            // over. Rows without a number are not judged here.
            if (!odd.isNull() || v[0].isNull()) return;
            bool number = false;
            const double pid = v[0].toString().toDouble(&number);
            // The number is compared as a double, so that a value beyond 32 bits can still be seen
            // as too large: 2147483647 passes, 2147483648 does not. 2.5 differs from its floor and
            // is refused, as are negative numbers and text that is no number.
            if (!number || pid < 0 || pid > 2147483647.0 || pid != std::floor(pid)) odd = v[0].toString().left(40);
        });
        if (!odd.isNull())
            throw QvError(QvError::InvalidProcedureCall,
                          QStringLiteral("a participant has the number %1, which is no participant number (a whole number "
                                         "from 0 to 2,147,483,647).").arg(odd));
    });

    // The widths come from the program's schema, while readHierarchy and readAlternatives ask the
    // open database for theirs. A width of 0 or less means that there is no limit to apply.
    const int nodeWidth = Schema::fieldSize(QStringLiteral("NodeDefs"), QStringLiteral("NodeName"));
    const int altWidth = Schema::fieldSize(QStringLiteral("AltsGlobal"), QStringLiteral("AltName"));
    const int personWidth = Schema::fieldSize(QStringLiteral("People"), QStringLiteral("PersonName"));
    QMap<QString, QString> renamed;
    for (NodeDefs &d : w.store().mcNodeDefs) {
        // A name that fits exactly stays: with a width of 100, 100 characters are kept and 101 are
        // cut to the first 100.
        if (nodeWidth <= 0 || d.NodeName.size() <= nodeWidth) continue;
        // Noted before the cut, because the message gives the name's full length.
        w.mOpenShortened << QStringLiteral("node %1 %2").arg(d.NID, namedShortly(d.NodeName));
        d.NodeName = d.NodeName.left(nodeWidth);
        renamed.insert(d.NID, d.NodeName);
    }
    if (!renamed.isEmpty()) renameInTrees(w, renamed);
    // Changed in place through store(). The entries are held under their AID, so a shorter name
    // does not disturb the keys.
    for (AltGlobal &a : w.store().mcAltsGlobal) {
        if (altWidth <= 0 || a.AltName.size() <= altWidth) continue;
        w.mOpenShortened << QStringLiteral("alternative %1 %2").arg(a.AID, namedShortly(a.AltName));
        a.AltName = a.AltName.left(altWidth);
    }
    // The participants' names are not changed in a collection here. The query picks out those that
    // are too long, and the shortened forms wait in mShortenedPeopleNames under the participant's
    // number.
    if (personWidth > 0)
        readTable(QStringLiteral("People"), [&] {
            QStringList names;
            cn.forEachRow(QStringLiteral("SELECT PID, PersonName FROM People WHERE length(PersonName) > ? ORDER BY PID"),
                          {personWidth}, names, [&](QVariant *v) {
                              const qint64 pid = v[0].toLongLong();
                              const QString name = v[1].toString();
                              w.mOpenShortened << QStringLiteral("participant %1 %2").arg(pid).arg(namedShortly(name));
                              w.mShortenedPeopleNames.insert(pid, name.left(personWidth));
                          });
        });
    // The names shortened are the model's to save; the file keeps them until then.
    if (!w.mOpenShortened.isEmpty()) w.changes().note(ModelChange::Nodes);
}

void ModelLoad::logRefusal(const ModelContext &w, const QString &text) {
    Globals::subWriteLog(QStringLiteral("subFileLoad: ") + text, w.mModelName, false);
}

namespace {
// Each collection replaced by a new empty one, in the order given.
template <typename... C>
void emptyAll(C &...collections) {
    ((collections = C()), ...);
}
} // namespace

void ModelContext::Initialize() {
    // The connection is closed before anything else is reset. An empty mAdoCn afterwards stands
    // for no open model, which SetupImageTables and checkReadLimits test.
    if (mAdoCn) {
        if (mAdoCn->isOpen()) mAdoCn->Close();
        mAdoCn.reset();
    }

    mWasSelected.clear();
    mcAltsActiveSavedWhileLinkingAlts.Clear();
    // The trees are cleared only at the end of this method, so here they still tell whether a
    // model was loaded. When mRevertTo is not 0, the participant and the password stay as they
    // are.
    if (!hierarchy().isEmpty() && mRevertTo == 0) {
        mPID = 0;
        if (!isTrustedHost(*this)) mUserSuppliedPassword.clear();
    }
    mMIDFieldSize = 255;
    // Starting values only: the properties read from the model replace them, and repairNextNumbers
    // raises them where needed.
    mNextNodeID = mNextAltID = mNextPersonID = mNextIntensID = mNextProConID = 1;
    mNextUDColID = 1;
    mposAlts = 3;
    mposTotals = 4;
    mposCosts = 5;
    mposIndex = 1;
    mposMID = 2;
    mposUDAID = 0;
    // Taken from mposCosts, so it must come after that is set. It becomes 5, and
    // mDataGridCurrentCol further down becomes 6.
    mposUDCol = mposCosts;
    mLastCol = mLastRow = 0;
    changes().saved();
    mJdgChanged = mJdgInClusterChanged = false;
    mUserMadeChanges = mNeedsReExtraction = false;
    mbWeightByPlayer = mbAlreadyPromptedToUseWeightings = mWasAlreadyInNodeClick = false;
    if (mDbSource != 1) mOptAutoSave = false;

    mTVchanged = true;
    // The load only ever raises this flag, as it does mMappingExists and mUDColsExist. If they
    // were not lowered here, a model without bounds, mappings or user-defined columns would
    // inherit them from the one before.
    mGlobalMustsFlag = false;
    mDocChanged = false;
    mNodeInFlex.clear();

    mDataGridPrevCol = 0;
    mLLcritFormulasChanged = false;
    mFlxFormulasUpToDate = false;
    mVersion.clear();
    mPeopleUpdated = false;
    mPeopleActive.clear();

    mFlxDataUpToDate = false;
    mAltDataChanged = false;
    mDataGridCurrentCol = mposUDCol + 1;
    mIEDataEnter = false;
    mUDAIDisOutline = false;
    mAltLevelCount = 0;
    mGridOnlyCols = 0;
    mLastFTypeShown.clear();
    mAltValuesChanged = false;
    mProConsChanged = false;

    mMappingExists = false;
    // readHierarchy and readFormulas add to their collections without emptying them first, so
    // entries of the previous model would mix with the new ones or meet them under the same key.
    emptyAll(store().mcNodeinfo, store().mcNodeDefs, store().mcJudgments, store().mcAltsGlobal, mcLLcritWhileInFlxData, store().mcAltsPrty, store().mcAltsValues, store().mcAltsActive,
             store().mcAltsData, store().mcLLcritFormulas, store().mcLLcritIntensities, store().mcIntensities, mcClusterLLcritIntensities, store().mcGridColsDefs,
             store().mcProperties, store().mcUDColsData, store().mcUDColsDefs, store().mcProCons);

    mClusterviewLoaded = false;
    mAllProConsLoaded = false;

    mInfoYes = false;
    mMIDExists = false;
    mUDColsExist = false;
    mNeedsRecalculation = false;
    mPathCharsLimit = gProcess().gPathChars;
    mAbort = 0;

    mSensOpen = false;
    clearHierarchyTrees();
}

void ModelContext::loadModelProperties() { readModelProperties(*this); }

// The properties are read separately, by loadModelProperties. Each stage is announced before its
// tables are read, so the name shown belongs to the work in progress.
void ModelContext::loadModelStructure() {
    openStage(QStringLiteral("Reading the hierarchy"));
    readHierarchy(*this);
    openStage(QStringLiteral("Reading the alternatives"));
    readAlternatives(*this);
    openStage(QStringLiteral("Reading the formulas and intensities"));
    readFormulas(*this);
    // Comes last, because it shortens names in the collections and trees that the three stages
    // above have filled.
    checkReadLimits(*this);
}

void ModelContext::loadParticipant(float P) {
    QVariant pid = double(P);
    subChangePerson(pid);
    // Needs the alternatives, intensities, columns and pros and cons in memory, so
    // loadModelStructure must have run before. Against empty collections the numbers would pass
    // unchecked.
    repairNextNumbers(*this);
    const HierarchyTree &tree = hierarchy();
    // The selection starts at the tree's first node, and is empty when there is no tree.
    mWasSelected = tree.isEmpty() ? QString() : tree.node(0).key;
}

// Puts the active alternatives into the sequence of mcAltsGlobal. With A3, A1 and A9 active and
// A1, A2 and A3 in the model, the result is A1, A3: A2 is not active, and A9 is dropped because
// the model has no such alternative.
void ModelContext::orderAltsActive() {
    // The active IDs are copied before the collection is replaced below, since that would lose
    // them. An ID that occurs twice is taken once.
    KeyedCollection<QString> present;
    for (const QString &aid : mcAltsActive) {
        if (!present.Exists(aid)) present.Add(aid, aid);
    }
    store().mcAltsActive = cAltsActive();
    for (const AltGlobal &a : mcAltsGlobal) {
        if (present.Exists(a.AID)) store().mcAltsActive.Add(a.AID);
    }
}
