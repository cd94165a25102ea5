// Learned clauses the conflict-driven searches of one solve hand each other:
// after each turn a side publishes the short clauses it learned and collects
// those the others published since it last looked.
#pragma once

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace morubira {

class TClauseExchange {
public:
    // Clauses of one side, each closed by a 0. Past the cap nothing more is
    // kept: each side goes on with what it has.
    void Publish(int side, std::vector<int> clauses);
    // The clauses the other sides published after the first seen batches;
    // seen moves on past them.
    std::vector<int> Collect(int side, std::size_t& seen);

private:
    // Literals held in all: four million, 16 MB.
    static constexpr std::size_t Cap = std::size_t{1} << 22;
    std::mutex Lock;
    std::vector<std::pair<int, std::vector<int>>> Batches;
    std::size_t Held = 0;
};

}  // namespace morubira
