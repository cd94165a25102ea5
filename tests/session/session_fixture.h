// A game session on a recording host: what it shows is kept, its questions are
// answered from a script, and its clock is set by the test.
#pragma once

#include "session/game_session.h"

#include "../storage/temp_folder.h"

#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace morubira {

class TRecordingHost : public TSessionHost, public TTimeSource {
public:
    std::deque<bool> Answers;
    std::vector<std::string> Questions, Messages;
    TButtonMask Buttons = 0;
    bool RedoOn = false;
    std::int32_t Clock = -1;
    bool TimerOn = false;
    std::string Title, Folder;
    double Now = 500;
    // Runs inside Inform, as the window's timers run under a message box.
    std::function<void()> DuringMessage;

    bool AskYesCancel(const std::string& text) override
    {
        Questions.push_back(text);
        const bool a = !Answers.empty() && Answers.front();
        if (!Answers.empty())
            Answers.pop_front();
        return a;
    }
    void Inform(const std::string& text) override
    {
        Messages.push_back(text);
        if (DuringMessage)
            DuringMessage();
    }
    void SetButtons(TButtonMask mask) override
    {
        Buttons = mask;
        RedoOn = (mask & Bit(CmdRedo)) != 0;
    }
    void SetRedoEnabled(bool enabled) override { RedoOn = enabled; }
    void ShowClock(std::int32_t seconds) override { Clock = seconds; }
    void StartTimer() override { TimerOn = true; }
    void StopTimer() override { TimerOn = false; }
    void SetTitle(const std::string& title) override { Title = title; }
    void EnterFolder(const std::string& folder) override { Folder = folder; }
    void ShowNewBoard() override {}
    void ShowNewGrid() override {}
    void DrawBoard() override {}
    double NowSeconds() override { return Now; }
};

struct TSessionFixture {
    TNullBoardScreen Screen;
    TRecordingHost Host;
    TGameSession S{Screen, Host, Host};
    TTempFolder Dir;

    TSessionFixture()
    {
        S.LoadSample({"Morubira000", "Morubira000", "Morubira000"});
        S.ChooseMenu(TPanel::Play);
    }
    std::string Write(const std::string& name, const std::string& text)
    {
        TTempFolder::Write(Dir.File(name), text);
        return Dir.File(name);
    }
    void Tick(double seconds)
    {
        Host.Now += seconds;
        S.Tick();
    }
    // A move as the mouse makes it: tried on the board, then reported.
    bool Play(int kind, int row, int col)
    {
        const bool taken = S.Core().ApplyMove(static_cast<std::uint8_t>(kind), row, col);
        S.MoveTried();
        return taken;
    }
};

// Everything a move or an undo changes: each playing square's state, island
// number and island size, the counters and the move log.
inline std::string BoardSnapshot(const TBoardCore& core)
{
    std::ostringstream out;
    const Board& b = core.B;
    out << b.Rows << 'x' << b.Cols << ' ' << b.EmptyCount << ' ' << b.IslandCount << ' ' << b.WallCount << '\n';
    for (int r = 1; r <= b.Rows; ++r) {
        for (int c = 1; c <= b.Cols; ++c) {
            const Cell& cell = b.Raw(r, c);
            out << int(cell.State) << ':' << cell.IslandNo << ':' << int(cell.IslandSize) << ' ';
        }
        out << '\n';
    }
    for (int i = 1; i <= core.Log.MoveTop; ++i) {
        const Move& m = core.Log.MoveLog[static_cast<std::size_t>(i)];
        out << int(m.Kind) << ',' << m.Row << ',' << m.Col << ';';
    }
    return out.str();
}

inline const std::string CornerPuzzle = "   3   3\r\n1.1\r\n...\r\n1.1\r\n";

}  // namespace morubira
