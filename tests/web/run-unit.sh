#!/usr/bin/env bash
# Runs the unit suites built for node (cmake/WebTests.cmake) from the folder given; fails when any test fails.
# Left out, each for a reason of the platform, not of the code under test:
skip=(
  # A child process is killed mid-commit: node's build has no fork.
  'StoreSafety.AKillAtACommitLandsOnThatCommitBeforeOrAfterIt'
  'StoreTest.AProcessKilledInsideABatchLeavesTheOldValues'
  # It asserts the desktop's WAL; the browser build keeps a rollback journal on purpose.
  'StoreTest.EachSetIsVisibleToAnotherConnectionAtOnce'
  # One of its cases is a named pipe, which node's file system cannot make.
  'StoreSafety.ACopyThatIsNotAWellFormedStoreOfOursIsRefusedAndNothingChanges'
  # The browser build's fallback faces live in the assets' fonts/fallback/, which these tests' folders lack.
  'TextLayout.CharactersTheFaceLacksComeFromTheirScriptsFallback'
  'FontCache.AFontThatCannotBeOpenedIsReportedOnceAndTheFallbackDrawsInstead'
)
set -uo pipefail
dir=$1
filter="-$(IFS=:; echo "${skip[*]}")"
failed=0
for suite in "$dir"/web_test_*.js; do
  out=$(node --no-experimental-fetch "$suite" --gtest_filter="$filter" 2>&1)
  rc=$?
  echo "$(basename "$suite" .js): $(echo "$out" | grep -E '^\[  PASSED  \]|^\[  FAILED  \] [0-9]+ test' | tr '\n' ' ')"
  if [ $rc -ne 0 ]; then
    failed=1
    echo "$out" | grep -E 'Failure|FAILED' | head -20
  fi
done
echo "web-unit: ${#skip[@]} tests left out (see tests/web/run-unit.sh)"
exit $failed
