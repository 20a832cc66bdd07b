#!/usr/bin/env bash
# Every folder of the sources includes only its own headers and those of the layers below
# it. Prints each include that runs up or across and fails when there is one.
# Usage: check_layers.sh SOURCE_DIR   (the folder holding platform/, store/, ...)
set -euo pipefail

# The layers from the bottom up. Folders on one line are one layer: they include none of
# each other.
layers=(
  "platform"
  "store"
  "quantity"
  "reports"
  "drawings fittings items totals"
  "editor"
  "app"
)

cd "$1"
declare -A rank
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do rank[$folder]=$i; done
done

status=0
checked=0
while IFS= read -r file; do
  folder="${file%%/*}"
  if [[ -z "${rank[$folder]+set}" ]]; then
    echo "$file: the folder $folder has no layer"
    status=1
    continue
  fi
  while IFS= read -r included; do
    to="${included%%/*}"
    # Only the folders of the sources count; Qt's and the system's headers don't.
    [[ -d "$to" ]] || continue
    checked=$((checked + 1))
    [[ "$to" == "$folder" ]] && continue
    if [[ -z "${rank[$to]+set}" || ${rank[$to]} -ge ${rank[$folder]} ]]; then
      echo "$file: includes $included"
      status=1
    fi
  done < <(sed -nE 's@^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+/[^">]+)[">].*@\1@p' "$file")
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's@^\./@@' | LC_ALL=C sort)

if [[ $checked -eq 0 ]]; then
  echo "no include of a source folder found under $1"
  exit 1
fi
exit $status
