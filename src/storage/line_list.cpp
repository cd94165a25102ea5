/*
 * Splits a text into lines, joins them again and edits them by index. Files pass through memory
 * whole: loading reads all bytes before splitting, and saving joins all lines before writing, so
 * mixed line ends come back as CR LF. Reading a missing line is harmless, while changing one
 * raises the range error. CountLines repeats the splitting rule of SetText, and the two must stay
 * in step.
 */
#include "storage/line_list.h"

#include "board/errors.h"
#include "storage/atomic_file.h"

#include <new>

namespace morubira {

namespace {

[[noreturn]] void NoSuchLine(std::size_t index, std::size_t count)
{
    throw ERangeError("範囲外の行番号です: " + std::to_string(index) + "（行数 " + std::to_string(count) + "）");
}

} // namespace

void TLineList::SetText(std::string_view text)
{
    // Built aside and swapped in, so that running out of memory keeps the old lines.
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // CR LF is one line end, not two: "a\r\n\nb" gives "a", an empty line and "b".
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    Items.swap(lines);
}

std::string TLineList::Text() const
{
    // Measured first, 2 more per line for CR LF, so that the appends below need no reallocation.
    std::size_t size = 0;
    for (const std::string& line : Items)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : Items) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void TLineList::LoadFromFile(const std::string& fileName, const TReadLimit& limit)
{
    const std::string bytes = ReadWholeFile(fileName, limit);
    // The split needs memory of its own after the read has succeeded; a lack of it is reported as
    // the same kind of error as a failed read.
    try {
        SetText(bytes);
    } catch (const std::bad_alloc&) {
        throw EFileError("ファイル「" + fileName + "」を読めませんでした: メモリが足りません");
    }
}

std::size_t TLineList::CountLines(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            ++count;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        }
    }
    // An unfinished last line counts as one more: "a\nb" gives 1 + 1. Empty text is treated as
    // already ended and gives 0.
    const char last = text.empty() ? '\n' : text.back();
    return count + (last == '\r' || last == '\n' ? 0 : 1);
}

void TLineList::SaveToFile(const std::string& fileName) const
{
    WriteFileAtomically(fileName, Text());
}

const std::string& TLineList::Line(std::size_t index) const
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::string empty;
    return index < Items.size() ? Items[index] : empty;
}

void TLineList::Insert(std::size_t index, std::string line)
{
    if (index > Items.size())
        NoSuchLine(index, Items.size());
    Items.insert(Items.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
}

void TLineList::Delete(std::size_t index)
{
    if (index >= Items.size())
        NoSuchLine(index, Items.size());
    Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(index));
}

void TLineList::Replace(std::size_t index, std::string line)
{
    if (index >= Items.size())
        NoSuchLine(index, Items.size());
    Items[index] = std::move(line);
}

}  // namespace morubira
