# S with --save-dir on the real screen: a save writes a new note named by
# the inn's name, with the front matter a vault reads, and the bottom row names it;
# a second save of the same inn writes nothing and names the note it has.
# U with nothing to undo says so on the bottom row.
source "$(dirname "$0")/lib/tmux.bash"
bin=$1
data="$2/data"
work="$TMUX_E2E_DIR/work"
mkdir -p "$work"
cd "$work" || fail "no work directory"

name=$("$bin" --print --format json --seed 42 --class high --size large --data-dir "$data" | jq -r .document.name)
stem=$name
tmux_start "$bin" --seed 42 --class high --size large --data-dir "$data" --save-dir "$work/Inns"
tmux_wait_for " 12. Quit"
tmux_send u
tmux_wait_row 25 "Nothing to undo: this is the inn the session began with"
tmux_send S
tmux_wait_row 25 "Saved inn to $work/Inns/$stem.md"
tmux_send Down
tmux_wait_row 25 ""
tmux_send S
tmux_wait_row 25 "Already saved as $work/Inns/$stem.md"
tmux_send F12
tmux_wait_exit >/dev/null
[[ ! -e hostelry-inns.md ]] || fail "the single save file was written too"
[[ ! -e "$work/Inns/$stem-2.md" ]] || fail "the same inn was saved twice"
for note in "$work/Inns/$stem.md"; do
  [[ -f $note ]] || fail "no note $note"
  python3 - "$note" "$name" <<'PY' || fail "$note: not a note with front matter"
import sys, yaml
text = open(sys.argv[1], encoding="utf-8").read()
head, _, body = text[4:].partition("\n---\n")
fm = yaml.safe_load(head)
assert text.startswith("---\n") and fm["type"] == "location" and fm["aliases"] == [sys.argv[2]], fm
assert body.lstrip("\n").startswith("# " + sys.argv[2] + "\n"), body[:80]
PY
done
echo "save_notes_screen: all checks passed"
