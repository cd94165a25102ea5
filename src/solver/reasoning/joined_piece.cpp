// A piece of island that only one clue can reach must join that clue's
// island, so the island holds the clue's squares, the piece, what joins them
// and every square it takes besides: a square too far from both for all of
// that to fit in the clue's size is not the island's.
#include "solver/common/faults.h"
#include "solver/reasoning/engine.h"

namespace morubira {

// Reads the reach labels and bound pieces RuleReach left for the current islands.
void TSolverEngine::RuleJoinedPiece()
{
    for (int k = 0; k < CompCount; ++k) {
        const int owner = OrphanOwner[k];
        if (CompClue[k] >= 0 || owner < 0)
            continue;
        const int home = Comp[ClueSlot[owner]];
        const int budget = ClueValue[owner] - CompSize[home];
        const int piece = CompSize[k];
        const int counted = Planted(TSolverFault::JoinedPieceCountsPieceTwice) ? 2 * piece : piece;
        const int* pieceCells = &CompCells[CompBegin[k]];
        // Both the clue's island and the piece count as one node of the walks.
        const int reached = StepsFrom(&CompCells[CompBegin[home]], CompSize[home], owner, budget, HomeWalk, k);
        const bool joins = HomeWalk.Mark[pieceCells[0]] == HomeWalk.Stamp;
        const int homeToPiece = joins ? HomeWalk.Steps[pieceCells[0]] : budget + 1;
        if (piece + homeToPiece - 1 > budget) {
            if (!Recording)
                Fail(pieceCells[0]);
            continue;
        }
        StepsFrom(pieceCells, piece, owner, budget, BlockWalk, k);
        // The edge into the piece ends on the piece, which brings all of its
        // squares instead of one.
        WallOffFar(owner, reached, homeToPiece, budget, counted - 1);
    }
}

}  // namespace morubira
