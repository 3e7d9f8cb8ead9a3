# Sourced by the checks that go on past a failure and count them.
failures=0

# expect WHAT TEST...: runs TEST; where it fails, says so, naming WHAT, and counts the failure.
expect() {
    local what="$1"
    shift
    if ! "$@"; then
        echo "FAIL: $what" >&2
        failures=$((failures + 1))
    fi
}
