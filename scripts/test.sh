#!/bin/sh
# Installs what is missing, builds everything and runs every test:
# the normal build, then the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of each fuzz target.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh

./scripts/build.sh build
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure)

./scripts/build.sh build-asan -DMORUBIRA_SANITIZE=ON -DMORUBIRA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
(cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -LE e2e)

if [ -x scripts/fuzz.sh ]; then
    ./scripts/fuzz.sh 30
fi
