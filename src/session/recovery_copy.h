// The recovery copy: what an unsaved game or puzzle needs to come back after
// the program was killed, in a small text of our own, and the keeper that
// writes it (atomically, at most once a second) while something is unsaved.
//
// The text, lines ended by CR LF:
//   line 1   "もるびら復元 1"
//   line 2   "menu 0" (the edit panel) or "menu 1" (the play panel)
//   line 3   "name " and the puzzle's name as shown (UTF-8)
//   the rest the puzzle text with its move section and the seconds played
#pragma once

#include "storage/puzzle_text.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace morubira {

class TGameSession;

struct TRecoveryCopy {
    int Menu = 1;
    std::string Name;
    TPuzzleText Puzzle;
};

std::string FormatRecoveryCopy(const TGameSession& session, int menu);
// Nothing when the text is not a recovery copy this program wrote.
std::optional<TRecoveryCopy> ParseRecoveryCopy(std::string_view text);

class TRecoveryKeeper {
public:
    explicit TRecoveryKeeper(std::string fileName) : File(std::move(fileName)) {}

    const std::string& FileName() const { return File; }
    // The copy a run that did not end normally left behind, if there is one.
    std::optional<TRecoveryCopy> Leftover() const;
    // Brings the copy up to date: written when the session is unsaved and has
    // changed since the last write, the last write at least a second before
    // nowSeconds; removed once nothing is unsaved. Raises EFileError when the
    // copy cannot be written.
    void Keep(const TGameSession& session, int menu, double nowSeconds);
    // The program ends normally, or the user declined the copy: remove it.
    void Discard();

private:
    std::string File;
    std::string Written;
    bool HaveWritten = false;
    double WrittenAt = 0;
};

}  // namespace morubira
