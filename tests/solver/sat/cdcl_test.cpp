// Our conflict-driven solver against enumeration on small formulas, and the
// wall propagator on small grids against a count of connected wall sets.
#include "solver/sat/cdcl.h"
#include "solver/sat/wall_propagator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

using namespace morubira;

namespace {

using TFormula = std::vector<std::vector<int>>;

bool Satisfies(const TFormula& formula, unsigned bits)
{
    for (const std::vector<int>& clause : formula) {
        bool ok = false;
        for (int lit : clause)
            ok = ok || (((bits >> (std::abs(lit) - 1)) & 1U) != 0) == (lit > 0);
        if (!ok)
            return false;
    }
    return true;
}

int CountModels(const TFormula& formula, int vars)
{
    int count = 0;
    for (unsigned bits = 0; bits < (1U << vars); ++bits)
        count += Satisfies(formula, bits) ? 1 : 0;
    return count;
}

// Every model in turn, each shut out by a clause added between the calls.
int EnumerateModels(TCdclSolver& solver, TFormula formula, int vars)
{
    int count = 0;
    while (solver.Solve(0) == TCdclSolver::TAnswer::Sat) {
        unsigned bits = 0;
        std::vector<int> block;
        for (int v = 1; v <= vars; ++v) {
            bits |= solver.ModelTrue(v) ? 1U << (v - 1) : 0U;
            block.push_back(solver.ModelTrue(v) ? -v : v);
        }
        EXPECT_TRUE(Satisfies(formula, bits)) << "model breaks a clause";
        solver.AddClause(block);
        formula.push_back(block);
        if (++count > (1 << vars))
            break;
    }
    return count;
}

TFormula Random3Sat(std::mt19937& rng, int vars, int clauses)
{
    TFormula formula;
    for (int c = 0; c < clauses; ++c) {
        std::vector<int> clause;
        for (int k = 0; k < 3; ++k) {
            const int v = 1 + static_cast<int>(rng() % static_cast<unsigned>(vars));
            clause.push_back(rng() % 2 == 0 ? v : -v);
        }
        formula.push_back(clause);
    }
    return formula;
}

TEST(CdclSolver, RandomThreeSatNearThresholdMatchesEnumeration)
{
    std::mt19937 rng(2026);
    int sat = 0;
    int unsat = 0;
    for (int round = 0; round < 300; ++round) {
        const int vars = 8 + round % 7;
        const TFormula formula = Random3Sat(rng, vars, vars * 43 / 10);
        TCdclSolver solver;
        for (const std::vector<int>& clause : formula)
            solver.AddClause(clause);
        const int truth = CountModels(formula, vars);
        (truth > 0 ? sat : unsat) += 1;
        ASSERT_EQ(EnumerateModels(solver, formula, vars), truth) << "round " << round;
    }
    // Both answers were met often enough to mean something.
    EXPECT_GT(sat, 50);
    EXPECT_GT(unsat, 50);
}

// Eight pigeons, seven holes: unsatisfiable, and hard for resolution.
void AddPigeonsInFewerHoles(TCdclSolver& solver)
{
    const int pigeons = 8;
    const int holes = 7;
    auto var = [&](int p, int h) { return p * holes + h + 1; };
    for (int p = 0; p < pigeons; ++p) {
        std::vector<int> somewhere;
        for (int h = 0; h < holes; ++h)
            somewhere.push_back(var(p, h));
        solver.AddClause(somewhere);
    }
    for (int h = 0; h < holes; ++h)
        for (int p = 0; p < pigeons; ++p)
            for (int q = p + 1; q < pigeons; ++q)
                solver.AddClause({-var(p, h), -var(q, h)});
}

TEST(CdclSolver, ConflictBudgetStopsAndTheNextCallFinishes)
{
    TCdclSolver solver;
    AddPigeonsInFewerHoles(solver);
    EXPECT_EQ(solver.Solve(50), TCdclSolver::TAnswer::Unknown);
    EXPECT_EQ(solver.Conflicts(), 50U);
    int calls = 0;
    auto stopAtOnce = [](void* context) { return ++*static_cast<int*>(context) > 0; };
    EXPECT_EQ(solver.Solve(0, stopAtOnce, &calls), TCdclSolver::TAnswer::Unknown);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(solver.Solve(0), TCdclSolver::TAnswer::Unsat);

    // In small budgets, call after call (as the rival search runs it), the
    // search goes on where it stopped and ends with the same answer.
    TCdclSolver chunked;
    AddPigeonsInFewerHoles(chunked);
    TCdclSolver::TAnswer answer = TCdclSolver::TAnswer::Unknown;
    int budgetedCalls = 0;
    while (answer == TCdclSolver::TAnswer::Unknown && budgetedCalls < 100000) {
        answer = chunked.Solve(7);
        ++budgetedCalls;
    }
    EXPECT_EQ(answer, TCdclSolver::TAnswer::Unsat);
    EXPECT_GT(budgetedCalls, 10) << "the budget must have cut the search into many calls";
}

// Square i of the grid is wall when bit i is set.
bool WallsJoined(int rows, int cols, unsigned walls)
{
    const int n = rows * cols;
    int start = -1;
    for (int i = 0; i < n && start < 0; ++i)
        if (((walls >> i) & 1U) != 0)
            start = i;
    if (start < 0)
        return true;
    unsigned reached = 1U << start;
    std::vector<int> queue{start};
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int q = queue[head];
        const int r = q / cols;
        const int c = q % cols;
        for (const int next : {r > 0 ? q - cols : -1, r + 1 < rows ? q + cols : -1, c > 0 ? q - 1 : -1,
                               c + 1 < cols ? q + 1 : -1})
            if (next >= 0 && ((walls >> next) & 1U) != 0 && ((reached >> next) & 1U) == 0) {
                reached |= 1U << next;
                queue.push_back(next);
            }
    }
    return reached == walls;
}

