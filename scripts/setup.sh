#!/usr/bin/env bash
# Installs what the build needs when it is missing (Debian), then configures and builds
# the targets given (the default build: the program and the tests; the benchmarks build
# with the target "benchmarks").
# Usage: scripts/setup.sh [--sanitize | --tsan] BUILD_DIR [TARGET...]
# --sanitize builds with clang, AddressSanitizer and UndefinedBehaviorSanitizer;
# --tsan with clang and ThreadSanitizer.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sanitize=0
tsan=0
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=1
  shift
elif [ "${1:-}" = "--tsan" ]; then
  tsan=1
  shift
fi
build="${1:-$here/build}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(all)

need=(g++ cmake make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev googletest libgtest-dev libgmock-dev
      libbenchmark-dev fonts-ipafont-gothic fonts-ipafont-mincho fonts-noto-cjk qt6-translations-l10n qt6-base-private-dev poppler-utils
      python3 xvfb xdotool xclip x11-utils)
[ "$sanitize" -eq 1 ] || [ "$tsan" -eq 1 ] && need+=(clang libclang-rt-dev)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

# CMAKE_BUILD_PARALLEL_LEVEL, when set, says how many jobs build at once (as it does for
# cmake --build itself); otherwise every core.
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}"
config=(-DCMAKE_BUILD_TYPE=Release)
[ "$sanitize" -eq 1 ] && config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
                                 -DTOLLVANE_SANITIZE=ON -DTOLLVANE_BENCH=OFF)
[ "$tsan" -eq 1 ] && config=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
                             -DTOLLVANE_TSAN=ON -DTOLLVANE_BENCH=OFF)
cmake -S "$here" -B "$build" "${config[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
