// The move log: every move that changed the board, oldest first, in a fixed
// list of 65536 entries of which 1..MoveTop are used.
#pragma once

#include "board/board.h"

#include <array>
#include <cstdint>

namespace morubira {

struct Move {
    std::uint8_t Kind = 0; // 1: towards Island (left click), 2: towards Wall (right click)
    GridIndex Row = 0;
    GridIndex Col = 0;
};

inline constexpr std::uint16_t MaxMoves = 65535;

class TMoveLog {
public:
    std::array<Move, FixedListSize> MoveLog{};
    std::uint16_t MoveTop = 0;

    bool IsFull() const { return MoveTop == MaxMoves; }
    // Appends a move; a full log is the overflow error.
    void Append(const Move& move);
    const Move& Last() const { return MoveLog[MoveTop]; }
    void Clear() { MoveTop = 0; }
};

}  // namespace morubira
