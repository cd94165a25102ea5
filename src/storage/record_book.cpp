#include "storage/record_book.h"

#include "board/checked.h"
#include "board/errors.h"
#include "storage/atomic_file.h"
#include "storage/file_limits.h"
#include "storage/puzzle_writer.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <new>
#include <utility>

namespace morubira {

namespace {

// Byte-wise order, each byte unsigned; a text that is the start of another sorts first.
int CompareBytes(std::string_view a, std::string_view b)
{
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The name field as the line format pads it: 20 bytes, or the whole longer name.
std::string NameKey(std::string_view name)
{
    std::string key(name);
    if (key.size() < RecordNameWidth)
        key.append(RecordNameWidth - key.size(), ' ');
    return key;
}

// A right-aligned decimal field: leading blanks, an optional sign, digits, nothing else.
bool ParseSeconds(std::string_view field, std::int32_t& seconds)
{
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ')
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    if (i == field.size())
        return false;
    std::int64_t value = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9')
            return false;
        value = value * 10 + (field[i] - '0');
        if (value > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1)
            return false;
    }
    value = negative ? -value : value;
    if (!std::in_range<std::int32_t>(value))
        return false;
    seconds = static_cast<std::int32_t>(value);
    return true;
}

// Where the seconds field of name's line starts, when line is that name's line.
// A name of up to 20 bytes owns the line whose first 20 characters are the
// padded name. A longer name owns a line that starts with the whole name and
// continues with exactly a 10-character time field and perhaps a 20-character stamp.
bool LineBelongsTo(std::string_view line, std::string_view name, std::size_t& fieldStart)
{
    if (name.size() <= RecordNameWidth) {
        fieldStart = RecordNameWidth;
        return line.substr(0, RecordNameWidth) == NameKey(name);
    }
    fieldStart = name.size();
    if (line.substr(0, name.size()) != name)
        return false;
    const std::size_t rest = line.size() - name.size();
    std::int32_t ignored = 0;
    return (rest == 10 || rest == 30) && ParseSeconds(line.substr(name.size(), 10), ignored);
}

std::string LineInBook(std::size_t index)
{
    return "記録ファイル「" + std::string(RecordFileName) + "」の " + std::to_string(index + 1) + " 行目";
}

std::filesystem::path FolderPath(const std::string& folder)
{
    return folder.empty() ? std::filesystem::path() : std::filesystem::path(folder);
}

} // namespace

std::string RecordLine(std::string_view name, std::int32_t seconds)
{
    char field[16];
    std::snprintf(field, sizeof field, "%10d", static_cast<int>(seconds));
    return NameKey(name) + field;
}

std::string RecordLine(std::string_view name, std::int32_t seconds, std::string_view stamp)
{
    std::string line = RecordLine(name, seconds);
    // The stamp is ours and nothing reads it back: keep the line at its 50 characters.
    const std::string_view s = stamp.substr(0, RecordNameWidth);
    line.append(RecordNameWidth - s.size(), ' ');
    line += s;
    return line;
}

std::string RecordStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &local);
    return std::string(buf, n);
}

std::string RecordFilePath(const std::string& folder)
{
    return (FolderPath(folder) / std::string(RecordFileName)).string();
}

std::string AnswerFilePath(const std::string& folder, const std::string& puzzleName)
{
    if (puzzleName.find('/') != std::string::npos || puzzleName.find('\0') != std::string::npos)
        throw EFileError("パズル名「" + puzzleName + "」にはフォルダーの区切りが含まれているため、解答ファイルを書けません");
    return (FolderPath(folder) / (puzzleName + std::string(AnswerFileSuffix))).string();
}

void TRecordBook::LoadRecords(const std::string& folder)
{
    const std::string path = RecordFilePath(folder);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Book.SaveToFile(path);
        return;
    }
    // Counted before the lines are made: a book past the limit is refused
    // whole and left as it is on disk.
    const std::string bytes = ReadWholeFile(path, RecordBookLimit);
    const std::size_t lines = TLineList::CountLines(bytes);
    if (lines > MaxRecordLines)
        throw EFileError("記録ファイル「" + path + "」が長すぎます: " + std::to_string(lines) + " 行あり、上限の " +
                         std::to_string(MaxRecordLines) + " 行を超えています。ファイルは変更していません");
    try {
        Book.SetText(bytes);
    } catch (const std::bad_alloc&) {
        throw EFileError("記録ファイル「" + path + "」を読めませんでした: メモリが足りません");
    }
}

std::int32_t TRecordBook::FindRecord(const std::string& puzzleName)
{
    if (puzzleName.find_first_of("\r\n") != std::string::npos)
        throw ERangeError("パズル名に改行文字は使えません");
    const std::string key = NameKey(puzzleName);
    const std::size_t count = Book.Count();
    std::uint16_t i = 0;
    std::size_t fieldStart = 0;
    bool found = false;
    while (i < count) {
        const std::string& line = Book.Line(i);
        if (LineBelongsTo(line, puzzleName, fieldStart)) {
            found = true;
            break;
        }
        if (CompareBytes(std::string_view(line).substr(0, RecordNameWidth), key) >= 0)
            break;
        i = CheckedAdd<std::uint16_t>(i, 1);
    }

    if (found) {
        std::int32_t seconds = 0;
        const std::string_view field = std::string_view(Book.Line(i)).substr(fieldStart, 10);
        if (!ParseSeconds(field, seconds))
            throw ERangeError(LineInBook(i) + ": 最短時間の欄「" + std::string(field) + "」が数ではありません");
        // No game takes less than no time: such a line was written by hand or
        // by a faulty program, and trusting it would let no time ever beat it.
        if (seconds < 0)
            throw ERangeError(LineInBook(i) + ": 最短時間の欄「" + std::string(field) + "」が負の数です");
        RecordIndex = i;
        return seconds;
    }
    if (count >= MaxRecordLines)
        throw ERangeError(std::string("記録ファイル「") + std::string(RecordFileName) + "」がいっぱいです（" +
                         std::to_string(MaxRecordLines) + " 行）: 「" + puzzleName + "」の行を加えられません");
    Book.Insert(i, RecordLine(puzzleName, NoRecordSeconds));
    RecordIndex = i;
    return NoRecordSeconds;
}

void TRecordBook::RecordBestTime(const std::string& folder, const std::string& bookName, const std::string& fileName,
                                 std::int32_t bestSeconds, const Board& board, const TMoveLog& log,
                                 const std::string& stamp)
{
    const std::string answerPath = AnswerFilePath(folder, fileName);
    // The book may have been reloaded since the lookup (an open that failed
    // after LoadRecords): never overwrite another name's line.
    std::size_t fieldStart = 0;
    if (!LineBelongsTo(Book.Line(RecordIndex), bookName, fieldStart))
        FindRecord(bookName);
    Book.Replace(RecordIndex, RecordLine(bookName, bestSeconds, stamp));
    Book.SaveToFile(RecordFilePath(folder));
    SavePuzzleFile(answerPath, board, log, true, bestSeconds);
}

}  // namespace morubira
