#!/usr/bin/env bash
# scripts/deps against a stand-in package manager whose lock is held: it waits while the lock is
# held, gives up at its time-out, and fails at once on other errors.
set -uo pipefail
deps=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# Every package reads as missing.
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
# apt-get: fails as locked while the counter file says so, then runs; "broken" fails otherwise.
cat >"$work/bin/apt-get" <<'APT'
#!/bin/sh
n=$(cat "$APT_LOCKED_CALLS" 2>/dev/null || echo 0)
if [ "$n" -gt 0 ]; then
  echo $((n - 1)) >"$APT_LOCKED_CALLS"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1 (apt-get)" >&2
  exit 100
fi
[ -n "${APT_BROKEN:-}" ] && { echo "E: Unable to locate package nothing" >&2; exit 100; }
echo "$*" >>"$APT_RAN"
exit 0
APT
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH" APT_LOCKED_CALLS="$work/locked" APT_RAN="$work/ran" BORVEK_APT_LOCK_POLL=0.1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Held for three tries, then free: waits, says so, installs.
echo 3 >"$work/locked"
out=$(BORVEK_APT_LOCK_WAIT=30 "$deps" 2>&1); status=$?
[ $status -eq 0 ] || fail "released lock: exit $status: $out"
grep -q "holds the package manager's lock; waiting up to 30s" <<<"$out" || fail "released lock: no waiting line: $out"
[ "$(grep -c "" "$work/ran")" -eq 2 ] || fail "released lock: update and install did not both run"

# Held for good: gives up after the time-out with a line that says why.
echo 1000000 >"$work/locked"; rm -f "$work/ran"
start=$SECONDS
out=$(BORVEK_APT_LOCK_WAIT=1 "$deps" 2>&1); status=$?
[ $status -ne 0 ] || fail "held lock: succeeded"
grep -q "gave up after waiting 1s" <<<"$out" || fail "held lock: no giving-up line: $out"
[ $((SECONDS - start)) -lt 10 ] || fail "held lock: waited past its time-out"

# Any other failure: at once, with apt's own message, no waiting.
echo 0 >"$work/locked"
out=$(APT_BROKEN=1 BORVEK_APT_LOCK_WAIT=30 "$deps" 2>&1); status=$?
[ $status -eq 100 ] || fail "other error: exit $status"
grep -q "Unable to locate package" <<<"$out" || fail "other error: apt's message lost: $out"
grep -q "waiting" <<<"$out" && fail "other error: waited for a lock"

[ $failures -eq 0 ] && echo "deps lock wait: all cases pass"
exit $(( failures > 0 ))
