// The recovery copy: what an unsaved game or puzzle needs to come back after
// the program was killed, in a small text of our own, and the keeper that
// writes it (atomically, within a second of a change) while something is
// unsaved. The copy is the program's private file: a link in its place is
// never followed, neither read through nor written through.
//
// The text, lines ended by CR LF:
//   line 1   "もるびら復元 1"
//   line 2   "menu 0" (the edit panel) or "menu 1" (the play panel)
//   line 3   "name " and the puzzle's name as shown (UTF-8)
//   the rest the puzzle text with its move section and the seconds played
#pragma once

#include "session/game_mode.h"
#include "storage/puzzle_text.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace morubira {

class TGameSession;

struct TRecoveryCopy {
    TPanel Panel = TPanel::Play;
    std::string Name;
    TPuzzleText Puzzle;
};

std::string FormatRecoveryCopy(const TGameSession& session, TPanel panel);
// Nothing when the text is not a recovery copy this program wrote.
std::optional<TRecoveryCopy> ParseRecoveryCopy(std::string_view text);

class TRecoveryKeeper {
public:
    // Keep runs at every beat; two writes lie at least WriteGapSeconds apart.
    // So a change is in the copy within a beat and a gap, well under the
    // second of play that may be lost, and a running clock or quick play is
    // written at most twice a second.
    static constexpr int BeatMilliseconds = 250;
    static constexpr double WriteGapSeconds = 0.5;

    explicit TRecoveryKeeper(std::string fileName) : File(std::move(fileName)) {}

    const std::string& FileName() const { return File; }
    // The copy a run that did not end normally left behind, if there is one.
    // Raises EFileError saying why when something is in its place that cannot
    // be offered: a link, a file that cannot be read, or one that is no copy.
    std::optional<TRecoveryCopy> Leftover();
    // Brings the copy up to date: written when the session is unsaved and has
    // changed since the last write, that write at least WriteGapSeconds before
    // nowSeconds; removed once nothing is unsaved. The copy and its folder
    // are the user's alone. Raises EFileError when the copy cannot be written.
    void Keep(const TGameSession& session, TPanel panel, double nowSeconds);
    // The program ends normally, or the user declined the copy: remove it (a
    // link in its place goes, not what it names).
    void Discard();

private:
    std::string File;
    // What the copy in place holds, once this run wrote it or found it there
    // (a restored copy goes once its game is saved, as a written one does).
    std::optional<std::string> InPlace;
    std::optional<double> WrittenAt;
};

}  // namespace morubira
