#!/usr/bin/env bash
# Usage: listener-session.sh LOG FILE... -- COMMAND [ARGS...]
# Runs COMMAND as the test user shuntline-listener, which scripts/setup.sh makes, in a folder of
# that user's own holding a copy of each FILE under its own name, in a clean environment, one
# session at a time. The file orca.log that the session leaves in its folder is copied to LOG
# (none if LOG is empty). COMMAND's exit status is the result; 77, with one line saying why,
# means skipped: the user, its lock, or the rights to become that user are missing.
#
# The caller is often root, and whatever runs as the listener may be hostile. So every step inside
# the session's folder, its making, the copies in, the log out and its removal, runs as the
# listener with the listener's rights; the caller opens no path in it. COMMAND runs in a session
# of its own with no terminal, reads /dev/null, and holds no descriptor of the caller's: its
# output reaches the caller through a filter that drops control bytes, bounded in size. As root,
# it runs in a PID namespace of its own, whose first process is root's: when COMMAND ends, or the
# caller ends the session, every process it started ends with it, however it hid. The log comes
# back only from a regular file, at most $log_limit bytes of it, within $log_seconds seconds.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/started.sh"
source "$here/scripts/listener.sh"
source "$here/scripts/packages.sh"
log_limit=$((16 * 1024 * 1024))
log_seconds=10
output_limit=$((16 * 1024 * 1024))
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
if [ "$(id -u)" -ne 0 ] && ! (standard_descriptors_only setsid --wait sudo -n -u "$listener_user" true </dev/null >/dev/null 2>&1); then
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
at_exit 'as_listener timeout 60 rm -rf -- "$folder"'
if [ -n "$log" ]; then
    # Opened without following a link or waiting on a FIFO, read only if it is a regular file.
    at_exit 'as_listener timeout "$log_seconds" python3 -c "
import os, stat, sys
try:
    fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK | os.O_NOCTTY)
except OSError:
    sys.exit(0)
if stat.S_ISREG(os.fstat(fd).st_mode):
    left = int(sys.argv[2])
    while left > 0:
        chunk = os.read(fd, min(left, 1 << 16))
        if not chunk:
            break
        sys.stdout.buffer.write(chunk)
        left -= len(chunk)
" "$folder/orca.log" "$log_limit" | head -c "$log_limit" >"$log" || true'
fi
as_listener mkdir -- "$folder/home"
for file in "${files[@]}"; do
    copy="$folder/$(basename "$file")"
    as_listener sh -c 'cat >"$1" && chmod "$2" "$1"' sh "$copy" "$(stat -c %a "$file")" <"$file"
done

# The session's output, stripped of the bytes that could drive a terminal, and bounded.
exec {session_out}> >(exec stdbuf -oL tr -d '\000-\010\013-\037\177' | head -c "$output_limit")
out_filter=$!
exec {session_err}> >(exec stdbuf -oL tr -d '\000-\010\013-\037\177' | head -c "$output_limit" >&2)
err_filter=$!
at_exit 'exec {session_out}>&- {session_err}>&-; wait "$out_filter" "$err_filter" || true'

environment=(HOME="$folder/home" LANG=C.UTF-8 TMPDIR="$folder"
    ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"})
if [ "$(id -u)" -eq 0 ]; then
    # The namespace's first process is root's bash, which the listener cannot signal; when it
    # ends, as COMMAND ends or as the caller kills it, the kernel ends every process left inside.
    session=(unshare --pid --fork --kill-child --mount-proc bash -c '"$@" & wait "$!"' session
        setsid --wait setpriv --reuid="$listener_user" --regid="$listener_user" --init-groups)
else
    session=(setsid --wait sudo -n -u "$listener_user" setsid --wait)
fi
start_bg standard_descriptors_only "${session[@]}" env -i PATH=/usr/bin:/bin "${environment[@]}" \
    env -C "$folder" "$@" </dev/null >&"$session_out" 2>&"$session_err"
# Nothing inside has a clean-up that outlives the namespace, so it is ended at once.
end_at_once "$last_pid"
status=0
wait "$last_pid" || status=$?
forget_pid "$last_pid"
exit "$status"
