#!/usr/bin/env bash
# The bot soak: SOAK_GRABS bot grabs (10,000 by default) spread over every machine, SOAK_JOBS processes at a
# time, each checking the store against the collection rules after every grab and sampling its memory.
# Prints the grabs, stalls, violations and the memory growth in MB per 1,000 grabs; fails on any stall or
# violation, or when fewer grabs than asked were played.
set -u
BUILD=${BUILD:-build}
BIN="$BUILD/grabbaroo"
GRABS=${SOAK_GRABS:-10000}
JOBS=${SOAK_JOBS:-4}
MACHINES=11
[ -x "$BIN" ] || { echo "bot soak: $BIN is not built"; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/grabbaroo-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
per=$(( (GRABS + MACHINES - 1) / MACHINES ))

# Every room open (so a long run never fills the collection), plenty of gold, machine m first in the lobby.
run_machine() {
    local m=$1 args=()
    for r in $(seq 2 21); do args+=(--store-set "Room${r}State:int=1"); done
    SDL_AUDIODRIVER=dummy timeout 7200 "$BIN" --headless --data-dir "$work/m$m" --seed "$m" \
        --store-set Tuto:int=18 --store-set Gold:int=10000000 \
        --store-set "Machine${m}Unlock:int=1" --store-set "Machine${m}State:int=3" "${args[@]}" \
        --bot "$per" --check-store --log "$work/m$m.log" >"$work/m$m.out" 2>"$work/m$m.err"
    echo $? >"$work/m$m.rc"
}

echo "bot soak: $GRABS grabs, $per on each of $MACHINES machines, $JOBS at a time"
start=$(date +%s)
for m in $(seq 1 $MACHINES); do
    while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do sleep 1; done
    run_machine "$m" &
done
wait

total=0; stalls=0; violations=0; worst_mb=0; status=0
for m in $(seq 1 $MACHINES); do
    out="$work/m$m.out"
    grabs=$(sed -n 's/^bot: grabs=\([0-9]*\).*/\1/p' "$out" | tail -1)
    line=$(grep '^bot: stalls=' "$out" | tail -1)
    s=$(sed -n 's/.*stalls=\([0-9]*\).*/\1/p' <<<"$line"); v=$(sed -n 's/.*violations=\([0-9]*\).*/\1/p' <<<"$line")
    mb=$(sed -n 's/.*mb-per-1000-grabs=\([-0-9.]*\).*/\1/p' <<<"$line")
    rate=$(grep '^bot: machine=' "$out" | tail -1 | sed 's/^bot: //')
    grabs=${grabs:-0}; s=${s:-1}; v=${v:-0}; mb=${mb:-0}
    # A process that died or never reported counts as a stall.
    [ "$(cat "$work/m$m.rc" 2>/dev/null)" = "0" ] || s=1
    printf '  machine %2d: grabs %5d  stalls %d  violations %d  MB/1000 grabs %6s  %s\n' "$m" "$grabs" "$s" "$v" "$mb" "$rate"
    grep -h 'breaks a rule\|bot: stopped' "$work/m$m.log" 2>/dev/null | head -5 | sed 's/^/      /'
    total=$((total + grabs)); stalls=$((stalls + s)); violations=$((violations + v))
    worst_mb=$(awk -v a="$worst_mb" -v b="$mb" 'BEGIN { print (b > a ? b : a) }')
done
echo "bot soak: grabs=$total stalls=$stalls violations=$violations worst-mb-per-1000-grabs=$worst_mb" \
     "($(( $(date +%s) - start )) s)"
[ "$stalls" -eq 0 ] && [ "$violations" -eq 0 ] && [ "$total" -ge "$GRABS" ] || status=1
exit $status
