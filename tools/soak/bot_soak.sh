#!/usr/bin/env bash
# The bot soak: SOAK_GRABS bot grabs (100,000 by default) spread evenly over the eleven machines, each
# machine's share cut into equal runs of at most SOAK_RUN grabs (3,000), each run a process of its own on a
# fresh store with a seed of its own, SOAK_JOBS processes at a time (6, or the cores when fewer). Every run
# checks the store against the collection rules after every grab and samples its memory. Fails on any stall,
# dead machine (Bot::kDeadDrops paid drops in a row that touch no toy in the machine), violation, memory
# still growing over the second half of a run by more than SOAK_MAX_MB (1.0 MB per 1,000 grabs), or fewer
# grabs than asked; each failing run is printed with the command that replays it.
#   SOAK_GRABS=2000 make soak      a quick look (a few minutes on two cores)
set -u
BUILD=${BUILD:-build}
BIN="$BUILD/grabbaroo"
GRABS=${SOAK_GRABS:-100000}
RUN=${SOAK_RUN:-3000}
JOBS=${SOAK_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}
MAX_MB=${SOAK_MAX_MB:-1.0}
MACHINES=11
NOW=1800000000
[ -x "$BIN" ] || { echo "bot soak: $BIN is not built"; exit 2; }
# Long runs yield to interactive work; cores 12 and up stay free where the machine has them.
PREFIX=(nice -n 10)
if command -v taskset >/dev/null && [ "$(nproc)" -gt 12 ]; then PREFIX+=(taskset -c "${SOAK_CPUS:-0-11}"); fi

work=$(mktemp -d "${TMPDIR:-/tmp}/grabbaroo-soak-XXXXXX")
trap 'rm -rf "$work"' EXIT
per=$(( (GRABS + MACHINES - 1) / MACHINES ))
runs_per=$(( (per + RUN - 1) / RUN ))

# Every room open (so a long run never fills the collection), plenty of gold, crane 1 at level 1, machine m
# open and first in the lobby. Printed as it is run, so a failing run can be replayed by hand.
run_args() {
    local m=$1 seed=$2 grabs=$3
    printf '%s ' --headless --now "$NOW" --seed "$seed" --store-set Tuto:int=18 --store-set Gold:int=10000000 \
        --store-set CraneType:int=1 --store-set Crane1Lv:int=1 \
        --store-set "Machine${m}Unlock:int=1" --store-set "Machine${m}State:int=3"
    for r in $(seq 2 21); do printf '%s ' --store-set "Room${r}State:int=1"; done
    printf '%s ' --bot "$grabs" --check-store
}

one_run() {
    local id=$1 m=$2 seed=$3 grabs=$4
    # shellcheck disable=SC2046
    SDL_AUDIODRIVER=dummy timeout 7200 "${PREFIX[@]}" "$BIN" --data-dir "$work/$id" $(run_args "$m" "$seed" "$grabs") \
        --log "$work/$id.log" >"$work/$id.out" 2>"$work/$id.err"
    echo $? >"$work/$id.rc"
    # The full log runs to millions of lines; keep what the bot said and how the game ended.
    {
        grep -a 'bot: ' "$work/$id.log" | head -20
        echo "      ... the last lines of the log:"
        tail -12 "$work/$id.log"
    } >"$work/$id.tail" 2>/dev/null
    rm -rf "$work/$id.log" "$work/$id"
}

echo "bot soak: $GRABS grabs, $per on each of $MACHINES machines in runs of at most $RUN, $JOBS at a time"
start=$(date +%s)
ids=()
for m in $(seq 1 $MACHINES); do
    for k in $(seq 1 "$runs_per"); do
        # The machine's share in equal runs (the first ones take the remainder).
        grabs=$(( per / runs_per + (k <= per % runs_per ? 1 : 0) ))
        id="m${m}r${k}"; ids+=("$id")
        echo "$m $(( m * 100 + k )) $grabs" >"$work/$id.spec"
        while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do sleep 1; done
        one_run "$id" "$m" $(( m * 100 + k )) "$grabs" &
    done
done
wait

total=0; stalls=0; dead=0; violations=0; failed=0; worst_mb=0; worst_untouched=0; worst_misses=0
for id in "${ids[@]}"; do
    read -r m seed want <"$work/$id.spec"
    out="$work/$id.out"
    grabs=$(sed -n 's/^bot: grabs=\([0-9]*\).*/\1/p' "$out" | tail -1)
    detail=$(grep '^bot: machine=' "$out" | tail -1)
    line=$(grep '^bot: stalls=' "$out" | tail -1)
    field() { sed -n "s/.*[ :]$1=\([-0-9.]*\).*/\1/p" <<<"$2"; }
    s=$(field stalls "$line"); v=$(field violations "$line"); d=$(field dead "$line")
    u=$(field longest-untouched-run "$line"); mb=$(field mb-per-1000-grabs "$line")
    rate=$(field rate "$detail"); misses=$(field longest-miss-run "$detail")
    grabs=${grabs:-0}; s=${s:-1}; v=${v:-0}; d=${d:-0}; u=${u:-0}; mb=${mb:-0}; rate=${rate:-0}; misses=${misses:-0}
    # A process that died or never reported counts as a stall.
    [ "$(cat "$work/$id.rc" 2>/dev/null)" = "0" ] || s=1
    grown=$(awk -v a="$mb" -v b="$MAX_MB" 'BEGIN { print (a > b ? 1 : 0) }')
    printf '  machine %2d seed %4d: grabs %5d  rate %s  longest misses %3d  untouched %3d  stalls %d  dead %d' \
        "$m" "$seed" "$grabs" "$rate" "$misses" "$u" "$s" "$d"
    printf '  violations %d  MB/1000 grabs %6s\n' "$v" "$mb"
    if [ "$s" -ne 0 ] || [ "$d" -ne 0 ] || [ "$v" -ne 0 ] || [ "$grabs" -lt "$want" ] || [ "$grown" -eq 1 ]; then
        failed=$((failed + 1))
        echo "      replay: $BIN --data-dir \$(mktemp -d) $(run_args "$m" "$seed" "$want")--log bot.log"
        sed 's/^/      /' "$work/$id.tail"
        [ -s "$work/$id.err" ] && tail -5 "$work/$id.err" | sed 's/^/      stderr: /'
    fi
    total=$((total + grabs)); stalls=$((stalls + s)); dead=$((dead + d)); violations=$((violations + v))
    worst_mb=$(awk -v a="$worst_mb" -v b="$mb" 'BEGIN { print (b > a ? b : a) }')
    [ "$u" -gt "$worst_untouched" ] && worst_untouched=$u
    [ "$misses" -gt "$worst_misses" ] && worst_misses=$misses
done
echo "bot soak: grabs=$total stalls=$stalls dead=$dead violations=$violations" \
     "worst-mb-per-1000-grabs=$worst_mb longest-untouched-run=$worst_untouched longest-miss-run=$worst_misses" \
     "failed-runs=$failed ($(( $(date +%s) - start )) s)"
[ "$failed" -eq 0 ] && [ "$total" -ge "$GRABS" ]
