// Fuzzes the record book's reading: the first line of the input is a puzzle
// name, the rest a book file. A lookup either is refused with the range error
// or leaves the name's line findable again, once, in its place in the order.
#include "board/errors.h"
#include "storage/record_book.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace morubira;

namespace {

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

bool Sorted(const TLineList& book)
{
    for (std::size_t i = 1; i < book.Count(); ++i) {
        const std::string a = book.Line(i - 1).substr(0, RecordNameWidth);
        const std::string b = book.Line(i).substr(0, RecordNameWidth);
        if (std::string_view(b) < std::string_view(a)) // char_traits<char> compares bytes unsigned
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\n');
    const std::string name(input.substr(0, cut));
    TRecordBook book;
    book.Book.SetText(cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1));

    TLineList copy;
    copy.SetText(book.Book.Text());
    Require(copy.Lines() == book.Book.Lines());

    const bool wasSorted = Sorted(book.Book);
    const std::size_t before = book.Book.Count();
    std::int32_t best = 0;
    try {
        best = book.FindRecord(name);
    } catch (const ERangeError&) {
        Require(book.Book.Count() == before);
        return 0;
    } catch (const EOverflowError&) {
        Require(book.Book.Count() == before);
        return 0;
    }
    Require(book.Book.Count() == before || book.Book.Count() == before + 1);
    Require(!wasSorted || Sorted(book.Book));
    const std::uint16_t index = book.RecordIndex;

    // Found again at the same line, never inserted twice.
    Require(book.FindRecord(name) == best && book.RecordIndex == index);
    book.Book.Replace(index, RecordLine(name, 345, "2026/12/17 04:00:00"));
    const std::size_t after = book.Book.Count();
    Require(book.FindRecord(name) == 345 && book.RecordIndex == index && book.Book.Count() == after);
    return 0;
}
