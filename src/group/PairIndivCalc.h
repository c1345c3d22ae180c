// The computations of the group pairwise window, apart from the window: every
// active participant's judgment of one pair read from and written to the
// model database, the group mean and spread of a pair, the searches for pairs
// by the participants' disagreement, the stepping through a cluster's pairs,
// the individual and combined priorities of a cluster, the keypad and bar
// rules that turn a key or a pointer position into a judgment, and the
// layout rules of the bars and the poll boxes.
//
// Judgments of a pair are held row element over column element (above 1 the
// row element is preferred, below 1 the column element, 0 none), indexed by
// the participant's position 1..count of the active participants the window
// loaded (entry 0 unused).
#pragma once
#include "engine/ActiveParticipants.h"

#include <QString>
#include <vector>

class ModelContext;
namespace Engine {
struct LaidOutCluster;
}
class TreeNode;

namespace PairIndiv {

// ---- one pair in the model database ----

// How a pair is named in the Judgments table: N1 is the identifier that comes
// first in plain character-code order; inverted when the column element is N1.
struct PairIds {
    QString n1, n2;
    bool inverted = false;
};
PairIds pairIds(const QString &rowId, const QString &colId);
// The identifiers of elements row and col of the cluster.
PairIds clusterPairIds(const Engine::LaidOutCluster &cluster, int row, int col);

// Every active participant's stored judgment of the pair under wrt, row over
// column (0 where he has none). Entry 0 unused; active.count + 1 entries.
std::vector<float> loadPairJudgments(ModelContext &m, const Engine::ActiveParticipants &active, const QString &wrt,
                                     const PairIds &pair);

// Writes the judgments of the participants flagged in entered (row over
// column), and the combined participant's judgment geomMean, in one
// transaction: all of them or, on a failure (thrown as QvError), none. A
// missing row is added; a judgment of 0 is stored as 0, never deleted.
void savePairJudgments(ModelContext &m, const Engine::ActiveParticipants &active, const QString &wrt, const PairIds &pair,
                       const std::vector<float> &judgments, const std::vector<bool> &entered, double geomMean);

// ---- group mean and spread ----
struct GroupMean {
    float mean = 0.0f;       // 0 when nobody judged the pair
    float spread = 0.0f;     // 0 .. 1
    int count = 0;           // judgments that entered the mean
};
// The engine's geometric mean of the non-zero judgments, weighted by the
// active participants' weights when weighted.
GroupMean groupMean(const Engine::ActiveParticipants &active, const std::vector<float> &judgments, bool weighted);

// ---- pairs of a cluster of n elements ----
// Pair number k (from 1) of the row order (1,2), (1,3), ..., (n-1,n) and back.
int pairNumber(int row, int col, int n);
void pairAt(int k, int n, int &row, int &col);
// The next pair in row order, (1,2) after the last.
void nextPairInRowOrder(int &row, int &col, int n);

// ---- searches by disagreement ----
enum VarianceMode { vmLoner = 0, vmAgree = 1, vmMost = 2, vmLeast = 3 };
// Every active participant's stored judgments of the cluster under node, as
// entry [p][i][j] (i < j), p = 1..active.count.
using ClusterJudgments = std::vector<std::vector<std::vector<float>>>;
ClusterJudgments readClusterJudgments(ModelContext &m, const Engine::ActiveParticipants &active, const TreeNode &node, int &n);

struct VarianceSearch {
    int rank = 0;        // in: the position in the ranking; out: 1, the position found, 0 none, or left negative
    int lastRank = 0;    // out (ranking): the number of pairs that have a variance
    int row = 0, col = 0;   // in: the current pair; out: the pair found (unchanged when none)
};
// Searches the pairs of n elements from the judgments: the loner and
// agreement searches from (startRow, startCol) on in row order, the ranking
// by the spread of the group mean from the top or the bottom.
void findPairByVariance(const Engine::ActiveParticipants &active, const ClusterJudgments &judged, int n, int startRow, int startCol,
                        int mode, bool weighted, VarianceSearch &s);
// The variance of one pair as the ranking sees it: the spread, -1 when nobody judged it.
float pairVariance(const Engine::ActiveParticipants &active, const std::vector<float> &judgments, bool weighted);

// ---- priorities of a cluster ----
// For every active participant flagged in m's NeedToCalculateForIndiv (or all,
// unconditionally): his local priorities, lambda max and missing count of the
// cluster under node from his stored judgments, written to his rows (added
// when missing); for a cluster of alternatives also his values and the
// covering objective's pairwise formula. inconx(i) receives the inconsistency
// ratio of each participant recalculated whose judgments connect the cluster.
// needToCalculate: the flags (entry i for participant i). The window gives the
// cluster's comparison type and whether formulas are kept while alternative
// clusters are compared.
struct WindowState {
    QString type;              // the comparison type stored with the node
    QString mode = QStringLiteral("N");   // the judgment mode the window shows, stored with the node
    QString questionnaireMode; // the questionnaire's mode, stored with the node
    bool keepFormulas = false;          // the assessment's switches, taken as the window calculates
    bool alternativeClusters = false;
};
void calculateForEachActiveParticipant(ModelContext &m, const Engine::ActiveParticipants &active, const TreeNode &node,
                                       std::vector<float> &inconx,
                                       bool doUnconditionally, const std::vector<bool> &needToCalculate,
                                       const WindowState &ws);
// The combined participant's priorities of the cluster from his judgments
// (those the model holds while it shows him, else his stored rows; dormant
// elements left out of the connection test), written to his rows and to the
// records in memory.
void calculateForCombined(ModelContext &m, const TreeNode &node, const WindowState &ws);

// ---- keypads ----
// A participant's key on the votes or poll page: a digit sets the strength and
// keeps the side chosen, ":" or "*" reverses (0 becomes 1/2) unless it repeats
// the last reversal within 500 ms (lastTick, updated; 0 none).
float keypadVoteJudgment(float j, const QString &key, double now, double &lastTick);
// The step a key makes on the graphical page; reverse is set for "6", whose
// step is -1 (0 within 500 ms of the last reversal).
float keypadBarStep(const QString &key, double now, double &lastTick);
// A judgment moved by step s of the bar (bar geometry below): s = -1 reverses,
// a first step from no judgment sets equality, the longer part's outer end
// moves by s times the bar length.
struct BarGeometry {
    double left = 1935, right = 0, mid = 0, halfWidth = 0;   // twips
    double top = 80, height = 110, gap = 150;
    // left, right from the window width; mid and halfWidth follow.
    static BarGeometry forWidth(double windowWidth);
};
float applyBarStep(float j, float s, const BarGeometry &g);
// The judgment a pointer at x gives a bar (0 exactly on the middle line).
float dragJudgment(double x, const BarGeometry &g);
// The participant row (from 1) of a pointer at y.
int dragRow(double y, const BarGeometry &g);
// Where participant i's bar starts (twips) for judgment v.
double barStart(float v, const BarGeometry &g);
// The band top and separator line of participant i.
double bandTop(int i, const BarGeometry &g);
double separatorY(int i, const BarGeometry &g);
// The position fraction 0..1 of a scale value of the graphical scale (negative: the first element's half).
double scalePosition(double v);
// The text written on a bar: "1 : x" or "x: 1".
QString barRatioText(float v);

// ---- the votes grid ----
// The scale column (2..18) of a judgment, 0 for none.
int voteColumn(float v);
// The judgment of a scale column (9 .. 1 .. 1/9).
float columnJudgment(int col);

// ---- poll boxes ----
struct PollLayout {
    int perRow = 2;       // boxes per row
    int level = 0;        // 0..7
    int height = 800, gapX = 60, fontSize = 20;
    double textFraction = 0.25;
};
PollLayout pollLayout(double width, double innerHeight, int boxes, double topBand);
// The text offset of a keypad number inside its box.
int pollTextOffset(int keypad);

// ---- the window's caption ----
// A node's path as the captions show it: mode 2 the levels below the goal, each
// cut to pathChars characters (kept whole when negative) and followed by
// separator, then the node's own text; mode 3 the node's own text alone.
QString nodePathCaption(const QString &fullPath, int mode, const QString &separator, int pathChars,
                        const QString &treeSeparator = QStringLiteral("\\"));
// "Compare the relative importance  with respect to: path" and its short forms.
QString pairwiseCaption(const QString &type, const QString &path);

// ---- font sizes ----
// One font step: mode 0 smaller (by 2 above 10 points, else 8), mode 1 larger
// (by 2 below 24 points, else 24), any other mode keeps the size.
double fontStep(double size, int mode);
// A bar title's caption at a font size: the shorter the larger the size.
QString barTitleCaption(const QString &name, double size, const QString &current);

} // namespace PairIndiv
