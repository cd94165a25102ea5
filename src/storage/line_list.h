// A list of text lines as the hidden buffers MemoMondai and MemoRecord keep
// them: loaded split at CR LF, lone CR or lone LF, saved with CR LF.
#pragma once

#include "storage/file_limits.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morubira {

class TLineList {
public:
    TLineList() = default;
    explicit TLineList(std::vector<std::string> lines) : Items(std::move(lines)) {}

    // Replaces the lines by those of text; a line end at the very end starts no line.
    void SetText(std::string_view text);
    // How many lines SetText(text) would make, without making them.
    static std::size_t CountLines(std::string_view text);
    // The lines joined, each followed by CR LF.
    std::string Text() const;

    // Replaces the lines by those of the file; EFileError, the lines kept, when
    // it cannot be read or is larger than limit allows (file_limits.h); the
    // puzzle text's limit unless told otherwise.
    void LoadFromFile(const std::string& fileName, const TReadLimit& limit = PuzzleTextLimit);
    // Writes Text() atomically; EFileError when that fails, the old file kept whole.
    void SaveToFile(const std::string& fileName) const;

    std::size_t Count() const { return Items.size(); }
    // A line beyond the last reads as empty.
    const std::string& Line(std::size_t index) const;
    const std::vector<std::string>& Lines() const { return Items; }

    // index may equal Count() to append; beyond that, or Delete/Replace of a
    // missing line, is the range error.
    void Insert(std::size_t index, std::string line);
    void Delete(std::size_t index);
    void Replace(std::size_t index, std::string line);
    void Clear() { Items.clear(); }

private:
    std::vector<std::string> Items;
};

}  // namespace morubira
