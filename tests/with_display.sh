#!/usr/bin/env bash
# Runs a window test program under the display there is, or under a fresh Xvfb when there is
# none. Without either the program still runs: its cases skip, and CTest shows them skipped.
set -euo pipefail
for argument in "$@"; do
  [ "$argument" = "--gtest_list_tests" ] && exec "$@"  # listing needs no display
done
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
fi
exec "$@"