struct GridCase {
    int Rows;
    int Cols;
    std::vector<int> Walls; // squares that must be wall
};

class WallPropagatorGrid : public ::testing::TestWithParam<GridCase> {};

// With no clause about connectivity at all, the propagator alone must let
// through exactly the joined wall sets.
TEST_P(WallPropagatorGrid, ModelsAreExactlyTheJoinedWallSets)
{
    const GridCase& c = GetParam();
    const int n = c.Rows * c.Cols;
    TWallPropagator walls(c.Rows, c.Cols);
    TCdclSolver solver;
    solver.AddPropagator(&walls, 1, n);
    TFormula formula;
    for (int i : c.Walls)
        formula.push_back({i + 1});
    formula.push_back({});
    for (int i = 0; i < n; ++i)
        formula.back().push_back(i + 1); // some wall, or every set would do
    for (const std::vector<int>& clause : formula)
        solver.AddClause(clause);
    int truth = 0;
    for (unsigned bits = 0; bits < (1U << n); ++bits)
        truth += Satisfies(formula, bits) && WallsJoined(c.Rows, c.Cols, bits) ? 1 : 0;
    int count = 0;
    while (solver.Solve(0) == TCdclSolver::TAnswer::Sat && count <= truth) {
        unsigned bits = 0;
        std::vector<int> block;
        for (int v = 1; v <= n; ++v) {
            bits |= solver.ModelTrue(v) ? 1U << (v - 1) : 0U;
            block.push_back(solver.ModelTrue(v) ? -v : v);
        }
        EXPECT_TRUE(WallsJoined(c.Rows, c.Cols, bits)) << "walls apart: " << bits;
        solver.AddClause(block);
        ++count;
    }
    EXPECT_EQ(count, truth);
    EXPECT_GT(solver.HookCalls(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Small, WallPropagatorGrid,
                         ::testing::Values(GridCase{3, 3, {0, 8}}, GridCase{3, 4, {}}, GridCase{4, 4, {1, 14}},
                                           GridCase{2, 6, {0, 11}}));

TEST(WallPropagator, ForcesTheSquareBetweenTwoWallsBeforeAnyConflict)
{
    // A row of three, both ends wall: the middle is forced without a guess;
    // left to the clauses and a guess of island, it would take a conflict.
    TWallPropagator walls(1, 3);
    TCdclSolver solver;
    solver.AddPropagator(&walls, 1, 3);
    solver.AddClause({1});
    solver.AddClause({3});
    ASSERT_EQ(solver.Solve(0), TCdclSolver::TAnswer::Sat);
    EXPECT_TRUE(solver.ModelTrue(2));
    EXPECT_EQ(solver.Conflicts(), 0U);
}

TEST(WallPropagator, WallsWalledApartAtTheRootAreUnsatisfiable)
{
    // 1 x 3: both ends wall, the middle island.
    TWallPropagator walls(1, 3);
    TCdclSolver solver;
    solver.AddPropagator(&walls, 1, 3);
    for (const int lit : {1, -2, 3})
        solver.AddClause({lit});
    EXPECT_EQ(solver.Solve(0), TCdclSolver::TAnswer::Unsat);
}

} // namespace
