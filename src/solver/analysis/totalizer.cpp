/*
 * Turns a count of true literals into clauses. The literals are split in halves down to single
 * ones, and each pair of halves is merged into fresh output variables, tied to the halves' outputs
 * in both directions. Every merge is cut to the cap, which keeps the clauses few when only small
 * counts matter.
 */
#include "solver/analysis/totalizer.h"

#include <algorithm>

namespace morubira {

namespace {

struct TCounter {
    const std::vector<int>& Lits;
    std::size_t Cap;
    const std::function<int()>& NewVar;
    const std::function<void(const std::vector<int>&)>& Clause;
    std::vector<int> Scratch;

    std::vector<int> Count(std::size_t lo, std::size_t hi)
    {
        // A single literal is its own count. Ranges are never empty, as Totalize returns early on
        // no literals.
        if (hi - lo == 1)
            return {Lits[lo]};
        const std::size_t mid = lo + (hi - lo) / 2;
        const std::vector<int> a = Count(lo, mid);
        const std::vector<int> b = Count(mid, hi);
        const std::size_t len = std::min(a.size() + b.size(), Cap);
        std::vector<int> out(len);
        for (int& o : out)
            o = NewVar();
        // i of a and j of b true: at least i + j.
        for (std::size_t i = 0; i <= a.size(); ++i)
            for (std::size_t j = 0; j <= b.size(); ++j) {
                if (i + j == 0)
                    continue;
                Scratch.clear();
                if (i > 0)
                    Scratch.push_back(-a[i - 1]);
                if (j > 0)
                    Scratch.push_back(-b[j - 1]);
                // Sums past the cap fall on the last output: with len 3, i = 2 and j = 2 set
                // out[2].
                Scratch.push_back(out[std::min(i + j, len) - 1]);
                Clause(Scratch);
            }
        // Fewer than i + 1 of a and fewer than j + 1 of b: fewer than i + j + 1.
        for (std::size_t i = 0; i <= a.size(); ++i)
            for (std::size_t j = 0; j <= b.size() && i + j + 1 <= len; ++j) {
                Scratch.clear();
                // At i = a.size() there is no literal to add, since a cannot count higher.
                if (i < a.size())
                    Scratch.push_back(a[i]);
                if (j < b.size())
                    Scratch.push_back(b[j]);
                Scratch.push_back(-out[i + j]);
                Clause(Scratch);
            }
        return out;
    }
};

} // namespace

std::vector<int> Totalize(const std::vector<int>& lits, std::size_t cap, const std::function<int()>& newVar,
                          const std::function<void(const std::vector<int>&)>& clause)
{
    if (lits.empty())
        return {};
    TCounter counter{lits, cap, newVar, clause, {}};
    return counter.Count(0, lits.size());
}

}  // namespace morubira
