#!/bin/sh
# Installs what is missing, builds everything and runs every test:
# the normal build, the suite again on a Release build (as packagers build),
# then under AddressSanitizer and UndefinedBehaviorSanitizer, then a short run
# of each fuzz target.
# Warnings are errors here, as in CI; a plain build only shows them.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh

./scripts/build.sh build -DMORUBIRA_WERROR=ON
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure)

./scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DMORUBIRA_BENCH=OFF -DMORUBIRA_WERROR=ON
(cd build-release && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -LE e2e)

./scripts/build.sh build-asan -DMORUBIRA_SANITIZE=ON -DMORUBIRA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DMORUBIRA_WERROR=ON
(cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -LE e2e)

if [ -x scripts/fuzz.sh ]; then
    ./scripts/fuzz.sh 30
fi
