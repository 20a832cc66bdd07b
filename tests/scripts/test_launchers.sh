#!/usr/bin/env bash
# ./run builds the program alone and starts it; ./test builds the program and the tests
# and runs them. Checked with stand-ins for the build tools that record what they are asked.
# Usage: test_launchers.sh SOURCE_DIR
set -euo pipefail
src="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/build" "$work/build-sanitize" "$work/build-tsan/tests"
log="$work/log"
for tool in cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >> "%s"\n' "$tool" "$log" > "$work/bin/$tool"
done
# Every package counts as installed.
printf '#!/bin/sh\necho "install ok installed"\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\necho "tollvane $*" >> "%s"\n' "$log" > "$work/build/tollvane"
for p in test_quantity test_store test_totals; do
  printf '#!/bin/sh\necho "%s $*" >> "%s"\n' "$p" "$log" > "$work/build-tsan/tests/$p"
done
chmod +x "$work/bin/"* "$work/build/tollvane" "$work/build-tsan/tests/"*
export PATH="$work/bin:$PATH" TOLLVANE_BUILD="$work/build"

fail() { echo "FAILED: $*"; cat "$log"; exit 1; }

: > "$log"
"$src/run" --root /tmp/x
builds="$(grep '^cmake --build' "$log")" || fail "./run built nothing"
[ "$(echo "$builds" | wc -l)" -eq 1 ] || fail "./run built more than once"
echo "$builds" | grep -Eq -- '--target tollvane$' || fail "./run built more than the program: $builds"
grep -q '^tollvane --root /tmp/x$' "$log" || fail "./run did not start the program with its arguments"

: > "$log"
"$src/test"
grep -Eq -- '^cmake --build .* --target all$' "$log" || fail "./test did not build the program and the tests"
grep -q '^ctest' "$log" || fail "./test ran no tests"
grep -q '^tollvane' "$log" && fail "./test started the program"
grep -q 'TOLLVANE_SANITIZE\|TOLLVANE_TSAN' "$log" && fail "./test built with the sanitizers"

# The jobs of a build: CMAKE_BUILD_PARALLEL_LEVEL when it is set, else every core.
: > "$log"
CMAKE_BUILD_PARALLEL_LEVEL=3 "$src/test"
grep -Eq -- '^cmake --build .* -j 3 --target all$' "$log" || fail "./test did not build with CMAKE_BUILD_PARALLEL_LEVEL jobs"
: > "$log"
env -u CMAKE_BUILD_PARALLEL_LEVEL "$src/run"
grep -Eq -- "^cmake --build .* -j $(nproc) --target tollvane$" "$log" || fail "./run did not build with a job a core"

: > "$log"
TOLLVANE_BUILD="$work/build-sanitize" "$src/test" --sanitize
grep -Eq -- "^cmake -S .* -B $work/build-sanitize .*-DCMAKE_CXX_COMPILER=clang\+\+.*-DTOLLVANE_SANITIZE=ON" "$log" \
  || fail "./test --sanitize did not configure clang with the sanitizers in a build folder of its own"
grep -Eq -- "^cmake --build $work/build-sanitize .* --target all$" "$log" || fail "./test --sanitize built nothing"
grep -q '^ctest' "$log" || fail "./test --sanitize ran no tests"

: > "$log"
TOLLVANE_BUILD="$work/build-tsan" "$src/test" --tsan
grep -Eq -- "^cmake -S .* -B $work/build-tsan .*-DCMAKE_CXX_COMPILER=clang\+\+.*-DTOLLVANE_TSAN=ON" "$log" \
  || fail "./test --tsan did not configure clang with ThreadSanitizer in a build folder of its own"
grep -q 'TOLLVANE_SANITIZE' "$log" && fail "./test --tsan built with AddressSanitizer"
grep -Eq -- "^cmake --build $work/build-tsan .* --target test_quantity test_store test_totals$" "$log" \
  || fail "./test --tsan did not build the engine, store and totals tests"
for p in test_quantity test_store test_totals; do
  grep -Eq -- "^$p --gtest_shuffle --gtest_repeat=20 " "$log" || fail "./test --tsan did not run $p shuffled 20 times"
done

# On a machine with nothing installed both commands install the faces the windows are laid
# out for and their fallback.
printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
for tool in apt-get sudo; do
  printf '#!/bin/sh\n[ "$(basename "$0")" = sudo ] && exec "$@"\necho "%s $*" >> "%s"\n' "$tool" "$log" > "$work/bin/$tool"
done
chmod +x "$work/bin/"*
for launcher in run test; do
  : > "$log"
  "$src/$launcher" > /dev/null
  installs="$(grep '^apt-get install' "$log")" || fail "./$launcher installed nothing"
  for p in fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk; do
    echo "$installs" | grep -qw -- "$p" || fail "./$launcher did not install $p"
  done
done
echo "launchers ok"
