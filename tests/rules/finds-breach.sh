#!/bin/sh
# A rule's check run over its breach tree (breaches/RULE): it must fail and name exactly the lines the tree's
# `expected` file lists, no more (what the rule allows stays allowed) and no fewer.
#   finds-breach.sh RULE TREE
set -u
rule=$1
tree=$2
out=$(sh "$(dirname "$0")/rules.sh" "$rule" "$tree")
rc=$?
if [ "$rc" -ne 1 ]; then
    echo "$rule did not fail on its breach tree (exit $rc):"
    echo "$out"
    exit 1
fi
got=$(echo "$out" | sed 1d | cut -d: -f1,2 | LC_ALL=C sort -u)
want=$(grep -v '^#' "$tree/expected" | LC_ALL=C sort -u)
if [ "$got" != "$want" ]; then
    printf 'expected %s to name:\n%s\nit said:\n%s\n' "$rule" "$want" "$out"
    exit 1
fi
echo "$rule names each breach of its tree"
