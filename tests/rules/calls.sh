#!/bin/sh
# An object's calls out of itself: the undefined symbols of OBJECT (demangled) must name nothing that matches the
# extended regular expression PATTERN.
#   calls.sh OBJECT PATTERN
set -u
nm=${NM:-nm}
symbols=$("$nm" -C -u "$1") || exit 2
found=$(echo "$symbols" | grep -E "$2")
if [ -n "$found" ]; then
    echo "$1 calls what it must not:"
    echo "$found"
    exit 1
fi
echo "$1 calls nothing of $2"
