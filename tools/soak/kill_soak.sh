#!/usr/bin/env bash
# Hundreds of SIGKILLs at random moments while the bot plays and while toys are moved about in the rooms, each
# followed by a restart on the same data; after every kill the store must open cleanly and keep the collection
# rules. KILLS=N sets the number (300), SEED=N replays a run.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD:-build}
KILLS=${KILLS:-300}
SEED=${SEED:-$((RANDOM + 1))}
echo "kill soak: $KILLS kills, seed $SEED"
GRABBAROO_CRASH_KILLS=$KILLS GRABBAROO_CRASH_SEED=$SEED "$BUILD/test_e2e" --gtest_filter='CrashSafety.*' --gtest_brief=1
