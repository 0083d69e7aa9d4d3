#!/usr/bin/env bash
# The whole-save text and position readers under libFuzzer for a short, bounded time.
# Usage: run.sh BUILD_DIR [SECONDS]. Exits 77 (skipped) when clang or libFuzzer is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
exec "$root/fuzz/run_target.sh" save_text "${1:-$root/build/fuzz}" "${2:-${FUZZ_SECONDS:-10}}" 100000 \
  fuzz/save_text/fuzz_save_text.cpp game/shared/player_save_data.cpp game/shared/player_data.cpp engine/runtime/utf8.cpp
