#!/usr/bin/env bash
# Builds the net_message fuzz target with clang's libFuzzer and runs it for a short, bounded
# time. Usage: run.sh BUILD_DIR [SECONDS]. Exits 77 (skipped) when clang or libFuzzer is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="${1:-$root/build/fuzz}/net_message"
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
  echo "libFuzzer runtime not available: fuzzing skipped"
  exit 77
fi
glm_flags="$(pkg-config --cflags glm 2>/dev/null || true)"
"$compiler" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" $glm_flags \
  "$here/fuzz_net_message.cpp" "$root/engine/net/messages.cpp" "$root/engine/net/network_reader.cpp" \
  "$root/engine/net/network_writer.cpp" -o "$out/fuzz_net_message"
cp -n "$here"/seeds/* "$out/corpus/" 2>/dev/null || true
"$out/fuzz_net_message" -max_total_time="$seconds" -max_len=4096 -timeout=5 -rss_limit_mb=1024 \
  -print_final_stats=1 "$out/corpus"
