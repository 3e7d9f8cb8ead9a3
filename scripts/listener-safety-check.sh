#!/usr/bin/env bash
# Usage: listener-safety-check.sh
# Plays a hostile test user against scripts/listener-session.sh, whose caller is often root. The
# session replaces the log it leaves with a link to a file that only the caller may read, links
# that file into its home, and tries to put links at the lock's place. Checks that the caller's
# copy of the log holds nothing of the file, that the file is as it was, and that the lock is
# still root's own file with no link beside it. Exits with 77, skipped, where the session is.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/started.sh"
source "$here/scripts/listener.sh"
tmp="$(mktemp -d)"
at_exit 'rm -rf "$tmp"'
source "$here/scripts/expect.sh"

secret="$tmp/secret"
token="secret-$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')"
echo "$token" >"$secret"
chmod 600 "$secret"
before="$(stat -c '%a %u %s %Y' "$secret")"

status=0
run_fg bash "$here/scripts/listener-session.sh" "$tmp/copied.log" -- sh -c '
    ln -sfn "$1" orca.log && ln -s "$1" home/link || exit 10
    # The lock folder is root'"'"'s alone: neither the lock nor a link beside it can be made.
    ln -sf "$1" "$2" 2>/dev/null && exit 11
    ln -s "$1" "$2.planted" 2>/dev/null && exit 12
    exit 0' sh "$secret" "$listener_lock" || status=$?
[ "$status" -ne 77 ] || exit 77
expect "the hostile session ran, and could not link at the lock's place (status $status)" test "$status" -eq 0
expect "the copied log holds nothing of the caller's file" test -f "$tmp/copied.log" -a ! -s "$tmp/copied.log"
expect "the caller's file is as it was" test "$(stat -c '%a %u %s %Y' "$secret")" = "$before" -a "$(cat "$secret")" = "$token"
expect "the lock is still root's own file" test -f "$listener_lock" -a ! -L "$listener_lock" -a "$(stat -c %u "$listener_lock")" -eq 0
expect "no link stands beside the lock" test ! -e "$listener_lock.planted" -a ! -L "$listener_lock.planted"
[ "$failures" -eq 0 ] || exit 1
echo "the listener's links reached nothing of the caller's: the log copied with the listener's rights, the lock root's own"
