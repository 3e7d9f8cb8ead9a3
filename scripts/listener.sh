# Sourced by the scripts that set up and run the screen reader's sessions: the system user they
# run as, and the lock that lets one session run at a time. The lock lives in a folder that only
# root can write, made by scripts/setup.sh, so no other user can create, replace or link it.
listener_user=shuntline-listener
listener_lock_dir=/var/lib/shuntline-listener
listener_lock="$listener_lock_dir/session.lock"

# standard_descriptors_only COMMAND...: runs COMMAND with no descriptor open but 0, 1 and 2, so
# that nothing of the caller's (a lock, a terminal, a pipe) reaches another user's processes.
standard_descriptors_only() {
    local fd
    for fd in /proc/self/fd/*; do
        fd="${fd##*/}"
        [ "$fd" -le 2 ] || eval "exec $fd>&-"
    done
    exec "$@"
}

# as_listener COMMAND...: runs COMMAND as the listener, in a clean environment but for what
# COMMAND's own env sets, with the listener's rights alone: in a session of its own, with no
# terminal to reach, and no descriptor of the caller's but its standard ones.
as_listener() {
    (
        if [ "$(id -u)" -eq 0 ]; then
            standard_descriptors_only setsid --wait setpriv --reuid="$listener_user" --regid="$listener_user" \
                --init-groups env -i PATH=/usr/bin:/bin "$@"
        else
            standard_descriptors_only sudo -n -u "$listener_user" setsid --wait env -i PATH=/usr/bin:/bin "$@"
        fi
    )
}
