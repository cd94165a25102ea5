// The deduction rules. Each reads the squares as they stand when it starts
// (and the island components computed then) and forces squares through Force.
#include "solver/solver_engine.h"

#include <algorithm>

namespace morubira {

// Rebuilds the components from scratch by flood fill. Squares of component k lie together in
// CompCells, and n is both the end of the list and the tail of the fill's queue, so no separate
// queue is needed. OrphanOwner is cleared too and stays unknown until ComputeReach fills it in.
void TSolverEngine::ComputeIslands()
{
    for (int p : Playing)
        Comp[p] = -1;
    CompCount = 0;
    int n = 0;
    for (int p : Playing) {
        if (St[p] != IslandSq || Comp[p] >= 0)
            continue;
        const int k = CompCount++;
        CompBegin[k] = n;
        CompClue[k] = -1;
        OrphanOwner[k] = -1;
        Comp[p] = k;
        CompCells[n++] = p;
        for (int head = CompBegin[k]; head < n; ++head) {
            const int q = CompCells[head];
            if (ClueOf[q] >= 0) {
                // Two clues in one island contradict each other. The fill still runs on, so the
                // component arrays are complete either way.
                if (CompClue[k] >= 0)
                    Fail(q);
                CompClue[k] = ClueOf[q];
            }
            const int next[4] = {q - Width, q + Width, q - 1, q + 1};
            for (int r : next)
                if (St[r] == IslandSq && Comp[r] < 0) {
                    Comp[r] = k;
                    CompCells[n++] = r;
                }
        }
        CompSize[k] = n - CompBegin[k];
        if (CompClue[k] >= 0 && CompSize[k] > ClueValue[CompClue[k]])
            Fail(p);
    }
    // The end mark that lets CompBegin[k + 1] close the last component as well.
    CompBegin[CompCount] = n;
}

// Counts the distinct undecided squares beside a component; the stamp keeps one that touches it
// twice from counting twice. onlyExit holds the last one found, so it means something only when
// the result is 1.
int TSolverEngine::ExitCount(int comp, int* onlyExit)
{
    const std::uint32_t t = NextStamp();
    int exits = 0;
    for (int i = CompBegin[comp]; i < CompBegin[comp + 1]; ++i) {
        const int q = CompCells[i];
        const int next[4] = {q - Width, q + Width, q - 1, q + 1};
        for (int r : next)
            if (St[r] == Unknown && Seen[r] != t) {
                Seen[r] = t;
                *onlyExit = r;
                ++exits;
            }
    }
    return exits;
}

void TSolverEngine::RuleCompleteIsland()
{
    for (int k = 0; k < CompCount; ++k) {
        if (CompClue[k] < 0 || CompSize[k] != ClueValue[CompClue[k]])
            continue;
        for (int i = CompBegin[k]; i < CompBegin[k + 1]; ++i) {
            const int q = CompCells[i];
            const int next[4] = {q - Width, q + Width, q - 1, q + 1};
            for (int r : next)
                if (St[r] == Unknown)
                    Force(r, WallSq);
        }
    }
}

void TSolverEngine::RuleTwoClues()
{
    for (int p : Playing) {
        if (St[p] != Unknown)
            continue;
        // Unnumbered islands are passed over, and the same clue met on two sides is no conflict;
        // only two different clues make the square a wall.
        int first = -1;
        const int next[4] = {p - Width, p + Width, p - 1, p + 1};
        for (int r : next) {
            const int k = Comp[r];
            if (k < 0 || CompClue[k] < 0)
                continue;
            if (first < 0)
                first = CompClue[k];
            else if (CompClue[k] != first) {
                Force(p, WallSq);
                break;
            }
        }
    }
}

void TSolverEngine::RuleTooLarge()
{
    for (int p : Playing) {
        if (St[p] != Unknown)
            continue;
        // Size the island would have if p joined it: p itself plus each distinct component around
        // it. With a 2-square island of clue 5 on one side and an unnumbered piece of 3 on
        // another, that is 1 + 2 + 3 = 6 > 5, so p is a wall. A component touching p on two sides
        // must count once, or the sum would be too large and force walls wrongly.
        int comps[4];
        int count = 0;
        int size = 1;
        int clue = -1;
        const int next[4] = {p - Width, p + Width, p - 1, p + 1};
        for (int r : next) {
            const int k = Comp[r];
            if (k < 0 || std::find(comps, comps + count, k) != comps + count)
                continue;
            comps[count++] = k;
            size += CompSize[k];
            if (CompClue[k] >= 0)
                clue = clue < 0 ? CompClue[k] : -2;
        }
        if (count == 0 || clue == -2)
            continue;
        const int limit = clue >= 0 ? ClueValue[clue] : MaxClue;
        if (size > limit)
            Force(p, WallSq);
    }
}

void TSolverEngine::RuleIslandExit()
{
    for (int k = 0; k < CompCount; ++k) {
        // A finished island needs no exit. An unnumbered one is never finished, as it still has to
        // join a clue, so a single exit is forced for it too.
        if (CompClue[k] >= 0 && CompSize[k] == ClueValue[CompClue[k]])
            continue;
        int exit = -1;
        const int exits = ExitCount(k, &exit);
        if (exits == 0) {
            if (!Recording)
                Fail(CompCells[CompBegin[k]]);
        } else if (exits == 1) {
            Force(exit, IslandSq);
        }
    }
}

void TSolverEngine::RulePool()
{
    for (int r = 1; r < Rows; ++r)
        for (int c = 1; c < Cols; ++c) {
            const int p = Slot(r, c);
            const int block[4] = {p, p + 1, p + Width, p + Width + 1};
            int walls = 0;
            int open = -1;
            for (int q : block) {
                if (St[q] == WallSq)
                    ++walls;
                else if (St[q] == Unknown)
                    open = q;
            }
            // A block of three walls and an island square matches neither case. With three walls,
            // open can only be the one square left.
            if (walls == 4) {
                if (!Recording)
                    Fail(p);
            } else if (walls == 3 && open >= 0) {
                Force(open, IslandSq);
            }
        }
}

void TSolverEngine::RuleCounting()
{
    // Squares left for walls once every clue is met: 25 squares with clues adding up to 11 leave
    // 14. When either kind has reached its total, all undecided squares are of the other kind.
    const long long wallTarget = static_cast<long long>(SquareCount()) - ClueSum;
    if (IslandCount > ClueSum || WallCount > wallTarget) {
        if (!Recording)
            Fail(-1);
        return;
    }
    if (UnknownCount == 0)
        return;
    std::uint8_t s = Unknown;
    if (IslandCount == ClueSum)
        s = WallSq;
    else if (WallCount == wallTarget)
        s = IslandSq;
    if (s == Unknown)
        return;
    for (int p : Playing)
        if (St[p] == Unknown)
            Force(p, s);
}

// Per undecided square: the one clue whose island it touches, -1 none, -2 several.
void TSolverEngine::ComputeAdjClue()
{
    for (int p : Playing) {
        if (St[p] != Unknown)
            continue;
        int a = -1;
        const int next[4] = {p - Width, p + Width, p - 1, p + 1};
        for (int r : next) {
            const int k = Comp[r];
            if (k < 0 || CompClue[k] < 0)
                continue;
            // Once -2, it stays -2: no clue index equals it, so later neighbours cannot turn it
            // back.
            if (a == -1)
                a = CompClue[k];
            else if (a != CompClue[k])
                a = -2;
        }
        AdjClue[p] = a;
    }
}

// Which clue's island can still reach each square: a multi-source walk from
// every numbered island, spending the squares the island still lacks.
// Entering an unnumbered island costs all of its squares at once. A square
// next to a numbered island can only join that island. Each square keeps the
// two best clues; that is enough to know whether it is reachable by none,
// exactly one, or several.
void TSolverEngine::ComputeReach()
{
    ComputeAdjClue();
    for (int p : Playing) {
        Src1[p] = -1;
        Src2[p] = -1;
    }
    std::fill(BucketHead.begin(), BucketHead.end(), -1);
    int used = 0;
    // Buckets are linked lists through QueueNext, indexed by the squares a clue can still spend
    // after reaching the cell. The budget must therefore not be negative, which holds while no
    // island is larger than its clue.
    auto push = [&](int cell, int src, int budget) {
        QueueCell[used] = cell;
        QueueSrc[used] = src;
        QueueNext[used] = BucketHead[budget];
        BucketHead[budget] = used++;
    };
    for (int k = 0; k < CompCount; ++k) {
        const int clue = CompClue[k];
        if (clue < 0)
            continue;
        const int budget = ClueValue[clue] - CompSize[k];
        for (int i = CompBegin[k]; i < CompBegin[k + 1]; ++i)
            push(CompCells[i], clue, budget);
    }
    // Labels are settled when taken from the highest bucket, not when pushed:
    // entering an unnumbered island costs more than one step, so a square
    // first pushed is not always reached best that way.
    for (int b = static_cast<int>(BucketHead.size()) - 1; b >= 0; --b) {
        // The bucket can grow while it is emptied, because steps within an unnumbered island cost
        // nothing and land in the same bucket.
        while (BucketHead[b] >= 0) {
            const int e = BucketHead[b];
            BucketHead[b] = QueueNext[e];
            const int p = QueueCell[e];
            const int s = QueueSrc[e];
            // An entry is dropped when its clue has already settled here with at least as much
            // left, or when two clues have. So a square spreads labels at most twice.
            if (Src1[p] == s || Src2[p] == s || Src2[p] >= 0)
                continue;
            if (Src1[p] < 0)
                Src1[p] = s;
            else
                Src2[p] = s;
            const int next[4] = {p - Width, p + Width, p - 1, p + 1};
            for (int q : next) {
                const std::uint8_t st = St[q];
                int cost = 1;
                if (st == IslandSq) {
                    const int k = Comp[q];
                    if (CompClue[k] >= 0)
                        continue;
                    // With 4 squares left, a step onto an undecided square leaves 3, entering a
                    // piece of 3 leaves 0, and its other squares follow at 0. The next undecided
                    // square would need -1 and is refused.
                    cost = Comp[p] == k ? 0 : CompSize[k];
                } else if (st == Unknown) {
                    // A square touching several numbered islands has -2, which matches no clue, so
                    // nothing enters it.
                    if (AdjClue[q] != -1 && AdjClue[q] != s)
                        continue;
                } else {
                    continue;
                }
                const int nb = b - cost;
                if (nb < 0 || Src1[q] == s || Src2[q] == s || Src2[q] >= 0)
                    continue;
                push(q, s, nb);
            }
        }
    }

    for (int k = 0; k < CompCount; ++k) {
        if (CompClue[k] >= 0)
            continue;
        // Labels cross a piece at no cost, so its first square tells whether none, one or several
        // clues reach the whole of it.
        const int q = CompCells[CompBegin[k]];
        if (Src1[q] < 0) {
            if (!Recording)
                Fail(q);
        } else if (Src2[q] < 0) {
            // The owner is stored only when exactly one clue reaches the piece; the rule on
            // joining squares below and the rules on bound pieces read it.
            OrphanOwner[k] = Src1[q];
        }
    }
}

void TSolverEngine::RuleReach(TReachPart part)
{
    // Needs the components of the current squares, and fills in the labels and owners whichever
    // part is asked for.
    ComputeReach();
    if (part != TReachPart::Owners)
        for (int p : Playing)
            if (St[p] == Unknown && Src1[p] < 0)
                Force(p, WallSq);
    if (part == TReachPart::Unreachable)
        return;
    // A square that would join islands bound for different clues is a wall.
    for (int p : Playing) {
        if (St[p] != Unknown || Src1[p] < 0)
            continue;
        // A square only one clue reaches starts with that owner, so a single neighbour bound for
        // another clue is enough to make it a wall. One with two labels starts open and needs two
        // neighbours that disagree.
        int owner = Src2[p] < 0 ? Src1[p] : -1;
        const int next[4] = {p - Width, p + Width, p - 1, p + 1};
        for (int r : next) {
            const int k = Comp[r];
            if (k < 0)
                continue;
            const int o = CompClue[k] >= 0 ? CompClue[k] : OrphanOwner[k];
            if (o < 0)
                continue;
            if (owner < 0) {
                owner = o;
            } else if (owner != o) {
                Force(p, WallSq);
                break;
            }
        }
    }
}

// Every wall must reach every other through walls and undecided squares.
// The first wall square in playing order; -1 when there is none.
int TSolverEngine::FirstWall() const
{
    for (int p : Playing)
        if (St[p] == WallSq)
            return p;
    return -1;
}

// An undecided square whose removal cuts walls apart is a wall; one that no
// wall can reach is an island.
void TSolverEngine::RuleWallConnect()
{
    // Depth-first walk over walls and undecided squares from one wall, with an explicit stack in
    // place of recursion. Disc is the order of arrival, Low the earliest arrival reachable from a
    // square's subtree, and SubWalls the walls in that subtree.
    const int totalWalls = WallCount;
    if (totalWalls == 0)
        return;
    const int root = FirstWall();
    const std::uint32_t t = NextStamp();
    int time = 0;
    int sp = 0;
    int walls = 1;
    Seen[root] = t;
    Disc[root] = Low[root] = ++time;
    SubWalls[root] = 1;
    StackCell[sp] = root;
    StackDir[sp++] = 0;
    const int offsets[4] = {-Width, Width, -1, 1};
    while (sp > 0) {
        const int v = StackCell[sp - 1];
        if (StackDir[sp - 1] < 4) {
            // The direction is advanced before the step, so the walk resumes with the next one
            // when it returns to v.
            const int w = v + offsets[StackDir[sp - 1]++];
            const std::uint8_t s = St[w];
            if (s != Unknown && s != WallSq)
                continue;
            if (Seen[w] != t) {
                Seen[w] = t;
                Disc[w] = Low[w] = ++time;
                SubWalls[w] = s == WallSq ? 1 : 0;
                walls += SubWalls[w];
                StackCell[sp] = w;
                StackDir[sp++] = 0;
            } else if (Disc[w] < Low[v]) {
                // The way back to the parent lands here too. It lowers Low[v] no further than the
                // parent's Disc, so the cut test below still holds.
                Low[v] = Disc[w];
            }
            continue;
        }
        --sp;
        if (sp == 0)
            break;
        const int u = StackCell[sp - 1];
        if (Low[v] < Low[u])
            Low[u] = Low[v];
        SubWalls[u] += SubWalls[v];
        // Nothing under v gets past u, there is a wall under v, and the root is a wall on the
        // other side, so u must join them. In a corridor of wall, undecided, wall the Disc values
        // are 1, 2, 3; the last square's Low becomes 2, not below u's 2, and u is forced. Without
        // the wall count, dead ends of undecided squares would force walls as well.
        if (u != root && St[u] == Unknown && Low[v] >= Disc[u] && SubWalls[v] > 0)
            Force(u, WallSq);
    }
    // Some wall was not reached, so the walls can no longer be joined. This has to come before the
    // last step, which takes all walls to be in the region just walked.
    if (walls < totalWalls) {
        if (!Recording)
            Fail(root);
        return;
    }
    for (int p : Playing)
        if (St[p] == Unknown && Seen[p] != t)
            Force(p, IslandSq);
}

}  // namespace morubira
