#!/usr/bin/env bash
# scripts/check-game-includes on small trees: an include up the order fails naming the file,
# the line and the edge; a listed one passes; a folder outside the order fails.
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

tree() {  # tree NAME: game/ with the order low -> high and one include of each folder
  rm -rf "$work/$1"
  mkdir -p "$work/$1/game/low" "$work/$1/game/high"
  printf 'set(BORVEK_GAME_ORDER low high)\n' >"$work/$1/game/CMakeLists.txt"
  printf '#pragma once\n' >"$work/$1/game/low/base.h"
  printf '#pragma once\n#include "game/low/base.h"\n' >"$work/$1/game/high/top.h"
  printf '#include "game/high/top.h"\n' >"$work/$1/game/high/top.cpp"
}

tree clean
out=$("$check" "$work/clean" 2>&1) || fail "a tree with no back edge fails: $out"

tree up
printf '#include "game/low/base.h"\n\n#include "game/high/top.h"\n' >"$work/up/game/low/base.cpp"
out=$("$check" "$work/up" 2>&1) && fail "an include of a higher folder passes"
grep -q 'game/low/base.cpp:3: includes game/high/top.h: a back edge low -> high' <<<"$out" ||
  fail "the failure does not name the file, line and edge: $out"

# In a header too (the link order cannot see it).
tree header
printf '#pragma once\n#include "game/high/top.h"\n' >"$work/header/game/low/base.h"
out=$("$check" "$work/header" 2>&1) && fail "a header's include of a higher folder passes"
grep -q 'game/low/base.h:2: includes game/high/top.h' <<<"$out" || fail "header edge not named: $out"

# Listed edges wait; one that is gone is pointed out, without failing.
printf '# waiting\ngame/low/base.h game/high/top.h\ngame/low/gone.cpp game/high/top.h\n' >"$work/header/game/back-edges.txt"
out=$("$check" "$work/header" 2>&1) || fail "a listed back edge fails: $out"
grep -q 'game/low/gone.cpp game/high/top.h is no longer a back edge' <<<"$out" || fail "a stale entry is not reported: $out"

tree stranger
mkdir -p "$work/stranger/game/extra"
printf '#include "game/low/base.h"\n' >"$work/stranger/game/extra/x.cpp"
out=$("$check" "$work/stranger" 2>&1) && fail "a folder outside the order passes"
grep -q 'game/extra has no place in the order' <<<"$out" || fail "the unknown folder is not named: $out"

tree noorder
: >"$work/noorder/game/CMakeLists.txt"
"$check" "$work/noorder" >/dev/null 2>&1 && fail "a tree without an order passes"

[ "$failures" -eq 0 ] && echo "all cases passed"
exit "$failures"
