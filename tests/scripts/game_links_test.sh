#!/usr/bin/env bash
# scripts/check-game-links on two small libraries low -> high: a use of a function only the
# higher one defines fails naming both folders and the function; uses downwards pass.
set -uo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

setup() {  # setup NAME LOW_SOURCE: libraries low and high under NAME/build/game
  mkdir -p "$work/$1/game" "$work/$1/build/game"
  printf 'set(BORVEK_GAME_ORDER low high)\n' >"$work/$1/game/CMakeLists.txt"
  printf '%s\n' "$2" >"$work/$1/low.cpp"
  printf 'int Base();\nint Top() { return Base() + 1; }\n' >"$work/$1/high.cpp"
  for lib in low high; do
    c++ -c "$work/$1/$lib.cpp" -o "$work/$1/$lib.o" &&
      ar rcs "$work/$1/build/game/libborvek_game_$lib.a" "$work/$1/$lib.o" || return 1
  done
}

setup clean 'int Base() { return 1; }' || fail "the small libraries do not build"
out=$("$check" "$work/clean/build" "$work/clean" 2>&1) || fail "uses downwards only fail: $out"

setup up $'int Top();\nint Base() { return 1; }\nint Low() { return Top(); }' || fail "the small libraries do not build"
out=$("$check" "$work/up/build" "$work/up" 2>&1) && fail "a use of a higher folder passes"
grep -q 'game/low (low.o) uses Top(), which only game/high defines: a back edge low -> high' <<<"$out" ||
  fail "the failure does not name the folders, the object and the function: $out"

out=$("$check" "$work/none" "$work/clean" 2>&1)
[ $? = 2 ] || fail "no libraries to read is not an error of its own: $out"

[ "$failures" = 0 ] && echo "check-game-links: all cases pass"
exit "$failures"
