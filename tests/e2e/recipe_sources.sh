# A directory holding only the user's own innname.txt, the Menu.txt coming
# from the installed data: --data-dir cannot name both places, so the
# roll-again lines at Quit say where each file came from in a comment line
# beneath the command.
source "$(dirname "$0")/lib/tmux.bash"
bin=$1
source_dir=$2
work="$TMUX_E2E_DIR/work"
mkdir -p "$work/own"
cp "$source_dir/data/innname.txt" "$work/own/"

tmux_start env -u HOSTELRY_DATA_DIR -u XDG_DATA_HOME PATH=/usr/bin:/bin HOME="$work" PS1='$ ' \
  bash --norc --noprofile -i
tmux_wait_for '$'
tmux_type "cd $(printf '%q' "$work/own") && $(printf '%q' "$bin") --seed 12"
tmux_send Enter
tmux_wait_for " 12. Quit"
tmux_send F12
tmux_wait_for "roll again:"
tmux_wait_settled

lines=$(tmux_capture_all | awk '/^roll again:$/ { on = 1; next } on && /^\$/ { exit } on')
grep -q -- "--data-dir" <<<"$lines" && fail "the command names a --data-dir: $lines"
# Each line of it a comment of its own, within the terminal's width.
grep -v '^#' <<<"$lines" | grep -q "installed data" && fail "a line of the comment is no comment: $lines"
comment=$(grep '^#' <<<"$lines" | sed 's/^# *//' | tr '\n' ' ' | sed 's/ $//')
[[ "$comment" == "innname.txt from $work/own, Menu.txt from the installed data" ]] ||
  fail "no comment naming both places: $lines"
while IFS= read -r line; do
  ((${#line} <= 80)) || fail "a line is wider than the terminal: $line"
done <<<"$lines"
echo "recipe_sources: the roll-again lines name both places"
