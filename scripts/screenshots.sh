#!/usr/bin/env bash
# Pictures of every window, for a reviewer to look at: under a virtual X server (Xvfb) the
# windows are opened over a small fixture project and each is saved as a PNG file in the
# folder given: the main window, every window the menu opens with its states and the
# windows they open, the trace editor's tabs, every part's panel and its dialogs, the
# quantity list with its preview, the print dialogs and a message box; then the trace
# editor's drawing in each view of a drawing that holds every kind of element
# (editor-*.png). The printed reports are written there as PDF files (Report-*.pdf) with a
# PNG of each page (Report-*-<page>.png).
# Usage: scripts/screenshots.sh OUT_DIR [BUILD_DIR]
# BUILD_DIR (build/ of the checkout by default) need not exist: what is missing is
# installed, configured and built first (scripts/setup.sh).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ $# -ge 1 ] || { echo "usage: scripts/screenshots.sh OUT_DIR [BUILD_DIR]" >&2; exit 2; }
mkdir -p "$1"
out="$(cd "$1" && pwd)"
build="${2:-$here/build}"
"$here/scripts/setup.sh" "$build" test_app test_editor >/dev/null
# The programs also check that every text fits its box; their output goes to a log, and a
# failed check does not stop the pictures.
log="$out/screenshots.log"
: > "$log"
shoot() {
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    env QT_QPA_PLATFORM=xcb TV_SCREENSHOT_DIR="$out" LANG=C.UTF-8 "$@" >> "$log" 2>&1 \
    || echo "$(basename "$1"): a check failed, see $log" >&2
}
shoot "$build/tests/test_app" --gtest_filter='EveryWindow.*'
shoot "$build/tests/test_editor" --gtest_filter='EditorViews.*'
for pdf in "$out"/Report-*.pdf; do
  [ -e "$pdf" ] && pdftoppm -png -r 80 "$pdf" "${pdf%.pdf}"
done
echo "$(ls "$out"/*.png | wc -l) pictures in $out"
