#!/usr/bin/env bash
# The set-up's package installs while another program holds the package
# manager's lock, as a freshly booted desktop's automatic updates do: with a
# stand-in apt-get that answers "Could not get lock" a given number of times.
# Usage: tests/apt-lock-test.sh PROJECT_SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# apt-get: notes each call; the first $LOCKED calls fail for the lock, any
# call fails otherwise when $BROKEN is set.
cat > "$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$*" >> "$CALLS"
n=$(wc -l < "$CALLS")
if [ "$n" -le "${LOCKED:-0}" ]; then
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (unattended-upgr)" >&2
    exit 100
fi
[ -z "${BROKEN:-}" ] || { echo "E: Unable to locate package $*" >&2; exit 100; }
exit 0
STUB
# sudo, for a run that is not root: runs the command as it is.
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
# dpkg-query: nothing is installed.
printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH" PHASORIX_APT_LOCK_POLL=1

failures=0
check() {   # NAME EXPECTED_RC EXPECTED_CALLS (- for any) GREP_STDERR COMMAND...
    local name=$1 want_rc=$2 want_calls=$3 pattern=$4 rc=0
    shift 4
    export CALLS=$work/calls
    : > "$CALLS"
    "$@" 2> "$work/stderr" > /dev/null || rc=$?
    local calls
    calls=$(wc -l < "$CALLS")
    if [ "$rc" -ne "$want_rc" ] || { [ "$want_calls" != - ] && [ "$calls" -ne "$want_calls" ]; } || ! grep -q "$pattern" "$work/stderr"; then
        echo "FAIL $name: rc $rc (wanted $want_rc), $calls calls (wanted $want_calls), stderr:"
        sed 's/^/    /' "$work/stderr"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

LOCKED=2 PHASORIX_APT_LOCK_WAIT=30 \
    check "held twice, then free: waits and goes on" 0 3 "Waiting for the package manager" \
    "$source_dir/.ci/apt-get" update -qq
[ "$(grep -c 'Waiting for the package manager' "$work/stderr")" -eq 1 ] || { echo "FAIL: said it waits more than once"; failures=$((failures + 1)); }
LOCKED=1000 PHASORIX_APT_LOCK_WAIT=2 \
    check "held throughout: stops with a clear message" 1 - "still busy after" \
    "$source_dir/.ci/apt-get" update -qq
BROKEN=1 \
    check "another failure: no waiting" 1 1 "Unable to locate package" \
    "$source_dir/.ci/apt-get" install -y no-such-package
LOCKED=1 PHASORIX_APT_LOCK_WAIT=30 \
    check "the set-up's install: update and install both wait" 0 3 "Waiting for the package manager" \
    "$source_dir/.ci/install" some-package
[ "$(sed -n 3p "$work/calls")" = "install -y -qq --no-install-recommends some-package" ] ||
    { echo "FAIL: the install was not asked for: $(cat "$work/calls")"; failures=$((failures + 1)); }
exit "$failures"
