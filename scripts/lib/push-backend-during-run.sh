# Sourced by the test scripts, from the repository's root: the push backend runs while the script runs.
# It is started in the background (installing and starting wait mostly on the network and the disk, so this
# overlaps the build) unless it runs already, and stopped on exit when it was started here.
# Call await_push_backend before the tests.
# The scripts go on into their build folders: the exit trap needs the whole path.
push_backend=$PWD/scripts/push-backend
started_backend=0
stop_push_backend() {
    if [ "$started_backend" = 1 ]; then
        wait "$backend" 2>/dev/null || true
        "$push_backend" stop || true
    fi
}
trap stop_push_backend EXIT
if ! "$push_backend" status; then
    started_backend=1
    "$push_backend" start >/dev/null &
    backend=$!
fi
await_push_backend() {
    if [ "$started_backend" = 1 ] && ! wait "$backend"; then
        echo "the push backend did not start" >&2
        exit 1
    fi
}
