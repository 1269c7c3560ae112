#!/usr/bin/env bash
# Plays every screen and popup of the game by script in Korean, Japanese and English and writes one contact
# sheet per language: $OUT/sheet-ko.png, sheet-ja.png, sheet-en.png, with every shot beside it in $OUT/<lang>/.
#
#   BUILD=build OUT=build/screens JOBS=4 [ONLY=pattern] [LANGS="ko ja en"] bash tools/screens/screens.sh
#
# Each scene is a file in tools/screens/scenes/: a script of the desktop build (see README) where
#   #@ OPTION...        adds options for the run (--store-set, --host-ads, --window ...)
#   #@prep ARGS...      runs the binary once with ARGS on the same data folder first (a bot's grabs, say)
#   at N shot NAME      captures the screen as <scene>-<NAME>.png
#   #@file PATH NAME    after the run, shows a picture the game wrote (PATH in its data folder) as <scene>-<NAME>.png
# The runs are headless, seeded and clocked, so the sheets come out the same on every run.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="${BUILD:-build}"
OUT="${OUT:-$BUILD/screens}"
JOBS="${JOBS:-4}"
LANGS="${LANGS:-ko ja en}"
ONLY="${ONLY:-}"
bin="$BUILD/grabbaroo"
sheet="$BUILD/screens_sheet"
for f in "$bin" "$sheet"; do
  [ -x "$f" ] || { echo "screens: $f is missing (run make build first)" >&2; exit 1; }
done
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
bin="$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")"
work="$OUT/.runs"
rm -rf "$work"
mkdir -p "$work"
# A whole pass starts from empty folders, so no shot of a scene that is gone lingers beside the sheets.
if [ -z "$ONLY" ]; then
  for lang in $LANGS; do rm -rf "${OUT:?}/$lang"; done
fi

# One scene in one language: builds the run's script from the scene file and plays it.
play() {
  local scene="$1" lang="$2"
  local name; name="$(basename "$scene" .txt)"
  local dir="$work/$lang-$name" shots="$OUT/$lang"
  mkdir -p "$dir" "$shots"
  local opts=() preps=() files=()
  while IFS= read -r line; do
    case "$line" in
      "#@prep "*) preps+=("${line#\#@prep }") ;;
      "#@file "*) files+=("${line#\#@file }") ;;
      "#@ "*) read -r -a more <<<"${line#\#@ }"; opts+=("${more[@]}") ;;
    esac
  done <"$scene"
  # "at N shot NAME" becomes a screenshot (a script writes it into the data folder's screenshots/, moved into the
  # language's folder after the run); the run quits after the last event.
  awk -v out="$name" '
    /^[ \t]*at[ \t]+[0-9]+[ \t]+shot[ \t]/ { n = $2; print "at " n " screenshot " out "-" $4 ".png"; if (n > last) last = n; next }
    /^[ \t]*at[ \t]+[0-9]+/ { if ($2 > last) last = $2 }
    { print }
    END { print "at " last + 2 " quit" }' "$scene" >"$dir/script.txt"
  rm -f "$shots/$name"-*.png
  local common=(--headless --lang "$lang" --seed 7 --now 1767000000 --data-dir "$dir/data" --log "$dir/log.txt")
  local p
  for p in "${preps[@]}"; do
    read -r -a args <<<"$p"
    "$bin" "${common[@]}" "${opts[@]}" "${args[@]}" >>"$dir/out.txt" 2>&1 ||
      { echo "screens: $lang $name: the preparing run failed (see $dir/out.txt)" >&2; return 1; }
  done
  "$bin" "${common[@]}" "${opts[@]}" --script "$dir/script.txt" >>"$dir/out.txt" 2>&1 ||
    { echo "screens: $lang $name failed (see $dir/out.txt)" >&2; return 1; }
  local shot
  for shot in "$dir/data/screenshots/$name"-*.png; do [ -f "$shot" ] && mv "$shot" "$shots/"; done
  local f
  for f in "${files[@]}"; do
    read -r rel as <<<"$f"
    [ -f "$dir/data/$rel" ] && cp "$dir/data/$rel" "$shots/$name-$as.png"
  done
  return 0
}
export -f play
export work OUT bin

scenes=()
for s in "$here"/scenes/*.txt; do
  [ -z "$ONLY" ] || [[ "$(basename "$s")" == *$ONLY* ]] && scenes+=("$s")
done
[ ${#scenes[@]} -gt 0 ] || { echo "screens: no scene matches '$ONLY'" >&2; exit 1; }

status=0
for lang in $LANGS; do
  for s in "${scenes[@]}"; do printf '%s %s\n' "$s" "$lang"; done
done | xargs -P "$JOBS" -L 1 bash -c 'play "$0" "$1"' || status=1

for lang in $LANGS; do
  shots=()
  for s in "${scenes[@]}"; do
    name="$(basename "$s" .txt)"
    # The shots of a scene in the order its script takes them.
    while read -r shot; do shots+=("$OUT/$lang/$name-$shot.png"); done \
      < <(awk '/^[ \t]*at[ \t]+[0-9]+[ \t]+shot[ \t]/ { print $2, $4 }' "$s" | sort -n -s -k1,1 | cut -d' ' -f2)
    while read -r shot; do shots+=("$OUT/$lang/$name-$shot.png"); done < <(awk '/^#@file / { print $3 }' "$s")
  done
  "$sheet" -o "$OUT/sheet-$lang.png" -t "grabbaroo screens, $lang" "${shots[@]}" || status=1
  echo "screens: $OUT/sheet-$lang.png (${#shots[@]} shots)"
done
exit $status
