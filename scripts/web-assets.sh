#!/usr/bin/env bash
# The assets the browser build packs: the generated ones (hard links, no copy), less the desktop's icons, and
# the three fallback faces the font cache opens in the browser, the very files fontconfig picks here for
# Korean, Japanese and Latin text. Usage: web-assets.sh <generated assets> <folder to fill>
set -euo pipefail
from=$1 to=$2
[ -d "$from/fonts" ] || { echo "web-assets: no generated assets in $from (build the assets first)" >&2; exit 1; }
rm -rf "$to"
mkdir -p "$(dirname "$to")"
cp -al "$from" "$to" 2>/dev/null || cp -a "$from" "$to"
rm -rf "$to/icons" "$to/.assetgen-output"
mkdir -p "$to/fonts/fallback"
for lang in ko ja en; do
  face=$(fc-match -f '%{file}' "sans-serif:lang=$lang")
  [ -f "$face" ] || { echo "web-assets: fontconfig names no face for $lang" >&2; exit 1; }
  cp "$face" "$to/fonts/fallback/$lang.ttf"
done
date -u > "$to/.staged"
