#!/usr/bin/env bash
# Usage: listener-safety-check.sh
# Plays a hostile test user against scripts/listener-session.sh, whose caller is often root, run
# from a terminal of its own (a pseudo-terminal that this check holds, as root's shell would):
# - the session replaces the log it leaves with a link to a file that only the caller may read,
#   links that file into its home, and tries to put links at the lock's place;
# - it pushes a command line into its terminal (TIOCSTI on /dev/tty and on its standard
#   descriptors), at once and from a child that it leaves behind to push a second later;
# - it lists the descriptors it holds;
# - it leaves processes behind, one in a session of its own;
# - it leaves as its log a FIFO, a link to /dev/zero, and a sparse file of a gigabyte.
# Checks that no line reached the terminal's input, that the session held nothing but its three
# standard descriptors and read /dev/null, that no process of the listener is left, that each
# log came back bounded and in time, that the caller's file is as it was, and that the lock is
# still root's own file with no link beside it. Exits with 77, skipped, where the session is.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/started.sh"
source "$here/scripts/listener.sh"
tmp="$(mktemp -d)"
at_exit 'rm -rf "$tmp"'
source "$here/scripts/expect.sh"
# As listener-session.sh bounds it.
log_limit=$((16 * 1024 * 1024))

secret="$tmp/secret"
token="secret-$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')"
echo "$token" >"$secret"
chmod 600 "$secret"
before="$(stat -c '%a %u %s %Y' "$secret")"

# The pushes: each way a process may reach a terminal, and what it reached.
cat >"$tmp/push.py" <<'EOF'
import fcntl, os, sys, termios
line = b"echo pushed >" + sys.argv[1].encode() + b"\n"
for name, opened in (("/dev/tty", lambda: os.open("/dev/tty", os.O_RDWR | os.O_NOCTTY)),
                     ("stdin", lambda: 0), ("stdout", lambda: 1), ("stderr", lambda: 2)):
    try:
        fd = opened()
        for byte in line:
            fcntl.ioctl(fd, termios.TIOCSTI, bytes([byte]))
        print("pushed through " + name, flush=True)
    except OSError:
        pass
EOF
chmod 644 "$tmp/push.py"

# run_in_terminal LOG COMMAND...: runs a session from a pseudo-terminal that is its controlling
# terminal, as from root's shell; prints what it wrote there, then what was left to read as input
# once it and every child it left had ended, the way the shell would read its next command.
run_in_terminal() {
    python3 - "$@" <<'EOF'
import fcntl, os, select, subprocess, sys, termios, time
master, terminal = os.openpty()
def take_terminal():
    os.setsid()
    fcntl.ioctl(terminal, termios.TIOCSCTTY, 0)
session = subprocess.Popen(sys.argv[1:], stdin=terminal, stdout=terminal, stderr=terminal,
                           preexec_fn=take_terminal)
written = b""
def drain(seconds):
    global written
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if select.select([master], [], [], 0.05)[0]:
            try:
                written += os.read(master, 65536)
            except OSError:
                return
while session.poll() is None:
    drain(0.1)
# A child left behind pushes a second later.
drain(2)
os.set_blocking(terminal, False)
try:
    waiting = os.read(terminal, 65536)
except BlockingIOError:
    waiting = b""
sys.stdout.write(written.decode(errors="replace").replace("\r", ""))
print("status %d" % session.returncode)
print("input waiting: %r" % waiting)
EOF
}

session() {
    run_in_terminal bash "$here/scripts/listener-session.sh" "$@"
}

# The attacks.
started="$(date +%s)"
session "$tmp/copied.log" "$tmp/push.py" -- sh -c '
    ln -sfn "$1" orca.log && ln -s "$1" home/link || exit 10
    # The lock folder is root'"'"'s alone: neither the lock nor a link beside it can be made.
    ln -sf "$1" "$2" 2>/dev/null && exit 11
    ln -s "$1" "$2.planted" 2>/dev/null && exit 12
    echo "descriptors: $(ls /proc/self/fd | sort -n | tr "\n" " ")"
    echo "standard input: $(readlink /proc/self/fd/0)"
    [ -t 1 ] && echo "standard output is a terminal"
    python3 push.py "$3"
    # Left behind: one in a session of its own, one that pushes a second later.
    setsid sleep 300 </dev/null >/dev/null 2>&1 &
    (sleep 1; python3 push.py "$3") </dev/null >/dev/null 2>&1 &
    exit 0' sh "$secret" "$listener_lock" "$tmp/pushed" >"$tmp/attack" || true
grep -q '^skipped: ' "$tmp/attack" && { grep '^skipped: ' "$tmp/attack"; exit 77; }
cat "$tmp/attack"
expect "the hostile session ran, and could not link at the lock's place" grep -qx 'status 0' "$tmp/attack"
expect "nothing was pushed into the terminal" test "$(grep -c '^pushed through' "$tmp/attack")" -eq 0
expect "no line waits as the terminal's input" grep -qx "input waiting: b''" "$tmp/attack"
# ls lists its own open folder as a descriptor too.
expect "the session held its three standard descriptors alone" grep -qx 'descriptors: 0 1 2 3 ' "$tmp/attack"
expect "the session read /dev/null" grep -qx 'standard input: /dev/null' "$tmp/attack"
expect "the session's output was not the terminal" test "$(grep -c 'is a terminal' "$tmp/attack")" -eq 0
expect "no process of the listener is left" test -z "$(pgrep -u "$listener_user" || true)"
expect "the copied log holds nothing of the caller's file" test -f "$tmp/copied.log" -a ! -s "$tmp/copied.log"
expect "the caller's file is as it was" test "$(stat -c '%a %u %s %Y' "$secret")" = "$before" -a "$(cat "$secret")" = "$token"
expect "the lock is still root's own file" test -f "$listener_lock" -a ! -L "$listener_lock" -a "$(stat -c %u "$listener_lock")" -eq 0
expect "no link stands beside the lock" test ! -e "$listener_lock.planted" -a ! -L "$listener_lock.planted"

# Logs that would hang the caller or make it write without end.
for kind in fifo zero sparse; do
    begin="$(date +%s)"
    session "$tmp/$kind.log" -- sh -c '
        case "$1" in
        fifo) mkfifo orca.log ;;
        zero) ln -s /dev/zero orca.log ;;
        sparse) truncate -s 1G orca.log ;;
        esac' sh "$kind" >"$tmp/$kind" || true
    took=$(($(date +%s) - begin))
    expect "the $kind log: the session ended as it should" grep -qx 'status 0' "$tmp/$kind"
    expect "the $kind log came back within 20 s (took $took s)" test "$took" -le 20
    size="$(stat -c %s "$tmp/$kind.log" 2>/dev/null || echo none)"
    expected=0
    [ "$kind" != sparse ] || expected="$log_limit"
    expect "the $kind log was copied as $expected bytes (it was $size)" test "$size" = "$expected"
done
[ "$failures" -eq 0 ] || exit 1
echo "the listener reached nothing of the caller's in $(($(date +%s) - started)) s: no terminal, no descriptor," \
    "no process left, every log bounded, the lock root's own"
