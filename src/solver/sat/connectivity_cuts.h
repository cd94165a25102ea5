// The connectivity cuts of an encoding over square and owner variables
// (variable i + 1 says square i is wall): read a candidate's walls and
// owners, and for every island piece apart from its clue and every part of
// the walls apart from the rest, a clause that every solution keeps.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace morubira {

class TConnectivityCuts {
public:
    // start: per square, the TSquareState the encoding fixed (Undecided where
    // it fixed none); its fixed squares are left out of the clauses. reach:
    // per clue, the squares it may own; value: per clue, its island's size, or
    // 0 where the size is not fixed. ownerVar(square, clue): the owner
    // variable, 0 where there is none. The vectors must outlive the cuts.
    TConnectivityCuts(int rows, int cols, const std::vector<std::uint8_t>& start, const std::vector<int>& clueCell,
                      const std::vector<int>& value, const std::vector<std::vector<int>>& reach,
                      std::function<int(int, int)> ownerVar);

    // isWall and owner (clue or -1) per square, as the candidate has them;
    // adds the cuts through clause and returns how many (0: connected).
    int Add(const std::vector<char>& isWall, const std::vector<int>& owner,
            const std::function<void(const std::vector<int>&)>& clause);

private:
    int Neighbours(int i, int* out) const;
    int IslandCuts(const std::vector<int>& owner, const std::function<void(const std::vector<int>&)>& clause);
    int WallCuts(const std::vector<char>& isWall, const std::function<void(const std::vector<int>&)>& clause);

    int Rows;
    int Cols;
    int N;
    const std::vector<std::uint8_t>& Start;
    const std::vector<int>& ClueCell;
    const std::vector<int>& Value;
    const std::vector<std::vector<int>>& Reach;
    std::function<int(int, int)> OwnerVar;
    std::vector<int> Mark;
    int MarkStamp = 0;
    std::vector<int> Queue;
    std::vector<int> Lits;
};

}  // namespace morubira
