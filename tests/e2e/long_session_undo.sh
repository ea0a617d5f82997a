# A long session on the real screen: a hundred thousand choices given with
# --then keep what undo needs in a few megabytes, not a copy of the inn per
# choice, and U gives back exactly the screen of the recipe one choice
# shorter. Once everything is undone, U says so on the bottom row.
source "$(dirname "$0")/lib/tmux.bash"
bin=$1
data="$2/data"
options=(--seed 42 --class high --size large --data-dir "$data")

# The inn one Food shorter, as its own recipe opens it.
# The long replays take seconds under the sanitizers and on a busy machine.
tmux_start "$bin" "${options[@]}" --then 'food*99999'
tmux_wait_for " 12. Quit" 120
tmux_wait_settled
shorter=$(tmux_capture_colours | head -n 24)
tmux_send F12
tmux_wait_exit >/dev/null

tmux_start "$bin" "${options[@]}" --then 'food*100000'
tmux_wait_for " 12. Quit" 120
tmux_wait_settled
pid=$(tmux_program_pid)
[[ -n "$pid" ]] || fail "no program in the pane"
peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
[[ -n "$peak_kb" ]] || fail "no peak memory for the program"
# A sanitized binary's memory is the sanitizer's.
if [[ -z "${HOSTELRY_SANITIZED:-}" ]]; then
  ((peak_kb < 65536)) || fail "a hundred thousand choices took $peak_kb kB"
fi
tmux_send u
tmux_wait_settled
after_undo=$(tmux_capture_colours | head -n 24)
if [[ "$after_undo" != "$shorter" ]]; then
  diff <(cat -v <<<"$shorter") <(cat -v <<<"$after_undo") >&2
  fail "U gave another screen than the recipe one choice shorter"
fi
tmux_send F12
expect_eq "$(tmux_wait_exit)" 0 "exit status"

# A fresh session has nothing to undo.
tmux_start "$bin" "${options[@]}" --then food
tmux_wait_for " 12. Quit"
tmux_send u
tmux_wait_settled
tmux_send U
tmux_wait_row 25 "Nothing to undo: this is the inn the session began with"
tmux_send F12
tmux_wait_exit >/dev/null
echo "long_session_undo: all checks passed (peak $peak_kb kB)"
