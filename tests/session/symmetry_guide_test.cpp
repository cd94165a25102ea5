// The symmetry guide: each symmetry's partner square, squares that are their
// own partner, and the clues whose partner square holds no clue.
#include "session/symmetry_guide.h"

#include <gtest/gtest.h>

#include <memory>

using namespace morubira;

TEST(SymmetryGuide, PartnerSquaresOfEachSymmetry)
{
    const struct {
        TSymmetry Symmetry;
        int Row, Col, PartnerRow, PartnerCol;
    } cases[] = {
        // A 4 x 5 board: no centre square for the half turn, a middle column for left-right.
        {TSymmetry::None, 1, 2, 1, 2},
        {TSymmetry::HalfTurn, 1, 2, 4, 4},
        {TSymmetry::HalfTurn, 4, 5, 1, 1},
        {TSymmetry::HalfTurn, 2, 3, 3, 3},
        {TSymmetry::MirrorLeftRight, 1, 2, 1, 4},
        {TSymmetry::MirrorLeftRight, 3, 3, 3, 3}, // on the axis
        {TSymmetry::MirrorTopBottom, 1, 2, 4, 2},
        {TSymmetry::MirrorTopBottom, 3, 5, 2, 5},
    };
    for (const auto& c : cases) {
        const TGridPos p = PartnerSquare(c.Symmetry, 4, 5, {static_cast<GridIndex>(c.Row), static_cast<GridIndex>(c.Col)});
        EXPECT_EQ(p.Row, c.PartnerRow) << int(c.Symmetry) << " " << c.Row << "," << c.Col;
        EXPECT_EQ(p.Col, c.PartnerCol) << int(c.Symmetry) << " " << c.Row << "," << c.Col;
    }
    // An odd board's centre is its own half-turn partner.
    const TGridPos centre = PartnerSquare(TSymmetry::HalfTurn, 5, 5, {3, 3});
    EXPECT_EQ(centre.Row, 3);
    EXPECT_EQ(centre.Col, 3);
}

TEST(SymmetryGuide, MarksTheCluesWhosePartnerSquareHoldsNoClue)
{
    auto board = std::make_unique<Board>();
    board->InitBoard(3, 4);
    // 2 . . 3
    // . 1 . .
    // . . . 5
    board->AddClue(1, 1, 2);
    board->AddClue(1, 4, 3);
    board->AddClue(2, 2, 1);
    board->AddClue(3, 4, 5);
    const auto unpaired = [&](TSymmetry s) {
        std::vector<std::pair<int, int>> out;
        for (const TGridPos p : UnpairedClues(s, *board))
            out.emplace_back(p.Row, p.Col);
        return out;
    };
    using V = std::vector<std::pair<int, int>>;
    EXPECT_EQ(unpaired(TSymmetry::None), V{});
    // Half turn: (1, 1) with (3, 4), (1, 4) with (3, 1), (2, 2) with (2, 3).
    EXPECT_EQ(unpaired(TSymmetry::HalfTurn), (V{{1, 4}, {2, 2}}));
    EXPECT_EQ(unpaired(TSymmetry::MirrorLeftRight), (V{{2, 2}, {3, 4}}));
    // The numbers need not match ((1, 4) with (3, 4)); the middle row is its own partner.
    EXPECT_EQ(unpaired(TSymmetry::MirrorTopBottom), (V{{1, 1}}));
}
