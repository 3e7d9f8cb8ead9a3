#!/usr/bin/env bash
# Usage: orca-check.sh PROGRAM [LOG]
# Uses PROGRAM with the keyboard as a blind user does, with the real Orca listening, and checks
# what Orca says (tests/ui/orca_session.py). Orca runs headless on a virtual X server of its own,
# under a small window manager, in a session bus of its own, speaking through speech-dispatcher's
# dummy output. Orca's debug log is kept in LOG, if given.
#
# Orca will not start while another Orca runs as the same user anywhere on the machine, and
# replacing one would end someone's screen reader. So the session runs as a test user of its own
# (scripts/listener-session.sh). Exits with 77, skipped, where that cannot be.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
source "$here/scripts/started.sh"
program="$(realpath "$1")"
log="${2:-}"

command -v orca >/dev/null || { echo "skipped: Orca is not installed (scripts/setup.sh installs it)"; exit 77; }
run_fg bash "$here/scripts/listener-session.sh" "$log" "$program" "$here/scripts/with-xvfb.sh" \
    "$here/scripts/private-session.sh" "$here/scripts/started.sh" "$here/tests/ui/orca_session.py" -- \
    bash with-xvfb.sh dbus-run-session -- /usr/bin/python3 orca_session.py "./$(basename "$program")" orca.log
