#!/usr/bin/env bash
# The inventory text parsers under libFuzzer for a short, bounded time.
# Usage: run.sh BUILD_DIR [SECONDS]. Exits 77 (skipped) when clang or libFuzzer is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
exec "$root/fuzz/run_target.sh" inventory_text "${1:-$root/build/fuzz}" "${2:-${FUZZ_SECONDS:-10}}" 70000 \
  fuzz/inventory_text/fuzz_inventory_text.cpp game/items/inventory_text.cpp game/shared/player_data.cpp \
  engine/runtime/utf8.cpp
