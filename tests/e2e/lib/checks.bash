# Helpers for the end-to-end tests that run the program from the command
# line (print mode, the data checker, an install) rather than in tmux.
# Source it with the test's own arguments, the program and the source tree:
#
#   source "$(dirname "$0")/lib/checks.bash" "$@"
#
# It sets `binary` (the program), `source_dir` (the source tree), `data` (the
# shipped data directory) and `work` (a temporary directory, removed when the
# script exits), and gives:
#
#   fail MESSAGE           records a failure on standard error and goes on
#   check WHAT COMMAND...  runs the command: "ok: WHAT" or a failure
#   run ARG...             the program on the shipped data
#   run_json ARG...        run --print --format json ARG...
#   finish NAME            ends the script: status 1 after any failure, else
#                          "NAME: ok" and status 0
#   skip_without MISSING   when MISSING (" chromium poppler-utils", from the
#                          script's own look) is not empty: ends the script
#                          as skipped (77), or failed in CI (CI=true)
#
# Every check of a script runs even after one fails, so one run shows all.

set -u

binary=$1
source_dir=$2
data="$source_dir/data"
work=$(mktemp -d "${TMPDIR:-/tmp}/hostelry-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

check() {
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}

run() { "$binary" --data-dir "$data" "$@"; }
run_json() { run --print --format json "$@"; }

skip_without() {
  [[ -n "$1" ]] || return 0
  if [[ "${CI:-}" == true ]]; then
    echo "FAIL: CI needs$1 for this test (scripts/setup installs them)"
    exit 1
  fi
  echo "SKIP: no$1"
  exit 77
}

finish() {
  ((failures == 0)) || exit 1
  echo "$1: ok"
  exit 0
}
