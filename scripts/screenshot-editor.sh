#!/usr/bin/env bash
# Pictures of the trace editor's drawing: every view (compartment, scale and item tabs,
# each part) of a fixture drawing that holds every kind of element, shown in the real
# window under a virtual X server (Xvfb) and saved as PNG files, one per view.
# Usage: scripts/screenshot-editor.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
out="${2:-$build/screenshots}"
cmake --build "$build" --target test_editor -j3 >/dev/null
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  env QT_QPA_PLATFORM=xcb TV_SCREENSHOT_DIR="$out" LANG=C.UTF-8 \
  "$build/tests/test_editor" --gtest_filter='EditorViews.*'
ls "$out"/editor-*.png
