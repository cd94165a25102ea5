// Boards of any size from 1 x 1 to 252 x 252: the chooser's sizes and names,
// and new, save, open, play and the record book at the extreme sizes.
#include "session/board_sizes.h"
#include "session/game_session.h"

#include "../storage/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace morubira;

namespace {

// Answers every question with Yes and keeps the title; nothing is shown.
class TQuietHost : public TSessionHost, public TTimeSource {
public:
    std::string Title;
    std::vector<std::string> Messages;
    // The session's clock stands still unless a test adds to it, so the seconds played are exact
    // and no test has to wait.
    double Now = 100;
    // With Yes to everything the session never stops at a question.
    bool AskYesCancel(const std::string&) override { return true; }
    void Inform(const std::string& text) override { Messages.push_back(text); }
    void SetButtons(TButtonMask) override {}
    void SetRedoEnabled(bool) override {}
    void ShowClock(std::int32_t) override {}
    void StartTimer() override {}
    void StopTimer() override {}
    void SetTitle(const std::string& title) override { Title = title; }
    void EnterFolder(const std::string&) override {}
    void ShowNewBoard() override {}
    void ShowNewGrid() override {}
    void DrawBoard() override {}
    double NowSeconds() override { return Now; }
};

// Screen and Host are declared before the session that is built on them, so they exist first and
// are destroyed after it. Host is passed twice, as the session's host and as its source of time.
struct TSizeFixture {
    TNullBoardScreen Screen;
    TQuietHost Host;
    TGameSession S{Screen, Host, Host};
    TTempFolder Dir;
    // Set before the constructor's body changes the folder, so it still holds the folder the test
    // was started in.
    std::filesystem::path OldFolder = std::filesystem::current_path();

    // The record book and the answer files go to the current folder.
    TSizeFixture() { std::filesystem::current_path(Dir.Path); }
    // A destructor's body runs before the members are destroyed, so the process has left the
    // temporary folder by the time Dir goes.
    ~TSizeFixture() { std::filesystem::current_path(OldFolder); }

    static TPuzzleNames Names(const std::string& name) { return {name, name, name}; }
    // Writes straight into the cell and sets the state along with the clue. The clue is stored in
    // 8 bits, so a value above 255 would be cut.
    void SetClue(int r, int c, int value)
    {
        Cell& cell = S.Core().B.At(r, c);
        cell.Clue = static_cast<std::uint8_t>(value);
        cell.State = CellState::Island;
    }
};

} // namespace

