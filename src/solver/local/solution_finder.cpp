#include "solver/local/solution_finder.h"
#include "solver/common/square_neighbours.h"
#include "solver/common/faults.h"
#include "solver/common/solution_verify.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace morubira {

namespace {

// splitmix64: small, fast and the same on every platform.
struct TRandom {
    std::uint64_t X = 0;
    std::uint64_t Next()
    {
        std::uint64_t z = (X += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // In (0, 1].
    double Unit() { return (static_cast<double>(Next() >> 11) + 1.0) * 0x1.0p-53; }
};

// Annealing: each start cools from TempHigh to TempLow over MovesPerSquare
// moves per square, then starts afresh. Hotter and longer starts spend most
// of their moves on layouts far from any solution; cooler and shorter ones
// freeze before the islands have settled where the drafts need them.
constexpr double TempHigh = 1.4;
constexpr double TempLow = 0.15;
constexpr std::uint64_t MovesPerSquare = 1000;
// A move's squares and their four neighbours: the most parts it can touch.
constexpr int MostSeeds = 5;

} // namespace

struct TSolutionFinder::TState {
    const SolverPuzzle& Puzzle;
    int Rows = 0;
    int Cols = 0;
    int N = 0;
    // Per square: 0 free, 1 island, 2 wall, as the start decided it.
    std::vector<std::uint8_t> Fixed;
    // Four neighbours per square, -1 off the board.
    std::vector<int> Nb;
    // Per island (clues of value above 0): its clue square and size.
    std::vector<int> ClueSq, ClueVal;
    // Islands that can change shape (size above 1).
    std::vector<int> Movable;
    // Per square: the island owning it, -1 for a wall.
    std::vector<int> Owner;
    std::vector<std::vector<int>> Members;
    std::vector<std::uint32_t> Mark;
    std::uint32_t Stamp = 0;
    std::vector<int> Queue;
    TRandom Rng;

    bool Ready = false;
    bool Broken = false;
    int Blocks = 0;
    int Touch = 0;
    int Orphans = 0;
    int Parts = 0;
    // The searches of PartsHolding: a queue and a group per seed.
    std::vector<int> Label;
    std::array<std::vector<int>, MostSeeds> SeedQueue;
    double Temp = TempHigh;
    double Cool = 1;
    std::uint64_t Starts = 0;
    std::uint64_t MovesDone = 0;
    std::uint64_t SinceStart = 0;
    std::uint64_t StartMoves = 0;
    bool WasStopped = false;
    // Changed since the cost was last looked at.
    bool Moved = true;

    TState(const SolverPuzzle& puzzle, const TSolverGrid& start, std::uint64_t seed);

    TFinderCost Best;
    bool HasBest = false;

