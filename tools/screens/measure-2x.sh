#!/usr/bin/env bash
# What pictures drawn at twice the size would cost a 2x window (1280 x 2272): the game is run on a copy of its
# assets with every picture doubled, beside a copy as generated, and start-up, play set-up, peak memory and
# asset size are printed side by side. The doubled pictures show at the wrong size (the figures, not the look,
# are what this measures).
#
#   BUILD=build OUT=build/measure-2x bash tools/screens/measure-2x.sh
set -euo pipefail

BUILD="${BUILD:-build}"
OUT="${OUT:-$BUILD/measure-2x}"
up="$BUILD/screens_upscale"
for f in "$BUILD/grabbaroo" "$up" "$BUILD/assets"; do
  [ -e "$f" ] || { echo "measure-2x: $f is missing (run make build first)" >&2; exit 1; }
done
rm -rf "$OUT"
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
up="$(cd "$(dirname "$up")" && pwd)/$(basename "$up")"
for x in 1x 2x; do
  mkdir -p "$OUT/$x"
  cp "$BUILD/grabbaroo" "$OUT/$x/"
  cp -r "$BUILD/assets" "$OUT/$x/"
done
# The title animation's atlas and the particle texture are addressed in pixels: they stay as they are.
(cd "$OUT/2x/assets" && find . -name '*.png' ! -path './title/*' ! -path './particle/*' -print0 |
  xargs -0 -P "$(nproc)" -I{} sh -c '"$0" "$1" "$1.2x" && mv "$1.2x" "$1"' "$up" {})

# Open the doors, start machine 11, wait for the crane.
printf 'at 140 touch 320 300\nat 260 touch 320 120\nat 600 quit\n' >"$OUT/play.txt"
printf '%-4s %12s %14s %16s %14s\n' "" "assets (MB)" "start-up (ms)" "play set-up (ms)" "peak RSS (MB)"
for x in 1x 2x; do
  rm -rf "$OUT/$x/data"
  "$OUT/$x/grabbaroo" --headless --window 1280x2272 --seed 3 --now 1767000000 --data-dir "$OUT/$x/data" \
    --store-set Tuto:int=18 --script "$OUT/play.txt" --frame-stats "$OUT/$x/frames.txt" >/dev/null 2>&1
  mb=$(find "$OUT/$x/assets" -name '*.png' -printf '%s\n' | awk '{s+=$1} END {printf "%.1f", s/1048576}')
  # start-up: every frame up to the lobby behind its doors (the logo loads what the lobby needs);
  # play set-up: the frame that switched to play; memory: the highest resident size of the run
  awk -F'\t' -v x="$x" -v mb="$mb" '
    NR == 1 { for (i = 1; i <= NF; ++i) col[$i] = i; next }
    $1 <= 140 { start += $col["total_ms"] }
    $col["switched"] == 1 && $col["scene"] == "GameScene" { play = $col["total_ms"] }
    { if ($col["rss_mb"] > rss) rss = $col["rss_mb"] }
    END { printf "%-4s %12s %14.0f %16.0f %14.0f\n", x, mb, start, play, rss }' "$OUT/$x/frames.txt"
done
