/*
 * Works out the next pair to judge, path captions, poll box positions and tool captions from the
 * arguments alone, except that the short form of fcnNodePathCaption takes its cut from the process
 * state. Nothing is kept between calls; chance comes in through the caller's random function.
 * Elements and participants count from 1, so slot 0 of the vectors is skipped, and an entry past
 * the end of a shorter vector reads as not judged, not dormant, not entered or keypad 0.
 */
#include "group/IndivBas.h"

#include "common/ProcessState.h"
#include "engine/Functions.h"

#include <QStringList>
#include <algorithm>

namespace IndivBas {

namespace {

// Enough draws that a uniform generator settles long before; past it the
// first suitable pair in row order is taken, so a call always ends.
constexpr int MaxDraws = 100000;

} // namespace

bool fcnNextRandomPair(const std::vector<std::vector<bool>> &judged, const std::vector<bool> &dormant, int curRow,
                       int curCol, int &row, int &col, bool &allJudged, const std::function<float()> &random) {
    const int n = int(judged.size()) - 1;
    auto isJudged = [&](int i, int j) {
        return i >= 1 && j >= 1 && i < int(judged.size()) && j < int(judged[i].size()) && judged[i][j];
    };
    auto isDormant = [&](int i) { return i >= 0 && i < int(dormant.size()) && dormant[i]; };

    // The judgments among the active elements, as the engine's span test reads them.
    std::vector<int> active;
    // Active elements are renumbered 1 to m without gaps: with element 2 of 4 dormant, a judgment
    // of 3 against 4 lands in reduced[2][3].
    for (int i = 1; i <= n; ++i)
        if (!isDormant(i)) active.push_back(i);
    const int m = int(active.size());
    Functions::SingleMatrix reduced(std::size_t(m) + 1, Functions::SingleVector(std::size_t(m) + 1, 0.0f));
    int J = 0;
    for (int a = 0; a < m; ++a)
        for (int b = a + 1; b < m; ++b)
            if (isJudged(active[a], active[b])) {
                ++J;
                reduced[a + 1][b + 1] = 1.0f;
            }
    // With fewer than two active elements this is 0 == 0, so they count as all judged too. Past
    // this test at least one active pair is unjudged, and the searches below rely on that.
    if (m * (m - 1) / 2 == J) {
        allJudged = true;
        return false;
    }

    // With n = 4 a draw of 0.5 gives column 2 + int(1.5) = 3, from the range 2 to 4; rows range
    // from 1 to 3.
    auto colDraw = [&] { return 2 + int(random() * float(n - 1)); };
    auto rowDraw = [&] { return 1 + int(random() * float(n - 1)); };
    auto pairFails = [&](int r, int c) { return r >= c || isJudged(r, c) || isDormant(c) || isDormant(r); };
    auto firstFree = [&](int &r, int &c, int skipR, int skipC) {
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (!(i == skipR && j == skipC) && !pairFails(i, j)) {
                    r = i;
                    c = j;
                    return true;
                }
        return false;
    };

    int c = colDraw();
    int r = rowDraw();
    if (Functions::fcnJudgmentsSpanAllElements(reduced, m)) {
        int draws = 0;
        while (pairFails(r, c)) {
            if (++draws > MaxDraws) {
                // Pairs start at row 1, so the skip values 0, 0 exclude none.
                firstFree(r, c, 0, 0);
                break;
            }
            c = colDraw();
            r = rowDraw();
        }
    } else {
        // A column not yet linked to any earlier element; it must have an
        // earlier active element it can be judged against.
        auto unlinked = [&](int cc) {
            // With 1-2 and 3-4 judged among four active elements only column 3 passes: 2 is linked
            // to 1 and 4 to 3, but 3 has no judgment against 1 or 2.
            if (cc < 2 || cc > n || isDormant(cc)) return false;
            bool rowFree = false;
            for (int k = 1; k < cc; ++k) {
                if (isDormant(k)) continue;
                if (isJudged(k, cc)) return false;
                rowFree = true;
            }
            return rowFree;
        };
        int draws = 0;
        while (!unlinked(c)) {
            if (++draws > MaxDraws) break;
            c = colDraw();
        }
        if (!unlinked(c)) {
            for (c = 2; c <= n && !unlinked(c); ++c) {}
        }
        draws = 0;
        while (r >= c || isDormant(r) || isJudged(r, c)) {
            if (++draws > MaxDraws) {
                for (r = 1; r < c && (isDormant(r) || isJudged(r, c)); ++r) {}
                break;
            }
            r = rowDraw();
        }
    }
    row = r;
    col = c;
    // If the current cell is the last unjudged pair, firstFree finds no other and the same cell is
    // returned, still with true.
    if (row == curRow && col == curCol) {
        int r2 = 0, c2 = 0;
        if (firstFree(r2, c2, row, col)) {
            row = r2;
            col = c2;
        }
    }
    return true;
}

QString fcnNodePathCaption(const QString &path, int mode, const QString &separator) {
    return fcnNodePathCaption(path, mode, separator, gProcess().gPathChars);
}

QString fcnNodePathCaption(const QString &path, int mode, const QString &separator, int pathChars) {
    const QStringList p = path.split(QLatin1Char('\\'));
    const int k = int(p.size());
    auto inner = [&](const QString &sep, bool cut) {
        if (k == 1) return p[0];
        QString out;
        for (int c = 1; c < k - 1; ++c) out += (cut && pathChars >= 0 ? p[c].left(pathChars) : p[c]) + sep;
        return out + p[k - 1];
    };
    switch (mode) {
    case 0:
        return inner(QStringLiteral(" \\ "), true);
    case 1: {
        QString out = p[0];
        // c is the element's level counted from 1, so the second element gets 4 blanks and the
        // third 6.
        for (int c = 2; c <= k; ++c) out += separator + QString(2 * c, QLatin1Char(' ')) + p[c - 1];
        return out;
    }
    case 2:
        return inner(separator, true);
    case 3:
        return p[k - 1];
    default:
        return QString();
    }
}

PollBoxLayout pollBoxLayout(const std::vector<int> &waves, const std::vector<int> &keypads,
                            const std::vector<bool> &entered, int wave, int maxWave, int windowWidth,
                            int pictureHeight) {
    PollBoxLayout out;
    out.waveLine = maxWave > 1;
    const int y0 = out.waveLine ? 300 : 0;
    std::vector<PollBox> boxes;
    for (std::size_t i = 1; i < waves.size(); ++i) {
        if (waves[i] != wave) continue;
        PollBox b;
        b.keypad = QString::number(i < keypads.size() ? keypads[i] : 0);
        b.entered = i < entered.size() && entered[i];
        boxes.push_back(b);
    }
    const int k = int(boxes.size());
    if (k == 0) return out;
    // A box of 900 and the widest gap of 60 take 960, so a width of 9600 holds 10 columns.
    const int cols = std::max(2, windowWidth / 960);
    struct Level { int font, height, gap; double top; };
    static const Level levels[] = {{18, 800, 60, 0.5},  {16, 600, 50, 0.45}, {14, 550, 50, 0.45}, {12, 500, 50, 0.45},
                                   {10, 400, 50, 0.45}, {8, 250, 40, 0.28},  {8, 220, 20, 0.28}};
    // Sizes shrink until the rows fit. 30 boxes in 10 columns on a height of 2500 without a wave
    // line need 3 * 850 = 2550, more than the 2000 allowed; the next level needs 3 * 650 = 1950
    // and is taken. The last level is used whether it fits or not.
    int level = 0;
    while (level < 6 && double(k) / cols * (levels[level].height + 50) > double(pictureHeight - y0 - 500)) ++level;
    const Level &lv = levels[level];
    out.fontSize = lv.font;
    for (int j = 1; j <= k; ++j) {
        PollBox &b = boxes[std::size_t(j - 1)];
        // Boxes fill row by row: the 12th of 10 columns is row 2, column 2, at the first level x
        // 960 and y 850 below y0.
        const int r = (j - 1) / cols + 1, c = (j - 1) % cols + 1;
        b.x = (lv.gap + 900) * (c - 1);
        b.y = (r - 1) * (lv.height + 50) + y0;
        b.height = lv.height;
        b.textTop = b.y + int(lv.height * lv.top);
    }
    out.boxes = std::move(boxes);
    return out;
}

QString deleteCaption(const QString &ftype) {
    return ftype.trimmed() == QLatin1String("4") ? QStringLiteral("&Delete Ratings") : QStringLiteral("&Delete Data");
}

QString hideShowCaption(const QString &ftype, bool shown) {
    const bool ratings = ftype.trimmed() == QLatin1String("4");
    if (shown) return ratings ? QStringLiteral("&Hide Ratings") : QStringLiteral("&Hide Data");
    return ratings ? QStringLiteral("&Show Ratings") : QStringLiteral("&Show Data");
}

} // namespace IndivBas
