/*
 * Appends batches to one list under a lock; each caller reads on from its own position, skipping
 * the batches it published.
 */
#include "solver/race/clause_exchange.h"

namespace morubira {

void TClauseExchange::Publish(int side, std::vector<int> clauses)
{
    const std::lock_guard<std::mutex> hold(Lock);
    // A batch too large for the room left is dropped whole; a smaller one may still fit later.
    if (clauses.empty() || Held + clauses.size() > Cap)
        return;
    Held += clauses.size();
    Batches.emplace_back(side, std::move(clauses));
}

std::vector<int> TClauseExchange::Collect(int side, std::size_t& seen)
{
    const std::lock_guard<std::mutex> hold(Lock);
    std::vector<int> collected;
    for (; seen < Batches.size(); ++seen)
        if (Batches[seen].first != side)
            collected.insert(collected.end(), Batches[seen].second.begin(), Batches[seen].second.end());
    return collected;
}

}  // namespace morubira
