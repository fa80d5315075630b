#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# clang: the routines need a compiler whose coroutines keep temporaries right.
export CC=clang CXX=clang++
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQMH_SANITIZE=ON -DQMH_BENCH=ON
cmake --build build-test -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The whole road once more in a real window under a virtual X server; the
# screenshots stay in build-test/ci-shots.
if command -v xvfb-run >/dev/null 2>&1; then
  rm -rf build-test/ci-shots
  # Leak checked like every other run, less what the session bus and the GL
  # driver keep at exit; a sound driver is there so the quit closes audio too.
  SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-window.supp:print_suppressions=0" \
    QMH_E2E_WINDOW=1 QMH_E2E_SHOTS="$PWD/build-test/ci-shots" \
    xvfb-run -a -s "-screen 0 1280x720x24" \
    bash tests/e2e/run.sh build-test/qmh assets tests/e2e/room_chapter0_stage1.qmhs
  echo "window run: screenshots in build-test/ci-shots"
fi
status=0
ctest --test-dir build-test --output-on-failure -j"$(nproc)" || status=$?
# The e2e scripts' shots laid out one sheet per script, kept as build output.
rm -rf build-test/contact-sheets
[ -d build-test/ci-shots ] && mkdir -p build-test/e2e-shots/window_room_chapter0_stage1 && cp build-test/ci-shots/*.png build-test/e2e-shots/window_room_chapter0_stage1/ 2>/dev/null || true
bash scripts/contact-sheet.sh --from build-test/e2e-shots build-test/contact-sheets | tail -n 1 || true
echo "contact sheets: build-test/contact-sheets"
exit $status
