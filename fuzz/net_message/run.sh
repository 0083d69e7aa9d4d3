#!/usr/bin/env bash
# The network message decoder under libFuzzer for a short, bounded time.
# Usage: run.sh BUILD_DIR [SECONDS]. Exits 77 (skipped) when clang or libFuzzer is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
exec "$root/fuzz/run_target.sh" net_message "${1:-$root/build/fuzz}" "${2:-${FUZZ_SECONDS:-10}}" 4096 \
  fuzz/net_message/fuzz_net_message.cpp engine/net/messages.cpp engine/net/network_reader.cpp \
  engine/net/network_writer.cpp
