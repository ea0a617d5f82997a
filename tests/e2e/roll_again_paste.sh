# The roll-again lines at Quit, copied from an 80-column terminal as they
# show and pasted into a shell, run and roll the same inn: the program is
# started through a relative path from its build tree with no hostelry on
# the PATH (as after scripts/run), so the lines name it by its absolute
# path, and the command, wider than the terminal, is broken between words.
# Each run saves its inn with S; the two saved pages are the same.
source "$(dirname "$0")/lib/tmux.bash"
bin=$1
work="$TMUX_E2E_DIR/work"
mkdir -p "$work/elsewhere"
build=$(cd "$(dirname "$bin")/.." && pwd)
relative="./$(basename "$(dirname "$bin")")/$(basename "$bin")"

tmux_start env -u HOSTELRY_DATA_DIR -u XDG_DATA_HOME PATH=/usr/bin:/bin HOME="$work" PS1='$ ' \
  bash --norc --noprofile -i
tmux_wait_for '$'
tmux_type "cd $(printf '%q' "$build") && $relative --seed 77 --class high --save-to $(printf '%q' "$work/first.md")"
tmux_send Enter
tmux_wait_for " 12. Quit"
tmux_send 3 2 S
tmux_wait_row 25 "Saved inn 1 to $work/first.md"
tmux_send F12
tmux_wait_for "roll again:"
tmux_wait_settled

# The rows below "roll again:" up to the prompt, as a terminal copy has them.
pasted=$(tmux_capture_all | awk '/^roll again:$/ { on = 1; next } on && /^\$/ { exit } on')
[[ $(wc -l <<<"$pasted") -ge 2 ]] || fail "the command was not broken over lines: $pasted"
first_line=$(head -n1 <<<"$pasted")
[[ "$first_line" == "$bin --seed 77 "* ]] || fail "the command does not start with the program's absolute path: $first_line"
while IFS= read -r line; do
  ((${#line} <= 80)) || fail "a line is wider than the terminal: $line"
done <<<"$pasted"

tmux_type "cd $(printf '%q' "$work/elsewhere") && clear"
tmux_send Enter
tmux_wait_settled
tmux_e2e set-buffer -- "$pasted"
tmux_e2e paste-buffer -t "$TMUX_E2E_TARGET"
tmux_send Enter
tmux_wait_for " 12. Quit"
tmux_send S
tmux_wait_row 25 "Saved inn 1 to hostelry-inns.md"
tmux_send F12
tmux_wait_for "roll again:"

[[ -f "$work/elsewhere/hostelry-inns.md" ]] || fail "the pasted command saved nothing"
if ! cmp -s "$work/first.md" "$work/elsewhere/hostelry-inns.md"; then
  diff "$work/first.md" "$work/elsewhere/hostelry-inns.md" >&2
  fail "the pasted command rolled another inn"
fi
echo "roll_again_paste: the pasted lines roll the same inn"
