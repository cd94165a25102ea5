// Checked integer arithmetic: every counter and index change goes through
// these, so a value that leaves its range raises an error instead of wrapping.
#pragma once

#include "board/errors.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace morubira {

template <std::integral T>
T CheckedAdd(T a, T b)
{
    T r{};
    if (__builtin_add_overflow(a, b, &r))
        throw EOverflowError("整数のオーバーフローが発生しました（加算）");
    return r;
}

template <std::integral T>
T CheckedSub(T a, T b)
{
    T r{};
    if (__builtin_sub_overflow(a, b, &r))
        throw EOverflowError("整数のオーバーフローが発生しました（減算）");
    return r;
}

template <std::integral T>
T CheckedMul(T a, T b)
{
    T r{};
    if (__builtin_mul_overflow(a, b, &r))
        throw EOverflowError("整数のオーバーフローが発生しました（乗算）");
    return r;
}

// Narrows v to T, raising the overflow error when it does not fit.
template <std::integral T, std::integral V>
T CheckedNarrow(V v)
{
    if (!std::in_range<T>(v))
        throw EOverflowError("整数のオーバーフローが発生しました（値 " + std::to_string(v) + "）");
    return static_cast<T>(v);
}

// Raises the range error when v lies outside lo..hi.
template <std::integral V>
V CheckRange(V v, long long lo, long long hi, const char* what)
{
    if (static_cast<long long>(v) < lo || static_cast<long long>(v) > hi)
        throw ERangeError(std::string("範囲外の値です: ") + what + " = " + std::to_string(v) + "（" +
                          std::to_string(lo) + "～" + std::to_string(hi) + "）");
    return v;
}

}  // namespace morubira
