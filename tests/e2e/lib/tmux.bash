# A harness for end-to-end tests that run a program in a real terminal: a
# detached tmux session of exactly 80x25 on a server of its own (its own
# socket), so that tests can run in parallel. Source it from a test script:
#
#   source "$(dirname "$0")/lib/tmux.bash"
#   tmux_start "$binary" --seed 42     # runs it in the pane, through a shell
#   tmux_wait_for 'Quit'               # polls the pane until the text shows
#   tmux_send Down Enter               # tmux key names: Up F12 Escape BSpace C-c,
#                                      # each once the screen has settled
#   tmux_capture                       # the pane's text
#   tmux_capture_colours               # the pane's text with colour escapes
#   tmux_colours_at TEXT               # "fg=N bg=N bold=B blink=B" where TEXT starts
#   tmux_wait_exit                     # until the program has ended
#
# The program runs through a small shell wrapper that records `stty -a`
# before and after it and its exit status, and then keeps the pane open, so
# tests can look at the screen it leaves behind. The server is killed when
# the test script exits, however it exits.

set -u

TMUX_E2E_SOCKET="hostelry-e2e-$$-${RANDOM}${RANDOM}"
TMUX_E2E_DIR="$(mktemp -d "${TMPDIR:-/tmp}/hostelry-e2e.XXXXXX")"
TMUX_E2E_TARGET="e2e:0.0"
TMUX_E2E_TERM="${TMUX_E2E_TERM:-tmux-256color}"
TMUX_E2E_LOCALE="${TMUX_E2E_LOCALE:-C.UTF-8}"

tmux_e2e() { tmux -L "$TMUX_E2E_SOCKET" -f /dev/null "$@"; }

tmux_cleanup() {
  tmux_e2e kill-server >/dev/null 2>&1 || true
  rm -rf "$TMUX_E2E_DIR"
}
trap tmux_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Fails the test with a message and the pane's last contents.
fail() {
  echo "FAIL: $*" >&2
  echo "--- pane ---" >&2
  tmux_e2e capture-pane -p -t "$TMUX_E2E_TARGET" >&2 2>/dev/null || true
  echo "------------" >&2
  exit 1
}

# tmux_start PROGRAM [ARG...]: starts the program in a fresh 80x25 pane with
# TERM=$TMUX_E2E_TERM (a 256-colour terminal unless the test says otherwise)
# and LC_ALL=$TMUX_E2E_LOCALE. A session already running is ended first.
tmux_start() {
  tmux_e2e kill-server >/dev/null 2>&1 || true
  rm -f "$TMUX_E2E_DIR"/stty.* "$TMUX_E2E_DIR"/status "$TMUX_E2E_DIR"/status.tmp \
    "$TMUX_E2E_DIR"/suspended "$TMUX_E2E_DIR"/resume
  local quoted="" word
  for word in "$@"; do quoted+=" $(printf '%q' "$word")"; done
  local dir
  dir=$(printf '%q' "$TMUX_E2E_DIR")
  cat >"$TMUX_E2E_DIR/run.sh" <<SCRIPT
cd $(printf '%q' "$PWD")
# Job control, as in an interactive shell: the program runs as the
# terminal's foreground job, so Ctrl-C reaches it alone and Ctrl-Z stops it.
set -m
# A shell that sees its job die of Ctrl-C gives up too: it must go on to
# record the status. (A caught signal is back to its default in the program.)
trap : INT QUIT
stty -a >$dir/stty.before
$quoted
status=\$?
# Stopped (128 + SIGTSTP): record the modes, wait to be told, continue it.
while [ \$status -eq 148 ]; do
  stty -a >$dir/stty.suspended
  touch $dir/suspended
  while [ ! -e $dir/resume ]; do sleep 0.05; done
  rm -f $dir/resume $dir/suspended
  fg >/dev/null
  status=\$?
done
echo \$status >$dir/status.tmp
stty -a >$dir/stty.after
mv $dir/status.tmp $dir/status
exec sleep 600
SCRIPT
  tmux_e2e new-session -d -s e2e -x 80 -y 25 \
    "env TERM=$(printf '%q' "$TMUX_E2E_TERM") LC_ALL=$(printf '%q' "$TMUX_E2E_LOCALE") bash $(printf '%q' "$TMUX_E2E_DIR/run.sh")" ||
    fail "tmux could not start"
  tmux_e2e set-option -g escape-time 0 >/dev/null
  tmux_e2e set-option -g status off >/dev/null
  tmux_e2e resize-window -t e2e -x 80 -y 25 >/dev/null 2>&1 || true
}

