// Helpers of the group windows that need no window of their own: the next
// pair to judge in random order, node paths for captions, the layout of the
// group ratings window's poll box and the captions of its hide/show tools.
#pragma once
#include <QString>
#include <functional>
#include <vector>

class frmMain;

namespace IndivBas {

// The next comparison when judgments are asked in random order. judged(i, j)
// for 1 <= i < j <= n tells that the pair is judged (only the upper triangle
// is read); dormant(i) that element i takes no part. While the judgments do
// not link every element, a pair joins an element not yet judged against an
// earlier one to an earlier element; afterwards any unjudged pair is taken.
// A pair equal to the current cell (curRow, curCol) gives way to the first
// other unjudged pair in row order. False with allJudged set when every pair
// of the active elements is judged (allJudged is only ever set here).
// random gives uniform numbers in [0, 1).
bool fcnNextRandomPair(const std::vector<std::vector<bool>> &judged, const std::vector<bool> &dormant, int curRow,
                       int curCol, int &row, int &col, bool &allJudged, const std::function<float()> &random);

// A node's full path (elements joined by "\") as a caption: mode 0 the path
// without the goal, inner elements cut to gPathChars characters, joined by
// " \ "; 1 an indented list, each element after the first preceded by the
// separator and 2 blanks per level; 2 as 0 with the separator; 3 the last
// element; any other mode an empty text.
QString fcnNodePathCaption(const QString &path, int mode, const QString &separator);
// The same with an explicit cut (-1 keeps every character).
QString fcnNodePathCaption(const QString &path, int mode, const QString &separator, int pathChars);

// One box of the poll box, in twips of the picture.
struct PollBox {
    int x = 0, y = 0, width = 900, height = 800;
    bool entered = false;     // the participant has an entry: dark box
    QString keypad;           // his keypad number
    int textTop = 0;          // y of the keypad number's top
};
struct PollBoxLayout {
    bool waveLine = false;    // "Wave Number: " and the wave above the boxes
    int fontSize = 18;
    std::vector<PollBox> boxes;
};
// The poll box of the participants of wave (in their order): waves lists
// each participant's wave, keypads his keypad number and entered whether he
// has an entry. windowWidth is the window's inner width, pictureHeight the
// picture's inner height, maxWave the highest wave. No box when nobody is in
// the wave.
PollBoxLayout pollBoxLayout(const std::vector<int> &waves, const std::vector<int> &keypads,
                            const std::vector<bool> &entered, int wave, int maxWave, int windowWidth,
                            int pictureHeight);

// Captions of the delete and hide/show tools for a formula type ("4" ratings,
// anything else data) and whether the entries are shown.
QString deleteCaption(const QString &ftype);
QString hideShowCaption(const QString &ftype, bool shown);

} // namespace IndivBas
