#!/usr/bin/env bash
# A second build with nothing changed compiles and links nothing: the setup script, which
# ./test and ./run go through, configures again and builds, and whatever the configure
# writes keeps its time where its content stays the same. Run on the build folder the
# tests run from, which is built by then, in the form the setup script gives it (plain, or
# with the sanitizers); a folder configured otherwise is skipped (exit 77), since setting
# it up again would rebuild it whole.
# Usage: test_second_build.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src="$1"
build="$2"
cache="$build/CMakeCache.txt"
[ -f "$cache" ] || { echo "skipped: $build holds no build"; exit 77; }
setting() { sed -n "s/^$1:[A-Z]*=//p" "$cache"; }

mode=()
want=Release
if [ "$(setting TOLLVANE_TSAN)" = ON ]; then
  echo "skipped: $build is built for ThreadSanitizer, which builds only some of the tests"
  exit 77
elif [ "$(setting TOLLVANE_SANITIZE)" = ON ]; then
  mode=(--sanitize)
  want=RelWithDebInfo
  case "$(setting CMAKE_CXX_COMPILER)" in
    *clang++*) ;;
    *) echo "skipped: $build is built with the sanitizers by another compiler than clang"; exit 77 ;;
  esac
fi
if [ "$(setting CMAKE_BUILD_TYPE)" != "$want" ]; then
  echo "skipped: $build is a $(setting CMAKE_BUILD_TYPE) build; the setup script makes it $want"
  exit 77
fi

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! "$src/scripts/setup.sh" "${mode[@]}" "$build" all > "$log" 2>&1; then
  cat "$log"
  echo "FAILED: the build failed"
  exit 1
fi
if grep -E 'Building|Linking|Generating' "$log"; then
  echo "FAILED: a second build with nothing changed compiled, linked or generated the above"
  exit 1
fi
echo "second build ok: nothing compiled or linked"
