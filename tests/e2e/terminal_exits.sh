# The real terminal backend gives the terminal back on every way out: a
# normal end (the last screen stays, the prompt below it), exit() without the
# backend's restore, Ctrl-C, SIGTERM and SIGHUP (the program still dies of
# the signal); Ctrl-Z suspends with the terminal restored and continuing
# redraws. Idle, it uses no CPU; too small, it says so and drops keys.
source "$(dirname "$0")/lib/tmux.bash"
probe="${HOSTELRY_TERMINAL_PROBE:-$(dirname "$1")/tests/hostelry_terminal_probe}"

start_probe() {
  tmux_start "$probe"
  tmux_wait_for READY
}

# Normal end: modes restored, the last screen printed on the normal screen,
# the cursor on the line below it.
start_probe
tmux_send q
expect_eq "$(tmux_wait_exit)" 0 "status after q"
tmux_terminal_restored
all=$(tmux_capture_all)
grep -qF "TERMINAL PROBE" <<<"$all" || fail "title of the last screen gone"
grep -qF "HIGHLIGHTBLINK" <<<"$all" || fail "last screen gone"
expect_eq "$(tmux_row 24)" "READY" "last row of the last screen above the prompt line"
expect_eq "$(tmux_e2e display-message -p -t "$TMUX_E2E_TARGET" '#{cursor_y} #{cursor_x}')" "24 0" "cursor below the last screen"

# exit() that skips the backend's restore.
start_probe
tmux_send x
expect_eq "$(tmux_wait_exit)" 3 "status after exit(3)"
tmux_terminal_restored

# Ctrl-C, SIGTERM, SIGHUP: restored, and death by the signal (128 + number).
for how in C-c TERM HUP; do
  start_probe
  if [[ $how == C-c ]]; then tmux_send C-c; else kill -s "$how" "$(tmux_program_pid)"; fi
  case $how in C-c) want=130 ;; TERM) want=143 ;; HUP) want=129 ;; esac
  expect_eq "$(tmux_wait_exit)" "$want" "status after $how"
  tmux_terminal_restored
done

# The terminal closed under a program that ignores hang-ups: it ends rather
# than spin on a keyboard that is gone.
tmux_start bash -c "trap '' HUP; exec $(printf '%q' "$probe")"
tmux_wait_for READY
pid=$(tmux_program_pid)
tmux_e2e kill-server
gone() { ! kill -0 "$pid" 2>/dev/null; }
tmux_wait_until 5 gone || fail "the program outlived its terminal"

# Suspend: while stopped the terminal is in its shell modes and shows the
# normal screen; continuing redraws the whole screen and reads keys again.
start_probe
pid=$(tmux_program_pid)
tmux_suspend
tmux_suspended_restored
tmux_pane_lacks READY || fail "the program's screen still shown while suspended"
tmux_resume
tmux_wait_for READY
tmux_wait_for "HIGHLIGHTBLINK"
tmux_send a
tmux_wait_row 25 "KEY 1: 97"

# Idle at a blocking read: no CPU time to speak of over a second.
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
used=$(cpu)
sleep 1
idle=$(($(cpu) - used))
((idle <= 2)) || fail "idle program used $idle clock ticks in a second"

# Too small: a message instead of the screen, keys dropped; large enough
# again: the whole screen redrawn.
tmux_resize 60 20
tmux_wait_for "at least 80 columns by 24 rows"
tmux_pane_lacks "HIGHLIGHT" || fail "screen drawn in a small terminal"
tmux_send b
tmux_resize 80 25
tmux_wait_for "HIGHLIGHTBLINK"
tmux_pane_lacks "at least 80 columns" || fail "message left on the screen"
tmux_wait_for "TERMINAL PROBE"
expect_eq "$(tmux_row 25)" "KEY 1: 97" "key typed while too small dropped"
tmux_send c
tmux_wait_row 25 "KEY 2: 99"
tmux_send q
expect_eq "$(tmux_wait_exit)" 0 "status after q"
tmux_terminal_restored
# A terminal type it cannot use: refused before anything is written.
for TMUX_E2E_TERM in no-such-terminal dumb; do
  tmux_start "$probe"
  expect_eq "$(tmux_wait_exit)" 2 "status under TERM=$TMUX_E2E_TERM"
  expect_eq "$(tmux_capture | grep -v '^$')" "terminal_probe: not a usable terminal" "screen under TERM=$TMUX_E2E_TERM"
  tmux_terminal_restored
done
# The program says which terminal it could not use and what to do instead.
TMUX_E2E_TERM=dumb
tmux_start "$1" --seed 1
expect_eq "$(tmux_wait_exit)" 2 "the program's status under TERM=dumb"
tmux_capture | tr -d '\n' | grep -q 'on this terminal (TERM=dumb): that type is unknown here or cannot place the cursor;.*--print' ||
  fail "TERM=dumb is not named with what to do: $(tmux_capture)"
echo "terminal exits: ok"