# tmux_settled: the pane, text and colours, stays the same over
# $TMUX_E2E_SETTLE seconds (0.3 unless the test says otherwise).
tmux_settled() {
  local before
  before=$(tmux_capture_colours)
  sleep "${TMUX_E2E_SETTLE:-0.3}"
  [[ "$(tmux_capture_colours)" == "$before" ]]
}

# tmux_wait_settled: until the pane has settled. The program's printers
# drop keys typed while they print, so every key waits for this first.
tmux_wait_settled() { tmux_wait_until 20 tmux_settled || fail "the screen never settled"; }

# tmux_send KEY...: tmux key names, sent one after the other, each once the
# screen has settled after the one before.
tmux_send() {
  local key
  for key in "$@"; do
    tmux_wait_settled
    tmux_e2e send-keys -t "$TMUX_E2E_TARGET" "$key"
  done
}

# tmux_send_now KEY...: the same without waiting, for a test of keys that
# arrive while the program prints (a soak run, a burst of typing).
tmux_send_now() { tmux_e2e send-keys -t "$TMUX_E2E_TARGET" "$@"; }

# tmux_type TEXT: sends the characters literally, once the screen has settled.
tmux_type() {
  tmux_wait_settled
  tmux_e2e send-keys -t "$TMUX_E2E_TARGET" -l "$1"
}

# tmux_capture_all: the pane's text with the rows scrolled off its top.
tmux_capture_all() { tmux_e2e capture-pane -p -S - -t "$TMUX_E2E_TARGET"; }

tmux_capture() { tmux_e2e capture-pane -p -t "$TMUX_E2E_TARGET"; }
tmux_capture_colours() { tmux_e2e capture-pane -e -p -t "$TMUX_E2E_TARGET"; }

# colours_at CAPTURE TEXT: the colours in effect at the first character of
# TEXT in a capture with colour escapes, as "fg=N bg=N bold=0|1 blink=0|1"
# (N a 256-colour or ANSI number, or "default"). The capture writes only
# changes of attributes, and they carry from cell to cell and across rows,
# so the state is followed from the start. Fails when TEXT is not there.
colours_at() {
  local before=${1%%"$2"*}
  [[ "$before" != "$1" ]] || return 1
  local fg=default bg=default bold=0 blink=0 segment
  local -a segments params
  IFS=$'\e' read -r -d '' -a segments <<<"$before" || true
  for segment in "${segments[@]:1}"; do
    [[ "$segment" =~ ^\[([0-9\;]*)m ]] || continue
    IFS=';' read -r -a params <<<"${BASH_REMATCH[1]}"
    [[ ${#params[@]} -eq 0 ]] && params=(0)
    local i=0
    while (( i < ${#params[@]} )); do
      local p=${params[i]:-0}
      case $p in
        0) fg=default bg=default bold=0 blink=0 ;;
        1) bold=1 ;;
        22) bold=0 ;;
        5) blink=1 ;;
        25) blink=0 ;;
        38) fg=${params[i+2]}; i=$((i + 2)) ;;
        48) bg=${params[i+2]}; i=$((i + 2)) ;;
        39) fg=default ;;
        49) bg=default ;;
        3[0-7]) fg=$((p - 30)) ;;
        4[0-7]) bg=$((p - 40)) ;;
        9[0-7]) fg=$((p - 90 + 8)) ;;
        10[0-7]) bg=$((p - 100 + 8)) ;;
      esac
      i=$((i + 1))
    done
  done
  echo "fg=$fg bg=$bg bold=$bold blink=$blink"
}

