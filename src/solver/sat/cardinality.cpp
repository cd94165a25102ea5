#include "solver/sat/cardinality.h"

#include <algorithm>

namespace morubira {

namespace {

bool Stopped(const TClauseSink& sink)
{
    return sink.Stopped && sink.Stopped();
}

// A tree of halves takes about m log(cap) variables where a sequential
// counter takes m * cap, so a large island's counter does not outweigh the
// rest of the encoding, and a count running short propagates as well as one
// running over.
std::vector<int> Count(const std::vector<int>& lits, std::size_t lo, std::size_t hi, int cap, const TClauseSink& sink,
                       std::vector<int>& scratch)
{
    if (hi - lo == 1)
        return {lits[lo]};
    const std::size_t mid = lo + (hi - lo) / 2;
    const std::vector<int> a = Count(lits, lo, mid, cap, sink, scratch);
    const std::vector<int> b = Count(lits, mid, hi, cap, sink, scratch);
    const int p = static_cast<int>(a.size());
    const int q = static_cast<int>(b.size());
    const int len = std::min(p + q, cap);
    std::vector<int> out(static_cast<std::size_t>(len));
    for (int& v : out)
        v = sink.NewVar();
    const auto at = [](const std::vector<int>& v, int k) { return v[static_cast<std::size_t>(k)]; };
    // i of one half and j of the other: at least i + j in all, or at least
    // cap past it.
    for (int i = 0; i <= p && !Stopped(sink); ++i)
        for (int j = 0; j <= q; ++j) {
            if (i + j == 0)
                continue;
            scratch.clear();
            if (i > 0)
                scratch.push_back(-at(a, i - 1));
            if (j > 0)
                scratch.push_back(-at(b, j - 1));
            scratch.push_back(at(out, std::min(i + j, len) - 1));
            sink.Clause(scratch);
        }
    // Fewer than i + 1 of one half and fewer than j + 1 of the other: fewer
    // than i + j + 1 in all. A half cut at the cap never comes here with i at
    // its cap, where its true count could run past its outputs.
    for (int i = 0; i <= p && !Stopped(sink); ++i)
        for (int j = 0; j <= q && i + j < len; ++j) {
            scratch.clear();
            if (i < p)
                scratch.push_back(at(a, i));
            if (j < q)
                scratch.push_back(at(b, j));
            scratch.push_back(-at(out, i + j));
            sink.Clause(scratch);
        }
    return out;
}

} // namespace

void AddAtMostOne(const std::vector<int>& lits, const TClauseSink& sink)
{
    const std::size_t m = lits.size();
    if (m <= 5) {
        for (std::size_t a = 0; a < m; ++a)
            for (std::size_t b = a + 1; b < m; ++b)
                sink.Clause({-lits[a], -lits[b]});
        return;
    }
    // Sequential: s says some literal up to here is true.
    int prev = 0;
    for (std::size_t a = 0; a < m; ++a) {
        const int s = a + 1 < m ? sink.NewVar() : 0;
        if (s != 0)
            sink.Clause({-lits[a], s});
        if (prev != 0) {
            sink.Clause({-lits[a], -prev});
            if (s != 0)
                sink.Clause({-prev, s});
        }
        prev = s;
    }
}

std::vector<int> Totalize(const std::vector<int>& lits, std::size_t cap, const TClauseSink& sink)
{
    if (lits.empty())
        return {};
    std::vector<int> scratch;
    return Count(lits, 0, lits.size(), static_cast<int>(cap), sink, scratch);
}

}  // namespace morubira
