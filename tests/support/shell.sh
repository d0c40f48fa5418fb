# The start that every shell test shares: source it first, before anything can fail.
#   source "$(dirname "${BASH_SOURCE[0]}")/../support/shell.sh" || exit 1
# Stops at the first failing command, unset variable or failing stage of a pipe.
set -euo pipefail

# Ends the test with one line that says what went wrong.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
