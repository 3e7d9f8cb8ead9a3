#!/usr/bin/env bash
# Usage: listener-session.sh LOG FILE... -- COMMAND [ARGS...]
# Runs COMMAND as the test user shuntline-listener, which scripts/setup.sh makes, in a folder of
# that user's own holding a copy of each FILE under its own name, in a clean environment, one
# session at a time. The file orca.log that the session leaves in its folder is copied to LOG
# (none if LOG is empty). COMMAND's exit status is the result; 77, with one line saying why,
# means skipped: the user, its lock, or the rights to become that user are missing.
#
# The caller is often root, and everything in the session's folder is the session's to change,
# links included. So every step inside that folder, its making, the copies in, the log out and
# its removal, runs as the listener with the listener's rights; the caller opens no path in it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/started.sh"
source "$here/scripts/listener.sh"
source "$here/scripts/packages.sh"
log="$1"
shift
files=()
while [ "$1" != "--" ]; do
    files+=("$(realpath "$1")")
    shift
done
shift

skip() {
    echo "skipped: $*"
    exit 77
}
id -u "$listener_user" >/dev/null 2>&1 || skip "there is no user $listener_user (scripts/setup.sh, run as root, makes it)"
if [ "$(id -u)" -ne 0 ] && ! sudo -n -u "$listener_user" true 2>/dev/null; then
    skip "becoming $listener_user needs root, or sudo that asks no password"
fi
# The lock must be root's, in a folder that root alone can change.
if [ -L "$listener_lock" ] || [ ! -f "$listener_lock" ] || [ "$(stat -c %u "$listener_lock")" -ne 0 ] \
    || [ "$(stat -c %u "$listener_lock_dir")" -ne 0 ] || [ -n "$(find "$listener_lock_dir" -maxdepth 0 -perm /022)" ]; then
    skip "$listener_lock is not root's own lock in a folder only root can change (scripts/setup.sh, run as root, makes it)"
fi

# One session of this user at a time. Any user can read the lock and hold it, so the wait is
# bounded, and names who holds it when it gives up.
exec 9<"$listener_lock"
if ! flock -w 120 9; then
    holders="$(awk -v inode="$(stat -c %i "$listener_lock")" '$6 ~ ":" inode "$" { print $5 }' /proc/locks | sort -u)"
    for pid in $holders; do
        ps -o user=,pid=,args= -p "$pid" || true
    done >&2
    fail "another session has held $listener_lock for two minutes (above, where it can be seen)"
fi
# None beside an Orca of this user that an earlier session left: Orca will not start beside it,
# and it is not ours to end.
for _ in $(seq 600); do
    pgrep -u "$listener_user" -x orca >/dev/null || break
    sleep 0.1
done
pgrep -u "$listener_user" -x orca >/dev/null && fail "an Orca of $listener_user still runs; it is not ours to end"

folder="$(as_listener mktemp -d)"
at_exit 'as_listener rm -rf -- "$folder"'
[ -z "$log" ] || at_exit 'as_listener cat -- "$folder/orca.log" >"$log" 2>/dev/null || true'
as_listener mkdir -- "$folder/home"
for file in "${files[@]}"; do
    copy="$folder/$(basename "$file")"
    as_listener sh -c 'cat >"$1" && chmod "$2" "$1"' sh "$copy" "$(stat -c %a "$file")" <"$file"
done

run_fg as_listener HOME="$folder/home" LANG=C.UTF-8 TMPDIR="$folder" \
    ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
    env -C "$folder" "$@"
