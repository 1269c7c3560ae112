#!/usr/bin/env bash
# Runs every fuzz target in $FUZZ_BUILD/fuzz for $FUZZ_SECONDS from its seeds in tests/fuzz/corpus/<name>.
# New inputs worth keeping go to $FUZZ_BUILD/corpus/<name>, a crashing input to $FUZZ_BUILD/crashes/; the
# output of each run is in $FUZZ_BUILD/logs/<name>.log. Exits non-zero when any target found a fault.
set -uo pipefail
cd "$(dirname "$0")/../.."
FUZZ_BUILD=${FUZZ_BUILD:-build-fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-180}
mkdir -p "$FUZZ_BUILD/corpus" "$FUZZ_BUILD/crashes" "$FUZZ_BUILD/logs"
export GRABBAROO_ASSETS=${GRABBAROO_ASSETS:-$PWD/$FUZZ_BUILD/assets}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

failed=0
shopt -s nullglob
targets=("$FUZZ_BUILD"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets in $FUZZ_BUILD/fuzz" >&2
  exit 1
fi
for bin in "${targets[@]}"; do
  name=${bin##*/fuzz_}
  corpus="$FUZZ_BUILD/corpus/$name"
  mkdir -p "$corpus"
  log="$FUZZ_BUILD/logs/$name.log"
  # -close_fd_mask=3: the game's own log lines stay out of the way; libFuzzer and the sanitizers still report.
  "$bin" "$corpus" "tests/fuzz/corpus/$name" -max_total_time="$FUZZ_SECONDS" -timeout=30 -rss_limit_mb=3072 \
    -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$FUZZ_BUILD/crashes/$name-" >"$log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  if [ $rc -eq 0 ]; then
    echo "fuzz: $name: ${runs:-?} inputs in ${FUZZ_SECONDS}s, no fault"
  else
    echo "fuzz: $name: FAULT (exit $rc), see $log and $FUZZ_BUILD/crashes/" >&2
    grep -m3 -E 'ERROR|runtime error|SUMMARY' "$log" >&2
    failed=1
  fi
done
exit $failed
