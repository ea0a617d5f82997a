# Every output's writes are checked: to a full device each way of running
# the program exits 1 with one line on standard error naming the reason; a
# closed pipe ends it by SIGPIPE (status 141) as it ends cat, and where
# SIGPIPE is ignored the broken pipe is a write error like any other.
#
# Usage: bash write_errors.sh PATH_TO_HOSTELRY SOURCE_DIR
set -u
source "$(dirname "$0")/lib/checks.bash" "$@"

full_disk_fails() {
  local err status
  err=$("$@" 2>&1 >/dev/full)
  status=$?
  [[ $status -eq 1 && "$err" == "hostelry: cannot write standard output: No space left on device" ]] ||
    { echo "  $* -> status $status: $err" >&2; return 1; }
}
check "--help to a full disk" full_disk_fails "$binary" --help
check "--version to a full disk" full_disk_fails "$binary" --version
# Every format, the journal entry and the maps (a binary image) included.
for format in text markdown ansi json html foundry svg png uvtt; do
  check "--format $format to a full disk" full_disk_fails run --print --seed 4 --format "$format"
done
check "--count to a full disk" full_disk_fails run --print --seed 4 --count 50 --format json
check "--check-data to a full disk" full_disk_fails run --check-data
check "--init-data's report to a full disk" full_disk_fails "$binary" --init-data "$work/copies"

# A reader that stops after one line: the program gets SIGPIPE, as cat would.
closed_pipe_status() {
  local statuses
  "$@" | head -c 10 >/dev/null
  statuses=("${PIPESTATUS[@]}")
  echo "${statuses[0]}"
}
check "a closed pipe ends the program as it ends cat" \
  test "$(closed_pipe_status run --print --seed 4 --count 2000)" = "$(closed_pipe_status cat /dev/zero)"
check "... which is SIGPIPE's status" test "$(closed_pipe_status run --print --seed 4 --count 2000)" = 141
ignored=$( (trap '' PIPE; run --print --seed 4 --count 2000 2>"$work/err" | head -c 10 >/dev/null
  echo "${PIPESTATUS[0]}") )
check "with SIGPIPE ignored a closed pipe is a write error (status 1)" test "$ignored" = 1
check "... with one line saying so" test "$(cat "$work/err")" = "hostelry: cannot write standard output: Broken pipe"

# --out's files on a full disk (a file-size limit of 1 KiB stands in for it,
# SIGXFSZ ignored so the write fails as it does on a full disk): status 1,
# one line naming the file, and nothing left in the directory.
notes="$work/notes"
err=$( (trap '' XFSZ; ulimit -f 1; run --print --seed 4 --count 3 --format markdown --out "$notes") 2>&1 >/dev/null)
status=$?
check "--out to a full disk exits 1" test "$status" -eq 1
check "... with one line naming the file" \
  bash -c '[[ $(wc -l <<<"$1") -eq 1 && "$1" == "hostelry: cannot write $2/"*".md: File too large" ]]' _ "$err" "$notes"
check "... and leaves no file, whole or part" test -z "$(ls -A "$notes" 2>/dev/null)"

out=$("$binary" --print --count 999999999 2>&1)
check "--count names the largest count it takes" \
  test "$out" = "hostelry: bad value for --count: '999999999' (a whole number from 1 to 100000000)"

finish write_errors
