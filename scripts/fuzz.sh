#!/bin/sh
# Builds the libFuzzer targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ and runs each for SECONDS
# (default 30): scripts/fuzz.sh [SECONDS]
# Each target starts from its seeds in fuzz/corpus/ and keeps what it finds
# in build-fuzz/corpus/; a crash leaves its input in build-fuzz/ and fails.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-30}"
dir=build-fuzz

if [ ! -f "$dir/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DMORUBIRA_FUZZ=ON -DMORUBIRA_WERROR=ON -DMORUBIRA_SANITIZE=ON -DMORUBIRA_GUI=OFF -DMORUBIRA_BENCH=OFF -DBUILD_TESTING=OFF
fi
cmake --build "$dir" --target fuzz_puzzle_text fuzz_record_book

for target in puzzle_text record_book; do
    mkdir -p "$dir/corpus/$target"
    echo "fuzz: $target for $seconds s"
    (cd "$dir" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "./fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        "corpus/$target" "../fuzz/corpus/$target")
done
