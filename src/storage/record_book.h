// The record book: the best time of every puzzle by name, one fixed-column
// line per name kept in byte order, and the answer file of a new best game.
// Lines and names are Shift-JIS bytes; the window converts names before they come here.
#pragma once

#include "board/board.h"
#include "board/move_log.h"
#include "storage/line_list.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace morubira {

inline constexpr std::string_view RecordFileName = "RecMorubira.txt";
inline constexpr std::string_view AnswerFileSuffix = "_Kotae.txt";
// 1000 hours: no record yet.
inline constexpr std::int32_t NoRecordSeconds = 3600000;
inline constexpr std::size_t RecordNameWidth = 20;

class TRecordBook {
public:
    TLineList Book; // MemoRecord
    std::uint16_t RecordIndex = 0;

    // Replaces the book by the file in folder ("" is the current folder), or,
    // when there is none, saves the lines held under that name, creating it.
    // A book that cannot be read, or is longer than MaxRecordLines lines or
    // MaxRecordBookBytes bytes, raises EFileError and changes nothing: neither
    // the lines held nor the file.
    void LoadRecords(const std::string& folder);

    // Finds the line of puzzleName, or inserts one with NoRecordSeconds in its
    // place in the order; sets RecordIndex and returns the best time. The book
    // is not saved. A name holding a line end is refused with the range error
    // (it would split its line); a malformed or negative time on the found
    // line is the range error with RecordIndex left as it was; so is a new
    // name for a book that already holds MaxRecordLines lines.
    std::int32_t FindRecord(const std::string& puzzleName);

    // A new best time: rewrites bookName's line with bestSeconds and stamp,
    // saves the book into folder, then writes the answer file there, named
    // after fileName, the same puzzle name in the file system's encoding. A
    // failed save raises EFileError; when the book's save fails no answer file
    // is written. The line is found again by name when RecordIndex no longer
    // points at it (the book was reloaded since the lookup).
    void RecordBestTime(const std::string& folder, const std::string& bookName, const std::string& fileName,
                        std::int32_t bestSeconds, const Board& board, const TMoveLog& log, const std::string& stamp);
};

// "%-20s%10d" and "%-20s%10d%20s": a name longer than 20 bytes is written whole.
std::string RecordLine(std::string_view name, std::int32_t seconds);
std::string RecordLine(std::string_view name, std::int32_t seconds, std::string_view stamp);

// The local date and time now, "YYYY/MM/DD hh:mm:ss".
std::string RecordStamp();

// folder joined with RecordFileName, and with name + "_Kotae.txt". A name
// holding "/" or a NUL byte would leave the folder or be cut short, so it is
// refused with EFileError; it comes from a file name, where "/" cannot occur.
std::string RecordFilePath(const std::string& folder);
std::string AnswerFilePath(const std::string& folder, const std::string& puzzleName);

}  // namespace morubira