TEST(BoardSizes, ChooserItemsGiveTheFixedSizesOrTheCustomOne)
{
    const TBoardSize custom{20, 30};
    const struct {
        int Item;
        TBoardSize Custom;
        // Empty where the item or the custom size must be refused. Such a case has no name either,
        // so Name is null there.
        std::optional<TBoardSize> Size;
        const char* Name;
    } cases[] = {
        {0, custom, TBoardSize{10, 10}, "Morubira"},
        {1, custom, TBoardSize{17, 17}, "MorubiraG"},
        {2, custom, TBoardSize{31, 45}, "MorubiraH"},
        {3, custom, TBoardSize{50, 64}, "MorubiraS"},
        {CustomSizeItem, custom, custom, "MorubiraF20x30"},
        // A custom size equal to a fixed one takes that one's name.
        {CustomSizeItem, {17, 17}, TBoardSize{17, 17}, "MorubiraG"},
        {CustomSizeItem, {252, 1}, TBoardSize{252, 1}, "MorubiraF252x1"},
        {CustomSizeItem, {0, 5}, std::nullopt, nullptr},
        {CustomSizeItem, {5, 253}, std::nullopt, nullptr},
        {-1, custom, std::nullopt, nullptr},
        {CustomSizeItem + 1, custom, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<TBoardSize> size = BoardSizeOfItem(c.Item, c.Custom);
        EXPECT_EQ(size, c.Size) << c.Item << " " << c.Custom.Rows << "x" << c.Custom.Cols;
        // Reading the size or the name of a refused case would be invalid, so both must be present
        // before the names are compared.
        if (size && c.Name) {
            EXPECT_EQ(NewPuzzleName(*size), c.Name);
        }
    }
}

TEST(BoardSizes, NewSaveOpenAndPlayWorkAtTheExtremeSizes)
{
    for (const TBoardSize size : {TBoardSize{1, 1}, TBoardSize{1, 252}, TBoardSize{252, 1}, TBoardSize{252, 252}}) {
        SCOPED_TRACE(std::to_string(size.Rows) + "x" + std::to_string(size.Cols));
        TSizeFixture f;
        const std::string name = NewPuzzleName(size);
        f.S.NewBoard(size.Rows, size.Cols, TSizeFixture::Names(name));
        EXPECT_EQ(f.S.Core().B.Rows, size.Rows);
        EXPECT_EQ(f.S.Core().B.Cols, size.Cols);
        EXPECT_NE(f.Host.Title.find(name), std::string::npos);
        // A clue in the last square, and in the first unless it is the only one.
        f.SetClue(size.Rows, size.Cols, 61);
        // On 1 x 1 the first and the last square are the same, and this clue would replace the 61
        // that is checked after the file is opened.
        if (size.Rows * size.Cols > 1)
            f.SetClue(1, 1, 2);

        const std::string file = f.Dir.File(name + ".txt");
        // With false the puzzle is saved. The later Save passes true, and the file it writes
        // brings the move back when opened.
        f.S.Save(file, f.Dir.Folder(), false, nullptr);
        f.S.ChooseMenu(TPanel::Play);
        f.S.Open(file, f.Dir.Folder(), true, TSizeFixture::Names(name));
        const Board& b = f.S.Core().B;
        ASSERT_EQ(b.Rows, size.Rows);
        ASSERT_EQ(b.Cols, size.Cols);
        EXPECT_EQ(b.Raw(size.Rows, size.Cols).Clue, 61);
        // Checked on the board read from the file, as SetClue itself does no counting.
        EXPECT_EQ(b.ClueCount, size.Rows * size.Cols > 1 ? 2 : 1);

        // One move on a square without a clue (the 1 x 1 board has none), saved as a game and replayed.
        const int row = size.Rows == 1 ? 1 : 2;
        // Picks a free square next to the first one: (1, 2) on 1 x 252, and (2, 1) on 252 x 1 and
        // 252 x 252. On 1 x 1 it gives (1, 1), which holds the clue, so the move is left out
        // there.
        const int col = size.Rows == 1 ? (size.Cols > 1 ? 2 : 1) : 1;
        f.S.Start();
        if (size.Rows * size.Cols > 1) {
            // The 2 marks a wall, which is the state looked for once the saved game has been
            // opened again.
            ASSERT_TRUE(f.S.Core().ApplyMove(2, row, col));
            f.S.MoveTried();
        }
        const std::string game = f.Dir.File(name + "_1.txt");
        f.S.Save(game, f.Dir.Folder(), true, nullptr);
        f.S.Open(game, f.Dir.Folder(), true, TSizeFixture::Names(name));
        // One move comes back from the file, or none on 1 x 1, where the saved game had no move in
        // it.
        EXPECT_EQ(f.S.Core().Log.MoveTop, size.Rows * size.Cols > 1 ? 1 : 0);
        if (size.Rows * size.Cols > 1) {
            EXPECT_EQ(f.S.Core().B.Raw(row, col).State, CellState::Wall);
        }
    }
}

TEST(BoardSizes, ASolvedStripIsRecordedWithItsAnswerFile)
{
    // Two islands of 61 at the ends of the strip, the walls between them.
    for (const TBoardSize size : {TBoardSize{1, 252}, TBoardSize{252, 1}}) {
        SCOPED_TRACE(std::to_string(size.Rows) + "x" + std::to_string(size.Cols));
        TSizeFixture f;
        const std::string name = NewPuzzleName(size);
        // Turns a place from 1 to 252 along the strip into a row and column, so the lying and the
        // standing strip share the code below.
        const auto at = [&](int i) { return size.Rows == 1 ? std::pair{1, i} : std::pair{i, 1}; };
        f.S.NewBoard(size.Rows, size.Cols, TSizeFixture::Names(name));
        f.SetClue(at(1).first, at(1).second, 61);
        f.SetClue(at(252).first, at(252).second, 61);
        const std::string file = f.Dir.File(name + ".txt");
        f.S.Save(file, f.Dir.Folder(), false, nullptr);
        f.S.ChooseMenu(TPanel::Play);
        f.S.Open(file, f.Dir.Folder(), false, TSizeFixture::Names(name));
        f.S.Start();
        // The clock has to move after Start and before Tick, so that the 42 seconds fall within
        // the time played.
        f.Host.Now += 42;
        f.S.Tick();
        // The two ends hold the clues and take no move, which leaves 250 squares: 60 of the first
        // island, 130 walls and 60 of the second.
        for (int i = 2; i <= 251; ++i) {
            // The first island covers 1 to 61. The second ends at 252 and so begins at 252 - 61 +
            // 1 = 192.
            const bool island = i <= 61 || i >= 192;
            ASSERT_TRUE(f.S.Core().ApplyMove(island ? 1 : 2, at(i).first, at(i).second)) << i;
            // The session has to hear of each move, since nothing else in this loop lets it find
            // the board solved after the last one.
            f.S.MoveTried();
        }
        // The test never stops the game itself, so Stopped shows that the session recognised the
        // solution.
        EXPECT_EQ(f.S.Mode(), TMode::Stopped);
        EXPECT_EQ(f.S.BestSeconds(), 42);
        // The name is relative to the current folder, which the fixture has set to Dir.
        EXPECT_NE(TTempFolder::Read(f.Dir.File("RecMorubira.txt")).find(name), std::string::npos);
        // The answer file replays the solution.
        const std::string answer = f.Dir.File(name + "_Kotae.txt");
        ASSERT_TRUE(std::filesystem::exists(answer));
        f.S.Open(answer, f.Dir.Folder(), true, TSizeFixture::Names(name));
        // The same 250 moves as played above, now read from the answer file.
        EXPECT_EQ(f.S.Core().Log.MoveTop, 250);
        EXPECT_TRUE(f.S.Core().IsSolved());
    }
}
