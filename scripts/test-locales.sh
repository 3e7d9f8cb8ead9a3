#!/usr/bin/env bash
# The number-format tests read the decimal symbol of a comma locale; generate it once.
set -euo pipefail
source "$(dirname "$0")/packages.sh"

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    if ! grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        echo 'de_DE.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${sudo[@]}" locale-gen >/dev/null || fail "could not generate the de_DE.UTF-8 locale"
fi
