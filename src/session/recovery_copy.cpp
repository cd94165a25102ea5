/*
 * Writes a session as a short header plus puzzle text, reads such a text back strictly, and
 * decides when the file is written or removed. Leftover looks for an earlier run's copy, Keep is
 * called repeatedly while the program runs, and Discard removes the copy. They share InPlace, the
 * text last read or written, and WrittenAt, the time of this keeper's last write.
 */
#include "session/recovery_copy.h"

#include "board/errors.h"
#include "session/game_session.h"
#include "storage/atomic_file.h"
#include "storage/puzzle_writer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace morubira {

namespace {

constexpr std::string_view Signature = "もるびら復元 1";
constexpr std::string_view MenuKey = "menu ";
constexpr std::string_view NameKey = "name ";

// The header adds three short lines and a name of at most a file name's length.
constexpr TReadLimit RecoveryLimit{MaxPuzzleTextBytes + 1024, "復元ファイル"};

// One line of text (without its CR LF) from pos; pos moves past it.
std::optional<std::string_view> NextLine(std::string_view text, std::size_t& pos)
{
    // A last piece without CR LF does not count as a line, and pos then stays where it was.
    const std::size_t end = text.find("\r\n", pos);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 2;
    return line;
}

} // namespace

std::string FormatRecoveryCopy(const TGameSession& session, TPanel panel)
{
    std::string name = session.PuzzleName().Shown;
    for (char& ch : name)
        if (ch == '\r' || ch == '\n')
            ch = ' ';
    std::string out;
    out.append(Signature).append("\r\n");
    out.append(MenuKey).append(panel == TPanel::Edit ? "0" : "1").append("\r\n");
    out.append(NameKey).append(name).append("\r\n");
    const TBoardCore& core = session.Core();
    out += FormatPuzzleText(core.B, core.Log, true, session.ElapsedSeconds());
    return out;
}

std::optional<TRecoveryCopy> ParseRecoveryCopy(std::string_view text)
{
    std::size_t pos = 0;
    const auto signature = NextLine(text, pos);
    const auto menu = NextLine(text, pos);
    const auto name = NextLine(text, pos);
    if (!signature || *signature != Signature || !menu || (*menu != "menu 0" && *menu != "menu 1") || !name ||
        !name->starts_with(NameKey))
        return std::nullopt;
    // pos now stands just past the name's CR LF, so the puzzle parser never sees the header.
    const TParseResult parsed = ParsePuzzleText(text.substr(pos), true);
    if (!parsed.Ok || !parsed.Puzzle.HasMoveSection)
        return std::nullopt;
    TRecoveryCopy copy;
    copy.Panel = menu->back() == '0' ? TPanel::Edit : TPanel::Play;
    copy.Name = std::string(name->substr(NameKey.size()));
    copy.Puzzle = parsed.Puzzle;
    return copy;
}

std::optional<TRecoveryCopy> TRecoveryKeeper::Leftover()
{
    // Looked at without following a link: a dangling one is something in the copy's place too.
    std::error_code ec;
    if (std::filesystem::symlink_status(File, ec).type() == std::filesystem::file_type::not_found)
        return std::nullopt;
    std::string text = ReadPrivateFile(File, RecoveryLimit);
    auto copy = ParseRecoveryCopy(text);
    if (!copy)
        throw EFileError("「" + File + "」は復元用のコピーの形をしていません");
    InPlace = std::move(text);
    return copy;
}

void TRecoveryKeeper::Keep(const TGameSession& session, TPanel panel, double nowSeconds)
{
    if (!session.Modified()) {
        if (InPlace)
            Discard();
        return;
    }
    // Before the first write there is no wait. After a write at 10.0, a call at 10.25 returns here
    // and one at 10.5 goes on.
    if (WrittenAt && nowSeconds - *WrittenAt < WriteGapSeconds)
        return;
    std::string text = FormatRecoveryCopy(session, panel);
    // An unchanged text leaves WrittenAt alone too, so the next real change does not wait for a
    // new gap.
    if (InPlace && text == *InPlace)
        return;
    const std::filesystem::path folder = std::filesystem::path(File).parent_path();
    if (!folder.empty())
        MakePrivateFolder(folder.string());
    WritePrivateFileAtomically(File, text);
    // Set only after the write: if that throws, InPlace and WrittenAt keep their old values, and
    // the next call with this text tries again.
    InPlace = std::move(text);
    WrittenAt = nowSeconds;
}

void TRecoveryKeeper::Discard()
{
    // With ec passed, remove reports a failure there instead of throwing.
    std::error_code ec;
    std::filesystem::remove(File, ec);
    InPlace.reset();
    WrittenAt.reset();
}

}  // namespace morubira
