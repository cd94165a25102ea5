// The cardinality clauses every encoding of the solver makes: at most one of
// some literals, and a counter by halves that says how many are true.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace morubira {

// Where the clauses go: a new variable, a clause, and (may be empty) whether
// to stop making them, the encoding having been interrupted.
struct TClauseSink {
    std::function<int()> NewVar;
    std::function<void(const std::vector<int>&)> Clause;
    std::function<bool()> Stopped;
};

void AddAtMostOne(const std::vector<int>& lits, const TClauseSink& sink);

// Unary count of lits: output j is true exactly when at least j + 1 of them
// are, for j below cap (the last: cap or more).
std::vector<int> Totalize(const std::vector<int>& lits, std::size_t cap, const TClauseSink& sink);

}  // namespace morubira
