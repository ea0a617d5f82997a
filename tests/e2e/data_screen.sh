# The screen and the data check before it, in a real terminal: data files
# with warnings only open the screen as sound ones do; a file with an error
# stops the program before the terminal is touched, with the checker's lines
# and status 1.
source "$(dirname "$0")/lib/tmux.bash"
bin=$1
data="$2/data"
work="$TMUX_E2E_DIR/work"

# Warnings only: a section for a locality the program does not know.
mkdir -p "$work/warned" "$work/broken"
cp "$data/Menu.txt" "$work/warned/Menu.txt"
awk '/^END!/ { printf "Atlantis\r\n1\r\nThe Deep\r\n" } { print }' "$data/innname.txt" >"$work/warned/innname.txt"
"$bin" --check-data --data-dir "$work/warned" 2>&1 | grep -q ': warning: ' || fail "the fixture has no warning"
tmux_start "$bin" --seed 8 --data-dir "$work/warned"
tmux_wait_for " 12. Quit"
tmux_send F12
expect_eq "$(tmux_wait_exit)" 0 "exit status after Quit on data with warnings only"

# An error: Menu.txt without its SOUP course, which every inn's food reads.
cp "$data/innname.txt" "$work/broken/innname.txt"
awk '/^SOUP/ { exit } { print }' "$data/Menu.txt" >"$work/broken/Menu.txt"
tmux_start "$bin" --seed 8 --data-dir "$work/broken"
expect_eq "$(tmux_wait_exit)" 1 "exit status on data with an error"
tmux_pane_has ": error: " || fail "the checker's error line is not shown"
tmux_pane_has "the data files have errors that would end the program" || fail "no line saying why it stopped"
tmux_pane_lacks " 12. Quit" || fail "the screen opened on data with an error"
tmux_terminal_restored
echo "data_screen: warnings open the screen, an error stops it first"
