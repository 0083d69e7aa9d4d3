#!/usr/bin/env bash
# Builds one libFuzzer target with clang and runs it for a short, bounded time.
# Usage: run_target.sh NAME BUILD_DIR SECONDS MAX_LEN SOURCE… (sources relative to the repository).
# The corpus starts from fuzz/NAME/seeds. Exits 77 (skipped) when clang or libFuzzer is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
name=$1 out="$2/$1" seconds=$3 max_len=$4
shift 4
compiler="$(command -v clang++-14 || command -v clang++ || true)"
if [[ -z "$compiler" ]]; then
  echo "clang++ not found: fuzzing skipped"
  exit 77
fi
mkdir -p "$out/corpus"
probe="$out/probe.cpp"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe"
if ! "$compiler" -fsanitize=fuzzer "$probe" -o "$out/probe" 2>/dev/null; then
  echo "libFuzzer runtime not available: fuzzing skipped"
  exit 77
fi
sources=()
for source in "$@"; do sources+=("$root/$source"); done
glm_flags="$(pkg-config --cflags glm 2>/dev/null || true)"
# shellcheck disable=SC2086  # the pkg-config flags are meant to split
"$compiler" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" $glm_flags "${sources[@]}" -o "$out/fuzz_$name"
cp -n "$root/fuzz/$name"/seeds/* "$out/corpus/" 2>/dev/null || true
"$out/fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=5 -rss_limit_mb=1024 \
  -print_final_stats=1 "$out/corpus"
