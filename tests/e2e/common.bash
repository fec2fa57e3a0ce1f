# Sourced by every whole-game check: `source "$(dirname "$0")/common.bash" "$@"`.
# Args of the check: $1 = path of springhand, $2 = source dir (optional for some checks).
# Gives BIN, SRC, a temporary folder TMP removed at exit, and fail(), which prints the message and
# the last lines of "$TMP/err" and exits 1 (a check that shows more defines its own after this).
set -u
BIN=${1:?path of springhand}
SRC=${2:-}
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

fail() {
    echo "FAIL: $*"
    echo "--- stderr (last lines)"; tail -n 20 "$TMP/err" 2>/dev/null
    exit 1
}
