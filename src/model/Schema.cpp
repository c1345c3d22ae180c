/*
 * Holds the table layouts of a model as data and turns them into SQLite statements. The builder
 * functions describe the columns, keys, indexes and first rows; three lists (model, image,
 * allocation) are built from them on first use and then shared, unchanged, by every caller.
 * Lookups by table or column name and the SQL text both read these lists, so a change in a builder
 * alters new files and the reported field sizes together. createModel runs through the model list
 * in one transaction; the image and allocation tables are described here but not made by it.
 */
#include "model/Schema.h"
#include "platform/db/Connection.h"
#include "platform/QvError.h"

namespace Schema {

namespace {

// Column builders, so that the tables below read like the format's own lists.
Column lng(const char *n, bool required) { return {QString::fromLatin1(n), Kind::Long, 0, required, true, {}}; }
// These builders fill Column by position: name, kind, size, required, allowEmpty, defaultValue.
// The size is 0 for kinds without a length, and an empty default means the column gets no DEFAULT
// clause. A change in the order of Column's members has to be repeated in each builder.
Column sht(const char *n, bool required) { return {QString::fromLatin1(n), Kind::Short, 0, required, true, {}}; }
Column sgl(const char *n, bool required) { return {QString::fromLatin1(n), Kind::Single, 0, required, true, {}}; }
Column dbl(const char *n, bool required) { return {QString::fromLatin1(n), Kind::Double, 0, required, true, {}}; }
Column dat(const char *n) { return {QString::fromLatin1(n), Kind::Date, 0, false, true, {}}; }
// A Yes/No column is the one kind built with a default: it is NOT NULL DEFAULT 0, so an insert
// that leaves it out stores 0 instead of failing.
Column yn(const char *n) { return {QString::fromLatin1(n), Kind::YesNo, 0, true, true, 0}; }
// The two flags are independent. required refuses NULL, and allowEmpty false refuses the empty
// text; a column with both false accepts NULL but not ''.
Column txt(const char *n, int size, bool required, bool allowEmpty) {
    return {QString::fromLatin1(n), Kind::Text, size, required, allowEmpty, {}};
}
Column memo(const char *n) { return {QString::fromLatin1(n), Kind::Memo, 0, false, true, {}}; }
Column bin(const char *n) { return {QString::fromLatin1(n), Kind::Binary, 0, false, true, {}}; }
// An ID column: Text(8), required, never empty.
Column id(const char *n) { return txt(n, 8, true, false); }

// The order given is kept and becomes the column order of the primary key or index, which decides
// the searches its leading columns can serve.
QStringList keys(std::initializer_list<const char *> k) {
    QStringList out;
    for (const char *s : k) out << QString::fromLatin1(s);
    return out;
}

// A row need not name all columns. The names are plain text here and are checked against the table
// only when insertRow runs, so a misspelt one shows up when the table is created with its rows.
Row row(std::initializer_list<QPair<const char *, QVariant>> values) {
    Row r;
    for (const auto &v : values) r.append({QString::fromLatin1(v.first), v.second});
    return r;
}

// Shared cell values for the default rows. Yes is stored as -1, not 1, so a comparison with 1
// would miss it. These objects are set up when the program starts, so the table lists must not be
// asked for from the static initialiser of another source file, which may run earlier.
const QVariant Null;
const QVariant True = -1;
const QVariant False = 0;
const QVariant Empty = QStringLiteral("");   // the empty text, not Null

// Passwords are kept as salted hashes ("pbkdf2$<rounds>$<salt>$<hash>"), which
// need more room than the 20 characters a clear-text password had.
constexpr int PasswordWidth = 255;

// A table without a primary key, meant to hold the single row given below. Nothing in the table
// definition prevents a second row, so code that writes here has to update that row rather than
// insert.
Table properties() {
    Table t;
    t.name = QStringLiteral("Properties");
    t.columns = {lng("NextNodeID", true),     lng("NextAltID", true),    lng("NextIntensityID", true),
                 lng("NextPersonID", true),   lng("NextProConID", true), lng("NextUDColID", true),
                 yn("SynIdeal"),              yn("IdealAlt"),            yn("AllowGuests"),
                 sht("GuestCopyOption", false), sht("OpenOption", false), sht("CopyToPartcipantOption", false),
                 memo("qPeopleActive"),       txt("NewUserPassword", PasswordWidth, false, true),
                 txt("Version", 5, false, true), yn("UniformJModes"),
                 lng("posAlts", true),        lng("posTotals", true),    lng("posCosts", true),
                 lng("posUDCol", true),       dat("PortalDeployed"),     lng("PortalSettings", true)};
    // The counters must agree with the other default rows: node N1 is already used by NodeDefs, so
    // NextNodeID starts at 2, and person 0 is used by People, so NextPersonID starts at 1. Version
    // is a Text(5) column, so a LayoutVersion of more than five characters would fail the length
    // check and stop the creation of a model.
    t.defaultRows = {row({{"NextNodeID", 2}, {"NextAltID", 1}, {"NextIntensityID", 1}, {"NextPersonID", 1},
                          {"NextProConID", 1}, {"NextUDColID", 1}, {"SynIdeal", True}, {"IdealAlt", False},
                          {"AllowGuests", True}, {"GuestCopyOption", 3}, {"OpenOption", Null},
                          {"CopyToPartcipantOption", Null},
                          {"qPeopleActive", QStringLiteral("Select * from People order by PID")},
                          {"NewUserPassword", Empty}, {"Version", QString::fromLatin1(LayoutVersion)},
                          {"UniformJModes", True}, {"posAlts", 2}, {"posTotals", 3}, {"posCosts", 4},
                          {"posUDCol", 4}, {"PortalDeployed", Null}, {"PortalSettings", 0}})};
    return t;
}

// Holds settings as name and value pairs, one row per setting, with every value as text. The key
// on PropertyName, compared without letter case, allows a name just once. A value is limited to
// 100 characters.
Table mproperties() {
    Table t;
    t.name = QStringLiteral("MProperties");
    t.columns = {txt("PropertyName", 100, true, false), txt("PValue", 100, false, true)};
    t.keyName = QStringLiteral("PrimaryKey");
    t.key = keys({"PropertyName"});
    // These are not a plain copy of the Properties row: the pos values are one higher (posAlts is
    // 3 here and 2 there), OpenOption is "0" instead of Null, and some names exist only here. A
    // setting present in both tables has to be considered in both places when a default changes.
    const char *rows[][2] = {{"NextNodeID", "2"},      {"NextAltID", "1"},
                             {"NextIntensityID", "1"}, {"NextPersonID", "1"},
                             {"NextProConID", "1"},    {"NextUDColID", "1"},
                             {"SynIdeal", "-1"},       {"IdealAlt", "0"},
                             {"AllowGuests", "-1"},    {"GuestCopyOption", "3"},
                             {"OpenOption", "0"},      {"CopyToPartcipantOption", ""},
                             {"qPeopleActive", "Select * from People order by PID"},
                             {"NewUserPassword", ""},  {"Version", LayoutVersion},
                             {"apVP", "0"},            {"apVD", "0"},
                             {"posAlts", "3"},         {"posTotals", "4"},
                             {"posCosts", "5"},        {"posUDCol", "5"},
                             {"PortalDeployed", ""},   {"PortalSettings", "0"},
                             {"DecisionType", "1"},    {"DecisionPhase", "0"},
                             {"DecisionStep", "0"},    {"DecisionBottomUp", "0"}};
    // Each pair becomes a two-column row. An empty string in the list is stored as the empty text,
    // not as NULL.
    for (const auto &r : rows)
        t.defaultRows.append({{QStringLiteral("PropertyName"), QString::fromLatin1(r[0])},
                              {QStringLiteral("PValue"), QString::fromLatin1(r[1])}});
    return t;
}

// A new model starts with one node, N1, whose Parent is the empty text. Parent allows '' for this
// reason, while NID does not.
Table nodeDefs() {
    Table t;
    t.name = QStringLiteral("NodeDefs");
    t.columns = {lng("SOrder", false), id("NID"), txt("NodeName", 255, false, true), txt("Parent", 8, false, true),
                 yn("StructuralAdjust"), yn("ProtectedJudgments"), yn("EnforceMode"), lng("topp", false), lng("Leftt", false)};
    t.keyName = QStringLiteral("PrimaryKey");
    t.key = keys({"NID"});
    t.defaultRows = {row({{"SOrder", Null}, {"NID", QStringLiteral("N1")}, {"NodeName", QStringLiteral("Goal")},
                          {"Parent", Empty}, {"StructuralAdjust", False}, {"ProtectedJudgments", False},
                          {"EnforceMode", False}, {"topp", Null}, {"Leftt", Null}})};
    return t;
}

// Column list shared by NodeInfo and TrashNodeInfo, so that both keep the same columns in the same
// order. With trash set, Lpriority, Eigenvalue and NumMissing become required: a NodeInfo row with
// NULL in one of them, such as the default row, cannot be copied to the trash table without
// supplying a value.
QList<Column> nodeInfoColumns(bool trash) {
    return {lng("PID", true),           id("NID"),
            memo("Note"),               txt("Tag", 8, false, true),
            yn("Dormant"),              dbl("Lpriority", trash),
            yn("Assessed"),             dbl("Eigenvalue", trash),
            sht("NumMissing", trash),   txt("JMode", 1, false, true),
            txt("JType", 1, false, true), txt("JQMode", 1, false, true),
            yn("InverseData"),          yn("WhatIfMode")};
}

// The default row belongs to person 0 and node N1, the first rows of People and NodeDefs. No
// foreign key ties the tables together, so a change of either ID must be made here by hand.
Table nodeInfo() {
    Table t;
    t.name = QStringLiteral("NodeInfo");
    t.columns = nodeInfoColumns(false);
    t.keyName = QStringLiteral("PrimaryKey");
    t.key = keys({"PID", "NID"});
    t.defaultRows = {row({{"PID", 0}, {"NID", QStringLiteral("N1")}, {"Note", Empty}, {"Tag", Empty},
                          {"Dormant", False}, {"Lpriority", 1.0}, {"Assessed", False}, {"Eigenvalue", Null},
                          {"NumMissing", Null}, {"JMode", Empty}, {"JType", Empty}, {"JQMode", Empty},
                          {"InverseData", False}, {"WhatIfMode", False}})};
    return t;
}

// PID is never numbered by the database; an insert must supply it. The table also carries a unique
// index, Pkey, on the same column as its primary key, and it is the one table here with an entry
// in indexes.
Table people() {
    Table t;
    t.name = QStringLiteral("People");
    t.columns = {lng("PID", true),
                 txt("Email", 100, false, true),
                 txt("Location", 100, false, true),
                 txt("PersonName", 50, false, true),
                 yn("Combined"),
                 yn("Participating"),
                 txt("Eval", 10, false, true),
                 sgl("Weight", false),
                 sht("Keypad", false),
                 sht("Wave", false),
                 txt("Password", PasswordWidth, false, true),
                 txt("Organization", 50, false, true),
                 lng("ProgressStatus", false),
                 txt("EvalCluster", 1, false, true),
                 dat("LastChanged")};
    t.keyName = QStringLiteral("PrimaryKey");
    t.key = keys({"PID"});
    t.indexes = {{QStringLiteral("Pkey"), keys({"PID"}), true}};
    // Only six columns are named. The others, such as Email and Weight, have no default and are
    // not required, so they are stored as NULL, whereas Organization and Password are stored as
    // the empty text.
    t.defaultRows = {row({{"PID", 0}, {"PersonName", QStringLiteral("Facilitator")}, {"Combined", False},
                          {"Participating", False}, {"Organization", Empty}, {"Password", Empty}})};
    return t;
}

// For tables that start with no rows and no extra index. The constraint name is fixed as
// PrimaryKey; tables needing another name do not use this helper. The lists are taken by value and
// moved in, so the caller's temporaries are not copied again.
Table keyed(const char *name, QList<Column> cols, QStringList key) {
    Table t;
    t.name = QString::fromLatin1(name);
    t.columns = std::move(cols);
    t.keyName = QStringLiteral("PrimaryKey");
    t.key = std::move(key);
    return t;
}

// The list order is the order in which createModel makes the tables. The first five come with
// default rows, the rest start empty.
QList<Table> buildModelTables() {
    QList<Table> ts;
    ts << properties() << mproperties() << nodeDefs() << nodeInfo() << people();
    ts << keyed("Documents", {id("NID"), memo("INFODOC"), dbl("MODIFIED", false)}, keys({"NID"}));
    // Narrower than NodeDefs: SOrder, topp and Leftt are not kept, so their values are lost when a
    // node is held only here.
    ts << keyed("TrashNodeDefs",
                {id("NID"), txt("NodeName", 255, false, true), txt("Parent", 8, false, true), yn("StructuralAdjust"),
                 yn("ProtectedJudgments"), yn("EnforceMode")},
                keys({"NID"}));
    ts << keyed("TrashNodeInfo", nodeInfoColumns(true), keys({"PID", "NID"}));
    ts << keyed("AltsGlobal",
                {lng("SOrder", false), id("AID"), txt("MID", 255, false, true), txt("AltName", 255, false, true),
                 yn("Infeasible")},
                keys({"AID"}));
    ts << keyed("AltsPrty",
                {lng("PID", true), id("AID"), id("WRT"), memo("Note"), dbl("Lpriority", true), yn("Dormant")},
                keys({"PID", "AID", "WRT"}));
    ts << keyed("Judgments", {lng("PID", true), id("WRT"), id("N1"), id("N2"), dbl("J", true), memo("Note")},
                keys({"PID", "WRT", "N1", "N2"}));
    ts << keyed("AltsData", {lng("PID", true), id("AID"), id("WRT"), txt("DATA", 15, false, true), memo("Note")},
                keys({"PID", "AID", "WRT"}));
    ts << keyed("AltsValues", {lng("PID", true), id("AID"), id("WRT"), dbl("ALTVALUE", true)}, keys({"PID", "AID", "WRT"}));
    ts << keyed("Intensities", {id("IID"), txt("IntensityName", 100, true, false)}, keys({"IID"}));
    ts << keyed("llCritFormulas",
                {id("WRT"), txt("FTYPE", 2, false, true), txt("LOW", 20, false, true), txt("HIGH", 20, false, true),
                 txt("CURVATURE", 20, false, true), txt("GE", 20, false, true), txt("LE", 20, false, true)},
                keys({"WRT"}));
    ts << keyed("llCritIntensities", {id("WRT"), id("IID"), dbl("StepGE", true), dbl("Lpriority", true), yn("Dormant")},
                keys({"WRT", "IID"}));
    // fcnIsModelDatabase in SQLServer.h is described as recognising a model by reading this table,
    // so its name matters beyond this list.
    ts << keyed("AltsActive", {id("AID")}, keys({"AID"}));
    ts << keyed("ProCons",
                {id("PCid"), id("AID"), lng("PCtype", true), txt("PCname", 255, true, false), yn("InHierarchy"),
                 sgl("Topp", true), sgl("Leftt", true)},
                keys({"PCid"}));
    ts << keyed("PeopleClusterAccessDenied", {lng("PID", true), id("NID")}, keys({"PID", "NID"}));
    ts << keyed("UDColsDefs",
                {id("UID"), txt("UDColName", 255, false, true), lng("UDColPosition", false), lng("UDColDataType", false)},
                keys({"UID"}));
    ts << keyed("UDColsData", {lng("PID", true), id("AID"), id("UID"), txt("Data", 255, false, true)},
                keys({"PID", "AID", "UID"}));
    // The Ex text columns are optional but refuse the empty text: a value that is not known must
    // be written as NULL, since '' fails the CHECK while NULL passes it.
    ts << keyed("DataMapping",
                {id("ColID"), id("WRT"), txt("Connection", 255, false, true), sht("ExSourceType", false),
                 txt("ExTableName", 255, false, false), sht("ExFieldDataType", false), txt("ExFieldName", 255, false, false),
                 txt("ExKeyFieldName", 255, false, false), txt("ExServer", 255, false, false),
                 txt("ExDatabaseName", 255, false, false), sht("ExAuthentication", false),
                 txt("ExUserName", 255, false, false), txt("ExPassword", 255, false, false),
                 txt("ExFieldID", 255, false, false), txt("ExRecordID", 255, false, false)},
                keys({"ColID"}));
    // Built by hand because it has no key. Two rows with the same HID are therefore accepted, and
    // HID allows 16 characters where the ID columns allow 8.
    Table h;
    h.name = QStringLiteral("Hyperlinks");
    h.columns = {txt("HID", 16, true, false), txt("URL", 255, false, true), txt("Text", 255, false, true)};
    ts << h;
    return ts;
}

// Kept apart from the model list, so createModel does not make these two tables and code reading
// them must allow for their absence. The key of ImageRefs covers both columns: one OID may refer
// to several images, but to the same image once.
QList<Table> buildImageTables() {
    QList<Table> ts;
    Table im;
    im.name = QStringLiteral("Images");
    im.columns = {lng("IID", true), bin("Image"), dat("Modified"), txt("TextName", 50, false, true)};
    im.keyName = QStringLiteral("PK");
    im.key = keys({"IID"});
    ts << im;
    Table refs;
    refs.name = QStringLiteral("ImageRefs");
    refs.columns = {txt("OID", 50, true, true), lng("IID", true)};
    refs.keyName = QStringLiteral("PK");
    refs.key = keys({"OID", "IID"});
    ts << refs;
    return ts;
}

// The allocation's own tables, each made by the first save that needs it.
// Money (a budget limit) is a double the save rounds to four decimals.
QList<Table> buildAllocationTables() {
    QList<Table> ts;
    // Hides the outer keyed inside this function, because each of these tables has a primary key
    // constraint name of its own.
    auto keyed = [](const char *name, const char *keyName, QList<Column> cols, QStringList key) {
        Table t;
        t.name = QString::fromLatin1(name);
        t.columns = std::move(cols);
        t.keyName = QString::fromLatin1(keyName);
        t.key = std::move(key);
        return t;
    };
    // Limit is an SQL keyword, as is the table name Groups below. The statements built in this
    // file quote every name; hand-written SQL on these tables must do the same. BXCase is required
    // but may be the empty text, so '' is a valid key value here.
    ts << keyed("BXBudgetLimits", "PKBudgetLimits", {txt("BXCase", 50, true, true), dbl("Limit", true)}, keys({"BXCase"}));
    ts << keyed("MustsMustNots", "PKMustsMustNots", {lng("row", true), lng("Must", false), lng("MustNot", false), lng("Partial", false)},
                keys({"row"}));
    ts << keyed("BXrisks", "PKRisks", {txt("AID", 8, true, true), dbl("Risk", false)}, keys({"AID"}));
    // The key is the pair of constraint and AID, so SOrder may repeat. FundingPools below is the
    // opposite: SOrder alone is its key, so numbering must run on across pools rather than restart
    // at each pool.
    ts << keyed("BXconstraints", "PKConstraints",
                {lng("SOrder", true), txt("BXConstraint", 50, true, true), txt("AID", 8, true, true), dbl("value", false)},
                keys({"BXConstraint", "AID"}));
    ts << keyed("Dependencies", "PKDependencies", {lng("row", true), lng("BXcolumn", true), txt("dependency", 1, true, true)},
                keys({"row", "BXcolumn"}));
    ts << keyed("FundingPools", "PKFundingPools",
                {lng("SOrder", true), txt("Poolname", 255, true, true), txt("AID", 255, true, true), txt("Limit", 255, false, true)},
                keys({"SOrder"}));
    ts << keyed("Groups", "PKGroups", {lng("SOrder", true), txt("GID", 8, true, true), txt("Groupname", 255, true, true), lng("Type", true)},
                keys({"GID"}));
    ts << keyed("GroupMembers", "PKGroupMembers", {lng("SOrder", true), txt("GID", 8, true, true), txt("AID", 8, true, true)},
                keys({"GID", "AID"}));
    return ts;
}

} // namespace

// Finds a column without regard to letter case, as SQLite does with names. The pointer leads into
// this table's own list, so it is valid only while the table exists and its columns are not
// changed; nullptr when there is no such column.
const Column *Table::column(const QString &n) const {
    for (const Column &c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Reads the key list, not the columns, so a key entry that matches no column still answers true.
bool Table::isKeyColumn(const QString &n) const {
    for (const QString &k : key)
        if (k.compare(n, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Built on the first call, which C++ makes safe between threads, and kept until the program ends.
// Pointers to its tables and columns can therefore be held without a copy.
const QList<Table> &modelTables() {
    static const QList<Table> t = buildModelTables();
    return t;
}

const QList<Table> &imageTables() {
    static const QList<Table> t = buildImageTables();
    return t;
}

const QList<Table> &allocationTables() {
    static const QList<Table> t = buildAllocationTables();
    return t;
}

// Searches the model, image and allocation lists in that order and returns the first match, so a
// name used in two lists would hide the later table. The result points into the shared lists and
// must not be deleted.
const Table *findTable(const QString &name, bool caseSensitive) {
    const auto cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (const Table &t : modelTables())
        if (t.name.compare(name, cs) == 0) return &t;
    for (const Table &t : imageTables())
        if (t.name.compare(name, cs) == 0) return &t;
    for (const Table &t : allocationTables())
        if (t.name.compare(name, cs) == 0) return &t;
    return nullptr;
}

// Three kinds of answer: -1 for an unknown table or column, 0 for a column that is not Text and so
// has no limit here, else the limit in characters. For example, People and PersonName give 50,
// People and Weight give 0. Callers must not use -1 or 0 as a length.
int fieldSize(const QString &table, const QString &column) {
    const Table *t = findTable(table, false);
    const Column *c = t ? t->column(column) : nullptr;
    if (!c) return -1;
    if (c->kind != Kind::Text) return 0;
    // A Text column without a size counts as 255, the same fallback sqliteColumnSql writes into
    // its length check. The two must stay equal, or a text accepted by one is refused by the
    // other.
    return c->size > 0 ? c->size : 255;
}

// Each kind has its own code, so the code alone identifies the kind. The switch has no default
// label, which lets a compiler that checks enum switches point out a kind added without a code; a
// value outside the enumeration gives 0.
int engineTypeCode(Kind kind) {
    switch (kind) {
    case Kind::Long: return 3;
    case Kind::Short: return 2;
    case Kind::Single: return 4;
    case Kind::Double: return 5;
    case Kind::Date: return 7;
    case Kind::YesNo: return 11;
    case Kind::Text: return 202;
    case Kind::Memo: return 203;
    case Kind::Binary: return 205;
    }
    return 0;
}

QString kindName(Kind kind) {
    switch (kind) {
    case Kind::Long: return QStringLiteral("Long");
    case Kind::Short: return QStringLiteral("Short");
    case Kind::Single: return QStringLiteral("Single");
    case Kind::Double: return QStringLiteral("Double");
    case Kind::Date: return QStringLiteral("Date");
    case Kind::YesNo: return QStringLiteral("Yes/No");
    case Kind::Text: return QStringLiteral("Text");
    case Kind::Memo: return QStringLiteral("Memo");
    case Kind::Binary: return QStringLiteral("Binary");
    }
    return {};
}

// Several kinds share one storage type, so the kind cannot be recovered from the type in the file.
// INT is deliberate in its effect: SQLite treats a single key column declared INTEGER as its row
// number and fills it in by itself, which does not happen with INT.
QString sqliteType(Kind kind) {
    switch (kind) {
    case Kind::Long:
    case Kind::Short:
    case Kind::YesNo: return QStringLiteral("INT");
    case Kind::Single:
    case Kind::Double: return QStringLiteral("REAL");
    case Kind::Date:
    case Kind::Text:
    case Kind::Memo: return QStringLiteral("TEXT");
    case Kind::Binary: return QStringLiteral("BLOB");
    }
    return QStringLiteral("TEXT");
}

// Writes a value as SQL text, for DEFAULT clauses, where a bound parameter is not possible. A bool
// variant is not among the number cases and would come out as the quoted text 'true', so Yes/No
// defaults are held as the int 0.
QString sqlLiteral(const QVariant &v) {
    if (v.isNull()) return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QString::number(v.toLongLong());
    case QMetaType::Double:
    // Seventeen significant digits are enough for any double to be read back as the same value;
    // 0.1 becomes 0.10000000000000001.
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 17);
    default: {
        QString s = v.toString();
        // A quote inside the text is doubled so that it does not end the literal: O'Brien becomes
        // 'O''Brien'.
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

// Makes one column line. NID of NodeDefs, for example, becomes TEXT NOT NULL COLLATE NOCASE, with
// one CHECK for at most 8 characters and one that refuses ''.
QString sqliteColumnSql(const Table &t, const Column &c) {
    const QString q = db::quoteIdent(c.name);
    QString s = q + QLatin1Char(' ') + sqliteType(c.kind);
    // Key columns get NOT NULL even when not marked required, because SQLite otherwise accepts
    // NULL in a primary key that is not its INTEGER row number.
    if (c.required || t.isKeyColumn(c.name)) s += QStringLiteral(" NOT NULL");
    if (!c.defaultValue.isNull()) s += QStringLiteral(" DEFAULT ") + sqlLiteral(c.defaultValue);
    if (c.kind == Kind::Text || c.kind == Kind::Memo || c.kind == Kind::Date) {
        // With NOCASE on key text, "n1" and "N1" are the same key and the second insert is
        // refused. SQLite folds only the letters A to Z this way; accented letters still differ by
        // case.
        if (t.isKeyColumn(c.name) || c.noCase) s += QStringLiteral(" COLLATE NOCASE");
        // SQLite does not enforce a width given in a type, so the limit is a CHECK. NULL passes
        // both checks, since a comparison with NULL is not false; refusing it is left to NOT NULL.
        if (c.kind == Kind::Text) s += QStringLiteral(" CHECK(length(%1) <= %2)").arg(q).arg(c.size > 0 ? c.size : 255);
        if (!c.allowEmpty) s += QStringLiteral(" CHECK(%1 <> '')").arg(q);
    }
    return s;
}

// The key is written as a named table constraint after the columns, which serves keys of one or
// several columns alike. A table with an empty key, such as Hyperlinks, gets no constraint.
QString createTableSql(const Table &t) {
    QStringList parts;
    for (const Column &c : t.columns) parts << sqliteColumnSql(t, c);
    if (!t.key.isEmpty()) {
        QStringList k;
        for (const QString &c : t.key) k << db::quoteIdent(c);
        // Both texts go in through a single arg call, so a percent sign inside a name is not taken
        // for another placeholder.
        parts << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(db::quoteIdent(t.keyName.isEmpty() ? QStringLiteral("PrimaryKey") : t.keyName),
                                                                     k.join(QStringLiteral(", ")));
    }
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(db::quoteIdent(t.name), parts.join(QStringLiteral(",\n  ")));
}

// Gives one statement per index, so an empty list for most tables; People gives a unique index
// Pkey on PID. SQLite keeps index and table names in one set per database, so a new index name
// must differ from all of them.
QStringList createIndexSql(const Table &t) {
    QStringList out;
    for (const Index &ix : t.indexes) {
        QStringList k;
        for (const QString &c : ix.columns) k << db::quoteIdent(c);
        out << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(), db::quoteIdent(ix.name), db::quoteIdent(t.name),
                        k.join(QStringLiteral(", ")));
    }
    return out;
}

// Values are bound, not written into the text, so quotes in them need no treatment. Columns left
// out get their DEFAULT or NULL, and a required column without a default must be present. The row
// must name at least one column, or the statement is not valid SQL.
void insertRow(db::Connection &cn, const Table &t, const Row &r) {
    QStringList cols, marks;
    QVariantList vals;
    for (const auto &v : r) {
        const Column *c = t.column(v.first);
        // All names are checked before the statement runs, so a wrong name throws without having
        // written anything of this row.
        if (!c) throw QvError(QvError::Generic, QStringLiteral("The table %1 has no column %2.").arg(t.name, v.first));
        cols << db::quoteIdent(c->name);
        marks << QStringLiteral("?");
        vals << v.second;
    }
    cn.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(db::quoteIdent(t.name), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               vals);
}

// The table comes first, as its indexes and rows need it. There is no IF NOT EXISTS, so a table
// already there makes the first statement fail, and no transaction of its own: a caller wanting
// all or nothing must open one, as createModel does.
void createTable(db::Connection &cn, const Table &t, bool withRows) {
    cn.Execute(createTableSql(t));
    for (const QString &s : createIndexSql(t)) cn.Execute(s);
    if (withRows)
        for (const Row &r : t.defaultRows) insertRow(cn, t, r);
}

// Expects a database without these tables. SQLite includes CREATE TABLE in a transaction, so
// tables and default rows take effect together at commit, which is reached only after the last
// table succeeded.
void createModel(db::Connection &cn) {
    db::Transaction tr(cn);
    for (const Table &t : modelTables()) createTable(cn, t, true);
    tr.commit();
}

// Cuts a script at semicolons outside quotes and line comments, and drops empty statements. For
// example, INSERT INTO T VALUES ('a;b'); followed by a comment -- x;y and, on the next line,
// DELETE FROM T gives two statements. Only -- comments are known, and a trigger body would be cut
// at its inner semicolons, so scripts must hold neither block comments nor triggers.
QStringList splitStatements(const QString &sql) {
    QStringList out;
    QString cur;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // Inside quotes everything is copied as it stands. A doubled quote needs no special case:
        // the first closes the text and the second opens it again at once, with nothing between
        // them. An unclosed quote takes the rest of the script into the last statement.
        if (!quote.isNull()) {
            cur += c;
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char('-')) {
            while (i < sql.size() && sql[i] != QLatin1Char('\n')) ++i;
            // The skip ends on the line break, which the loop then steps over, so one is added
            // here; without it the words before and after the comment could run together.
            cur += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) quote = c;
        if (c == QLatin1Char(';')) {
            if (!cur.trimmed().isEmpty()) out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    // The last statement need not end with a semicolon.
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

} // namespace Schema
