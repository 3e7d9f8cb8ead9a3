# Sourced by the scripts that set up and run the screen reader's sessions: the system user they
# run as, and the lock that lets one session run at a time. The lock lives in a folder that only
# root can write, made by scripts/setup.sh, so no other user can create, replace or link it.
listener_user=shuntline-listener
listener_lock_dir=/var/lib/shuntline-listener
listener_lock="$listener_lock_dir/session.lock"

# as_listener COMMAND...: runs COMMAND as the listener, in a clean environment but for what
# COMMAND's own env sets, with the listener's rights alone.
as_listener() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid="$listener_user" --regid="$listener_user" --init-groups env -i PATH=/usr/bin:/bin "$@"
    else
        sudo -n -u "$listener_user" env -i PATH=/usr/bin:/bin "$@"
    fi
}
