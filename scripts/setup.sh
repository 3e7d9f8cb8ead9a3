#!/usr/bin/env bash
# Usage: setup.sh [start|test]
# Sets this machine up for the start command (start) or for the tests as well (test, the
# default), and is safe to run again: installs the Debian packages they need, where missing.
# For the tests it also makes what they need outside the project, each once:
#   - the system user shuntline-listener, as whom the screen reader test runs Orca, and the
#     folder /var/lib/shuntline-listener, which holds the lock of its sessions;
#   - the de_DE.UTF-8 locale (a line in /etc/locale.gen, then locale-gen), whose decimal comma
#     the number-format test reads.
# It needs root, or sudo that asks no password, for what is missing; the README says how to undo
# each step. A test whose machine lacks the user or the locale is skipped, never set up by the test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/listener.sh
for_what="${1:-test}"
case "$for_what" in
start | test) ;;
*) fail "usage: setup.sh [start|test]" ;;
esac

ensure_packages "the build" "${BUILD_PACKAGES[@]}"
ensure_packages "the program" "${RUN_PACKAGES[@]}"
[ "$for_what" = test ] || exit 0
ensure_packages "the tests' X server" "${X_PACKAGES[@]}"
ensure_packages "the tests" "${TEST_PACKAGES[@]}"

# What is still to make; made only with root's rights, and otherwise named with what it costs.
to_make=()
id -u "$listener_user" >/dev/null 2>&1 || to_make+=(user)
[ -f "$listener_lock" ] || to_make+=(lock)
locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' || to_make+=(locale)
[ ${#to_make[@]} -eq 0 ] && exit 0
if ! can_be_root; then
    echo "note: without root or sudo that asks no password, ${to_make[*]} cannot be made here; the tests that need them will be skipped (scripts/setup.sh, run as root, makes them)"
    exit 0
fi
for step in "${to_make[@]}"; do
    case "$step" in
    user)
        echo "Making the system user $listener_user, for the screen reader test"
        as_root useradd --system --user-group --no-create-home --home-dir /nonexistent \
            --shell /usr/sbin/nologin --comment "ShuntLine's screen reader tests" "$listener_user" \
            || fail "could not make the user $listener_user"
        ;;
    lock)
        echo "Making $listener_lock, the lock of the screen reader test's sessions"
        as_root install -d -m 755 -o root -g root "$listener_lock_dir"
        as_root install -m 644 -o root -g root /dev/null "$listener_lock"
        ;;
    locale)
        echo "Generating the de_DE.UTF-8 locale, for the number-format test"
        if ! grep -q '^de_DE.UTF-8 UTF-8$' /etc/locale.gen 2>/dev/null; then
            echo 'de_DE.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
        fi
        as_root locale-gen >/dev/null || fail "could not generate the de_DE.UTF-8 locale"
        ;;
    esac
done
