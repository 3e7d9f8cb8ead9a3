#!/usr/bin/env bash
# Usage: orca-check.sh PROGRAM [LOG]
# Uses PROGRAM with the keyboard as a blind user does, with the real Orca listening, and checks
# what Orca says (tests/ui/orca_session.py). Orca runs headless on a virtual X server of its own,
# under a small window manager, in a session bus of its own, speaking through speech-dispatcher's
# dummy output. Orca's debug log is kept in LOG, if given.
#
# Orca will not start while another Orca runs as the same user anywhere on the machine, and
# replacing one would end someone's screen reader. So the session runs as a user of its own,
# made here once, one session at a time; the program and the scripts it needs are copied to a
# folder that user owns.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/packages.sh"
program="$(realpath "$1")"
log="${2:-}"
user=shuntline-listener

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || fail "the screen reader's own user needs root or sudo"
    as_root=(sudo)
fi
if ! id -u "$user" >/dev/null 2>&1; then
    "${as_root[@]}" useradd --system --user-group --no-create-home --home-dir /nonexistent \
        --shell /usr/sbin/nologin --comment "ShuntLine's screen reader tests" "$user" \
        || fail "could not make the user $user"
fi

# One session of this user at a time, and none beside an Orca of this user that a session left.
lock=/tmp/shuntline-listener.lock
[ -e "$lock" ] || "${as_root[@]}" install -m 644 -o "$user" -g "$user" /dev/null "$lock"
exec 9<"$lock"
flock 9
for _ in $(seq 600); do
    pgrep -u "$user" -x orca >/dev/null || break
    sleep 0.1
done
pgrep -u "$user" -x orca >/dev/null && fail "an Orca of $user still runs; it is not ours to end"

tmp="$(mktemp -d)"
keep_log() {
    [ -z "$log" ] || "${as_root[@]}" cat "$tmp/orca.log" >"$log" 2>/dev/null || true
    "${as_root[@]}" rm -rf "$tmp"
}
trap keep_log EXIT
cp "$program" "$tmp/program"
cp "$here/scripts/with-xvfb.sh" "$here/tests/ui/orca_session.py" "$tmp/"
mkdir "$tmp/home"
"${as_root[@]}" chown -R "$user:$user" "$tmp"

if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid="$user" --regid="$user" --init-groups)
else
    as_user=(sudo -u "$user" -g "$user")
fi
# A clean environment: the session's home, folders and buses are its own.
"${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$tmp/home" LANG=C.UTF-8 TMPDIR="$tmp" \
    ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
    bash "$tmp/with-xvfb.sh" dbus-run-session -- /usr/bin/python3 "$tmp/orca_session.py" "$tmp/program" "$tmp/orca.log"