tmux_colours_at() { colours_at "$(tmux_capture_colours)" "$1"; }

# tmux_row N: the text of row N (1-based) of the pane.
tmux_row() { tmux_capture | sed -n "${1}p"; }

# tmux_wait_until TIMEOUT_SECONDS COMMAND...: polls until the command
# succeeds; fails the test when it never does.
tmux_wait_until() {
  local timeout=$1
  shift
  local deadline=$((SECONDS + timeout))
  while ! "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

tmux_pane_has() { tmux_capture | grep -qF -- "$1"; }
tmux_pane_lacks() { ! tmux_capture | grep -qF -- "$1"; }

# tmux_wait_for TEXT [TIMEOUT]: until the text shows in the pane.
tmux_wait_for() {
  tmux_wait_until "${2:-10}" tmux_pane_has "$1" || fail "timed out waiting for: $1"
}

# tmux_wait_gone TEXT [TIMEOUT]: until the text no longer shows.
tmux_wait_gone() {
  tmux_wait_until "${2:-10}" tmux_pane_lacks "$1" || fail "timed out waiting for to go: $1"
}

tmux_row_is() { [[ "$(tmux_row "$1")" == "$2" ]]; }

# tmux_wait_row N TEXT [TIMEOUT]: until row N reads exactly TEXT (tmux
# leaves out the blanks at the end of a row).
tmux_wait_row() {
  tmux_wait_until "${3:-10}" tmux_row_is "$1" "$2" || fail "timed out waiting for row $1 to read: $2"
}

# tmux_wait_exit [TIMEOUT]: until the program has ended; prints its status.
tmux_wait_exit() {
  tmux_wait_until "${1:-10}" test -f "$TMUX_E2E_DIR/status" || fail "the program did not end"
  cat "$TMUX_E2E_DIR/status"
}

# tmux_program_pid: the process id of the program in the pane (the child of
# the wrapper shell).
tmux_program_pid() {
  local shell_pid
  shell_pid=$(tmux_e2e display-message -p -t "$TMUX_E2E_TARGET" '#{pane_pid}')
  pgrep -P "$shell_pid" | head -n1
}

# tmux_suspend: Ctrl-Z, until the shell has the program stopped; then
# tmux_resume: `fg`.
tmux_suspend() {
  tmux_send C-z
  tmux_wait_until 10 test -e "$TMUX_E2E_DIR/suspended" || fail "Ctrl-Z did not stop the program"
}
tmux_resume() { touch "$TMUX_E2E_DIR/resume"; }

# tmux_suspended_restored: the modes while stopped are those before.
tmux_suspended_restored() {
  diff -u "$TMUX_E2E_DIR/stty.before" "$TMUX_E2E_DIR/stty.suspended" >&2 || fail "terminal modes not restored on Ctrl-Z"
}

# tmux_pane_modes: `stty -a` of the pane's terminal as it is now.
tmux_pane_modes() {
  stty -a -F "$(tmux_e2e display-message -p -t "$TMUX_E2E_TARGET" '#{pane_tty}')"
}

# tmux_resize COLUMNS ROWS
tmux_resize() { tmux_e2e resize-window -t e2e -x "$1" -y "$2"; }

# tmux_terminal_restored: the terminal modes after the program are those
# before it.
tmux_terminal_restored() {
  diff -u "$TMUX_E2E_DIR/stty.before" "$TMUX_E2E_DIR/stty.after" >&2 || fail "terminal modes not restored"
}

# expect_eq ACTUAL EXPECTED WHAT
expect_eq() { [[ "$1" == "$2" ]] || fail "$3: expected [$2], got [$1]"; }

# tmux_roll_again: the command that the lines below the last screen give,
# as the shell reads them: the lines after "roll again:", each " \" at a
# line's end joining it to the next.
tmux_roll_again() {
  tmux_capture_all | awk '
    /^roll again:$/ { on = 1; next }
    on { sub(/^ +/, ""); more = sub(/ \\$/, ""); printf "%s%s", $0, (more ? " " : "\n"); if (!more) exit }'
}
