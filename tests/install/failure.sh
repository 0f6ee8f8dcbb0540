# Sourced by the install tests. fail MESSAGE [LOG...]: says the test failed,
# shows the end of each log named, and ends the test.
fail() {
    echo "FAILED: $1" >&2
    for log in "${@:2}"; do
        echo "--- $log:" >&2
        tail -n 40 "$log" >&2
    done
    exit 1
}
