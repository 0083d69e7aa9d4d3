#!/usr/bin/env bash
# Builds the inventory_text fuzz target with clang's libFuzzer and runs it for a short, bounded
# time. Usage: run.sh BUILD_DIR [SECONDS]. Exits 77 (skipped) when clang or libFuzzer is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-$root/build/fuzz}/inventory_text"
seconds="${2:-${FUZZ_SECONDS:-10}}"
compiler="$(command -v clang++-14 || command -v clang++ || true)"
if [[ -z "$compiler" ]]; then
  echo "clang++ not found: fuzzing skipped"
  exit 77
fi
mkdir -p "$out/corpus"
probe="$out/probe.cpp"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe"
if ! "$compiler" -fsanitize=fuzzer "$probe" -o "$out/probe" 2>/dev/null; then
  echo "libFuzzer runtime not found: fuzzing skipped"
  exit 77
fi
"$compiler" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" "$here/fuzz_inventory_text.cpp" "$root/game/items/inventory_text.cpp" \
  "$root/game/shared/player_data.cpp" -o "$out/fuzz_inventory_text"
cp -n "$here"/seeds/* "$out/corpus/" 2>/dev/null || true
"$out/fuzz_inventory_text" -max_total_time="$seconds" -max_len=70000 -timeout=5 -rss_limit_mb=1024 \
  -print_final_stats=1 "$out/corpus"
