// A counter by halves over literals, for the analysis's encodings: outputs
// that say how many of the literals are true, up to a cap.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace morubira {

// Output t - 1 is true exactly when at least t of lits are, for t up to cap
// (the last: cap or more). newVar makes a variable; clause adds a clause.
std::vector<int> Totalize(const std::vector<int>& lits, std::size_t cap, const std::function<int()>& newVar,
                          const std::function<void(const std::vector<int>&)>& clause);

}  // namespace morubira
