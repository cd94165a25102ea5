/*
 * Stores moves from entry 1 upward, refusing a full log before MoveTop changes.
 */
#include "board/move_log.h"

#include "board/errors.h"

namespace morubira {

void TMoveLog::Append(const Move& move)
{
    if (IsFull())
        throw EOverflowError("手順が 65535 手を超えました");
    ++MoveTop;
    MoveLog[MoveTop] = move;
}

}  // namespace morubira