    TFinderCost Breaks() const { return {Blocks, std::max(Parts - 1, 0), Touch, Orphans}; }
    int Cost() const { return Breaks().Total(); }
    std::uint32_t NextStamp()
    {
        if (++Stamp == 0) {
            std::fill(Mark.begin(), Mark.end(), 0);
            Stamp = 1;
        }
        return Stamp;
    }
    bool Grow(int k);
    bool Lay();
    TFinderCost CountAfresh();
    int BlocksAt(int s) const;
    int TouchAt(int s, int skip) const;
    int CountParts();
    int PartsHolding(const int* seeds, int count);
    int ChangedParts(int r, int a);
    bool IsWall(int r, int c) const;
    int WallRuns(int s) const;
    int PartsAfter(int r, int a);
    bool Connected(int k);
    void Step();
    TSolverGrid Grid() const;
};

TSolutionFinder::TState::TState(const SolverPuzzle& puzzle, const TSolverGrid& start, std::uint64_t seed)
    : Puzzle(puzzle), Rows(puzzle.Rows), Cols(puzzle.Cols), N(puzzle.Rows * puzzle.Cols)
{
    Rng.X = seed;
    if (N <= 0 || static_cast<int>(start.size()) != N) {
        Broken = true;
        return;
    }
    Fixed.assign(static_cast<std::size_t>(N), 0);
    for (int s = 0; s < N; ++s)
        Fixed[s] = start[s] == TSquareState::Island ? 1 : start[s] == TSquareState::Wall ? 2 : 0;
    Nb.assign(static_cast<std::size_t>(4 * N), -1);
    for (int s = 0; s < N; ++s)
        SquareNeighbourSlots(s, Rows, Cols, &Nb[static_cast<std::size_t>(4 * s)]);
    for (const TSolverClue& c : puzzle.Clues)
        if (c.Value > 0) {
            ClueSq.push_back((c.Row - 1) * Cols + c.Col - 1);
            ClueVal.push_back(c.Value);
            if (c.Value > 1)
                Movable.push_back(static_cast<int>(ClueSq.size()) - 1);
        }
    Members.resize(ClueSq.size());
    Mark.assign(static_cast<std::size_t>(N), 0);
    Label.assign(static_cast<std::size_t>(N), 0);
    Queue.reserve(static_cast<std::size_t>(N));
    StartMoves = MovesPerSquare * static_cast<std::uint64_t>(N);
    Cool = std::pow(TempLow / TempHigh, 1.0 / static_cast<double>(StartMoves));
}

// Grows island k from its clue to its size, squares the start made island
// first, then squares beside no other island; false when it is shut in.
bool TSolutionFinder::TState::Grow(int k)
{
    std::vector<int>& island = Members[k];
    std::vector<int> best;
    while (static_cast<int>(island.size()) < ClueVal[k]) {
        best.clear();
        int bestTier = 3;
        const std::uint32_t stamp = NextStamp();
        for (int m : island)
            for (int d = 0; d < 4; ++d) {
                const int a = Nb[4 * m + d];
                if (a < 0 || Owner[a] >= 0 || Fixed[a] == 2 || Mark[a] == stamp)
                    continue;
                Mark[a] = stamp;
                int tier = Fixed[a] == 1 ? 0 : 1;
                for (int e = 0; e < 4 && tier == 1; ++e) {
                    const int b = Nb[4 * a + e];
                    if (b >= 0 && Owner[b] >= 0 && Owner[b] != k)
                        tier = 2;
                }
                if (tier < bestTier) {
                    bestTier = tier;
                    best.clear();
                }
                if (tier == bestTier)
                    best.push_back(a);
            }
        if (best.empty())
            return false;
        const int a = best[static_cast<std::size_t>(Rng.Below(static_cast<int>(best.size())))];
        Owner[a] = k;
        island.push_back(a);
    }
    return true;
}

// A fresh start: every island grown from its clue in a random order.
bool TSolutionFinder::TState::Lay()
{
    const int islands = static_cast<int>(ClueSq.size());
    std::vector<int> order(static_cast<std::size_t>(islands));
    for (int tries = 0; tries < 20; ++tries) {
        Owner.assign(static_cast<std::size_t>(N), -1);
        for (int k = 0; k < islands; ++k) {
            order[k] = k;
            Owner[ClueSq[k]] = k;
            Members[k].assign(1, ClueSq[k]);
        }
        for (int i = islands - 1; i > 0; --i)
            std::swap(order[i], order[Rng.Below(i + 1)]);
        bool laid = true;
        for (int k : order)
            laid = laid && Grow(k);
        if (!laid)
            continue;
        const TFinderCost cost = CountAfresh();
        Blocks = cost.Blocks;
        Touch = cost.Touch;
        Orphans = cost.Orphans;
        Parts = CountParts();
        ++Starts;
        Temp = TempHigh;
        SinceStart = 0;
        Moved = true;
        return true;
    }
    return false;
}

// The layout's cost counted over the whole board, as the moves keep it.
TFinderCost TSolutionFinder::TState::CountAfresh()
{
    TFinderCost cost;
    for (int s = 0; s < N; ++s) {
        if (s / Cols + 1 < Rows && s % Cols + 1 < Cols)
            cost.Blocks += Owner[s] < 0 && Owner[s + 1] < 0 && Owner[s + Cols] < 0 && Owner[s + Cols + 1] < 0;
        cost.Orphans += Fixed[s] == 1 && Owner[s] < 0;
        for (const int t : {Nb[4 * s + 1], Nb[4 * s + 3]})
            cost.Touch += t >= 0 && Owner[s] >= 0 && Owner[t] >= 0 && Owner[s] != Owner[t];
    }
    cost.ExtraParts = std::max(CountParts() - 1, 0);
    return cost;
}

// 2 x 2 blocks of walls among the four that hold square s.
int TSolutionFinder::TState::BlocksAt(int s) const
{
    const int r = s / Cols;
    const int c = s % Cols;
    int blocks = 0;
    for (int tr = std::max(r - 1, 0); tr <= std::min(r, Rows - 2); ++tr)
        for (int tc = std::max(c - 1, 0); tc <= std::min(c, Cols - 2); ++tc) {
            const int t = tr * Cols + tc;
            blocks += Owner[t] < 0 && Owner[t + 1] < 0 && Owner[t + Cols] < 0 && Owner[t + Cols + 1] < 0;
        }
    return blocks;
}

// Pairs of touching islands through square s, leaving out the pair with skip.
int TSolutionFinder::TState::TouchAt(int s, int skip) const
{
    if (Owner[s] < 0)
        return 0;
    int touch = 0;
    for (int d = 0; d < 4; ++d) {
        const int t = Nb[4 * s + d];
        touch += t >= 0 && t != skip && Owner[t] >= 0 && Owner[t] != Owner[s];
    }
    return touch;
}

int TSolutionFinder::TState::CountParts()
{
    const std::uint32_t stamp = NextStamp();
    int parts = 0;
    for (int s = 0; s < N; ++s) {
        if (Owner[s] >= 0 || Mark[s] == stamp)
            continue;
        ++parts;
        Mark[s] = stamp;
        Queue.assign(1, s);
        for (std::size_t h = 0; h < Queue.size(); ++h)
            for (int d = 0; d < 4; ++d) {
                const int t = Nb[4 * Queue[h] + d];
                if (t >= 0 && Owner[t] < 0 && Mark[t] != stamp) {
                    Mark[t] = stamp;
                    Queue.push_back(t);
                }
            }
    }
    return parts;
}

// The wall parts that hold the seeds (wall squares), by one breadth-first
// search per seed taken a step each in turn: searches that meet are one
// part, and it ends once at most one part is still growing, so that it
// walks the smaller parts only, not the whole network as a count does.
int TSolutionFinder::TState::PartsHolding(const int* seeds, int count)
{
    const std::uint32_t stamp = NextStamp();
    std::array<int, MostSeeds> group{};
    std::array<std::size_t, MostSeeds> head{};
    auto find = [&](int i) {
        while (group[i] != i)
            i = group[i];
        return i;
    };
    int parts = count;
    auto join = [&](int i, int j) {
        i = find(i);
        j = find(j);
        if (i != j) {
            group[std::max(i, j)] = std::min(i, j);
            --parts;
        }
    };
    for (int i = 0; i < count; ++i) {
        group[i] = i;
        SeedQueue[i].clear();
        if (Mark[seeds[i]] == stamp) {
            join(i, Label[seeds[i]]);
            continue;
        }
        Mark[seeds[i]] = stamp;
        Label[seeds[i]] = i;
        SeedQueue[i].push_back(seeds[i]);
    }
    for (;;) {
        // The parts still growing: those with a search that has squares left.
        std::array<bool, MostSeeds> growing{};
        int grow = 0;
        for (int i = 0; i < count; ++i)
            if (head[i] < SeedQueue[i].size() && !growing[find(i)]) {
                growing[find(i)] = true;
                ++grow;
            }
        if (grow <= 1 || parts == 1)
            return parts;
        for (int i = 0; i < count; ++i) {
            if (head[i] >= SeedQueue[i].size())
                continue;
            const int q = SeedQueue[i][head[i]++];
            for (int d = 0; d < 4; ++d) {
                const int t = Nb[4 * q + d];
                if (t < 0 || Owner[t] >= 0)
                    continue;
                if (Mark[t] != stamp) {
                    Mark[t] = stamp;
                    Label[t] = i;
                    SeedQueue[i].push_back(t);
                } else
                    join(i, Label[t]);
            }
        }
    }
}

// The wall parts once square a turned island and r wall (both already
// made), from the parts before: only the parts that held a or touched r
// change, into those that hold r or touch a.
int TSolutionFinder::TState::ChangedParts(int r, int a)
{
    // The parts holding square s or the walls beside square around.
    auto partsAt = [&](int s, int around) {
        std::array<int, MostSeeds> seeds{s};
        int count = 1;
        for (int d = 0; d < 4; ++d) {
            const int t = Nb[4 * around + d];
            if (t >= 0 && Owner[t] < 0)
                seeds[count++] = t;
        }
        return PartsHolding(seeds.data(), count);
    };
    const int after = partsAt(r, a);
    const int k = Owner[a];
    Owner[a] = -1;
    Owner[r] = k;
    const int before = partsAt(a, r);
    Owner[r] = -1;
    Owner[a] = k;
    return Parts - before + after;
}

bool TSolutionFinder::TState::IsWall(int r, int c) const
{
    return r >= 0 && r < Rows && c >= 0 && c < Cols && Owner[r * Cols + c] < 0;
}

// The groups of walls beside square s, two neighbours in one group when the
// corner square between them is wall too: with one group, s as wall or not
// changes no wall part's joining; with none, s alone is a part.
int TSolutionFinder::TState::WallRuns(int s) const
{
    const int r = s / Cols;
    const int c = s % Cols;
    // The ring clockwise from above: side, corner, side, ...
    const bool ring[8] = {IsWall(r - 1, c), IsWall(r - 1, c + 1), IsWall(r, c + 1), IsWall(r + 1, c + 1),
                          IsWall(r + 1, c), IsWall(r + 1, c - 1), IsWall(r, c - 1), IsWall(r - 1, c - 1)};
    int sides = 0;
    int links = 0;
    for (int i = 0; i < 8; i += 2) {
        sides += ring[i];
        links += ring[i] && ring[i + 1] && ring[(i + 2) % 8];
    }
    return sides == 4 && links == 4 ? 1 : sides - links;
}

// The wall parts once square a turned island and r wall (both already
// made): told by the squares around them where they can, counted otherwise.
int TSolutionFinder::TState::PartsAfter(int r, int a)
{
    // Undo r's change to look at a alone, as the first half of the move.
    Owner[r] = Owner[a];
    const int aRuns = WallRuns(a);
    Owner[r] = -1;
    int rSides = 0;
    for (int d = 0; d < 4; ++d) {
        const int t = Nb[4 * r + d];
        rSides += t >= 0 && Owner[t] < 0;
    }
    if (aRuns > 1 && !Planted(TSolverFault::FinderMissesSplit))
        return ChangedParts(r, a);
    int parts = Parts - (aRuns == 0 ? 1 : 0);
    if (rSides == 0)
        return parts + 1;
    if (rSides == 1 || parts <= 1 || WallRuns(r) <= 1)
        return std::max(parts, 1);
    return ChangedParts(r, a);
}

bool TSolutionFinder::TState::Connected(int k)
{
    const std::uint32_t stamp = NextStamp();
    Queue.assign(1, ClueSq[k]);
    Mark[ClueSq[k]] = stamp;
    for (std::size_t h = 0; h < Queue.size(); ++h)
        for (int d = 0; d < 4; ++d) {
            const int t = Nb[4 * Queue[h] + d];
            if (t >= 0 && Owner[t] == k && Mark[t] != stamp) {
                Mark[t] = stamp;
                Queue.push_back(t);
            }
        }
    return static_cast<int>(Queue.size()) == ClueVal[k];
}

// One move: a square of an island (not its clue) goes to wall and a wall
// square beside the island joins it, if the island stays in one piece;
// taken when it makes things better, or worse by little while it is hot.
void TSolutionFinder::TState::Step()
{
    ++MovesDone;
    ++SinceStart;
    Temp *= Cool;
    const int k = Movable[static_cast<std::size_t>(Rng.Below(static_cast<int>(Movable.size())))];
    std::vector<int>& island = Members[k];
    int ri = Rng.Below(static_cast<int>(island.size()));
    if ((Rng.Next() & 1U) != 0 && Touch > 0) {
        // Half the moves start where this island touches another.
        int seen = 0;
        for (int i = 0; i < static_cast<int>(island.size()); ++i)
            if (TouchAt(island[i], -1) > 0 && Rng.Below(++seen) == 0)
                ri = i;
    }
    const int r = island[ri];
    const int a = Nb[4 * island[static_cast<std::size_t>(Rng.Below(static_cast<int>(island.size())))] + Rng.Below(4)];
    if (r == ClueSq[k] || a < 0 || Owner[a] >= 0 || Fixed[a] == 2)
        return;
    const int blocksBefore = BlocksAt(r) + BlocksAt(a);
    const int touchBefore = TouchAt(r, -1) + TouchAt(a, r);
    Owner[r] = -1;
    Owner[a] = k;
    const int blocksChange = BlocksAt(r) + BlocksAt(a) - blocksBefore;
    const int touchChange = TouchAt(r, -1) + TouchAt(a, r) - touchBefore;
    const double room = -Temp * std::log(Rng.Unit());
    const int local = blocksChange + touchChange + (Fixed[r] == 1) - (Fixed[a] == 1);
    // The wall parts can fall by no more than the groups of walls around r
    // beyond one (joined through r), and one more if a stood alone: a bound
    // that spares the count of parts when the move is too bad anyway.
    int aWalls = 0;
    for (int d = 0; d < 4; ++d) {
        const int t = Nb[4 * a + d];
        aWalls += t >= 0 && t != r && Owner[t] < 0;
    }
    const int mostJoined = std::min(std::max(WallRuns(r) - 1, 0) + (aWalls == 0 ? 1 : 0), std::max(Parts - 1, 0));
    bool take = local - mostJoined <= room && Connected(k);
    int parts = Parts;
    if (take) {
        parts = PartsAfter(r, a);
        take = local + std::max(parts - 1, 0) - std::max(Parts - 1, 0) <= room;
    }
    if (!take) {
        Owner[a] = -1;
        Owner[r] = k;
        return;
    }
    island[ri] = a;
    Blocks += blocksChange;
    Touch += touchChange;
    Orphans += (Fixed[r] == 1) - (Fixed[a] == 1);
    Parts = parts;
    Moved = true;
}

TSolverGrid TSolutionFinder::TState::Grid() const
{
    TSolverGrid grid(static_cast<std::size_t>(N), TSquareState::Wall);
    for (int s = 0; s < N; ++s)
        if (Owner[s] >= 0)
            grid[s] = TSquareState::Island;
    return grid;
}

TSolutionFinder::TSolutionFinder(const SolverPuzzle& puzzle, const TSolverGrid& start, std::uint64_t seed)
    : S(std::make_unique<TState>(puzzle, start, seed))
{
}

TSolutionFinder::~TSolutionFinder() = default;

std::uint64_t TSolutionFinder::Moves() const
{
    return S->MovesDone;
}

bool TSolutionFinder::Stopped() const
{
    return S->WasStopped;
}

std::uint64_t TSolutionFinder::Starts() const
{
    return S->Starts;
}

TFinderCost TSolutionFinder::Cost() const
{
    return S->Breaks();
}

TFinderCost TSolutionFinder::BestCost() const
{
    return S->Best;
}

TFinderCost TSolutionFinder::CountCostAfresh()
{
    return S->Ready ? S->CountAfresh() : TFinderCost{};
}

std::optional<TSolverGrid> TSolutionFinder::Run(const TFinderLimits& limits, std::uint64_t moveBudget,
                                                const std::vector<TSolverGrid>& known)
{
    TState& s = *S;
    s.WasStopped = false;
    if (s.Broken)
        return std::nullopt;
    if (!s.Ready) {
        s.Ready = s.Lay();
        if (!s.Ready) {
            s.Broken = true;
            return std::nullopt;
        }
    }
    const std::uint64_t first = s.MovesDone;
    for (;;) {
        if ((s.MovesDone & 255U) == 0) {
            if (limits.Progress != nullptr)
                limits.Progress->fetch_add(1, std::memory_order_relaxed);
            if (limits.Cancel.Raised() ||
                (limits.Deadline && std::chrono::steady_clock::now() >= *limits.Deadline)) {
                s.WasStopped = true;
                return std::nullopt;
            }
        }
        if (moveBudget != 0 && s.MovesDone - first >= moveBudget)
            return std::nullopt;
        const bool done = s.Moved && (Planted(TSolverFault::FinderIgnoresWallParts)
                                          ? s.Blocks + s.Touch + s.Orphans == 0
                                          : s.Cost() == 0);
        if (s.Moved && (!s.HasBest || s.Cost() < s.Best.Total())) {
            s.Best = s.Breaks();
            s.HasBest = true;
        }
        s.Moved = false;
        if (done) {
            TSolverGrid grid = s.Grid();
            const bool fresh = std::find(known.begin(), known.end(), grid) == known.end();
            // The search goes on from here at the next call: other
            // solutions often lie a few moves away.
            if (fresh && (Planted(TSolverFault::FinderIgnoresWallParts) || IsValidSolution(s.Puzzle, grid)))
                return grid;
        }
        if (s.SinceStart >= s.StartMoves || s.Movable.empty()) {
            if (!s.Lay() || s.Movable.empty()) {
                s.Broken = true;
                return std::nullopt;
            }
        }
        s.Step();
    }
}

}  // namespace morubira
