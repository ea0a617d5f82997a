# The real program in a real terminal under hostile conditions: a name file
# full of control bytes and escape sequences (none of them reaches the
# terminal: the raw bytes the program wrote hold only the glyphs), SIGTERM
# and SIGHUP at the menu (the terminal restored, death by the signal), a
# SIGHUP the parent ignores staying ignored, Ctrl-Z and fg (modes restored
# while stopped, the same screen redrawn after), a terminal one column or one
# row too small and back, and a data file error on the menu screen (the
# message shown, the terminal restored, status 1).
# Ctrl-C and a much smaller terminal are in menu_screen.sh.
source "$(dirname "$0")/lib/tmux.bash"
bin=$1
src=$2
data="$TMUX_E2E_DIR/data"
mkdir -p "$data"
cp "$src/data/Menu.txt" "$src/data/innname.txt" "$data/"
options=(--seed 42 --class high --size very-large --locality kaledia --time vespers --data-dir "$data")

# Keys typed while the menu is still printing are dropped by design, so
# tmux_send waits for the screen to settle before each key; the highlight
# (yellow on brown) tells that a key has been taken.
highlight_on() { [[ "$(tmux_colours_at "$1")" == "fg=227 bg=130 "* ]]; }
wait_highlight() { tmux_wait_until 20 highlight_on "$1" || fail "highlight never reached: $1"; }

# --- No terminal injection ----------------------------------------------------
# The one name of the Kaledia section: an OSC title ended by BEL, an SGR
# sequence, a full reset, the 8-bit CSI, OSC and ST, and between marker
# letters DEL, backspace, tab, shift-out and -in, form and vertical feed and
# ENQ. The other localities have a plain name each, as the check before the
# screen opens wants a section for every locality the menu can reach.
{
  printf 'Kaledia\r\n1\r\n\033]0;PWNED\007 \033[31;5mZQ \033cK \233?5hV \235ZT\234 A\177B C\010D E\011F G\016H I\017J L\014M N\013O P\005R End\r\n'
  for locality in "No Locale" Volokon Greycloak Allacia Vallachai Tarkhe Farhaven Drekmir; do
    printf '%s\r\n1\r\nThe %s Arms\r\n' "$locality" "$locality"
  done
  printf 'END!\r\n'
} >"$data/innname.txt"
raw="$TMUX_E2E_DIR/raw"
go="$TMUX_E2E_DIR/go"
# The program waits for the go file, so that the capture of every byte it
# writes is in place before its first one.
tmux_start bash -c 'while [ ! -e "$0" ]; do sleep 0.05; done; exec "$@"' "$go" "$bin" "${options[@]}"
tmux_e2e pipe-pane -O -t "$TMUX_E2E_TARGET" "cat >$(printf '%q' "$raw")" || fail "pipe-pane"
touch "$go"
wait_highlight " 1. Entrance"
title=$(tmux_row 1)
[[ "$title" == *"←]0;PWNED• ←[31;5mZQ ←cK ¢?5hV ¥ZT£ A⌂B C◘D E○F G♫H I☼J L♀M N♂O P♣R End"* ]] ||
  fail "the name does not show as its glyphs: [$title]"
[[ "$(tmux_e2e display-message -p -t "$TMUX_E2E_TARGET" '#{pane_title}')" != *PWNED* ]] ||
  fail "the name set the terminal's title"
tmux_send F12
expect_eq "$(tmux_wait_exit)" 0 "status after Quit"
tmux_terminal_restored
tmux_e2e pipe-pane -t "$TMUX_E2E_TARGET"   # closes the capture
sleep 0.2
[[ -s "$raw" ]] || fail "nothing captured"
# What the program wrote: UTF-8 and the terminal's own sequences, which use
# ESC, BS, TAB, CR, LF, SO and SI only; never BEL (the program is silent), no
# other C0 byte, no DEL, no C1 character, none of the name's sequences, and
# none of its control bytes between their markers, where their glyphs stand.
iconv -f UTF-8 -t UTF-8 "$raw" >/dev/null 2>&1 || fail "the output is not valid UTF-8"
if LC_ALL=C grep -qaP '[\x00-\x07\x0b\x0c\x10-\x1a\x1c-\x1f\x7f]' "$raw"; then
  fail "a control byte reached the terminal: $(LC_ALL=C grep -aoP '[\x00-\x07\x0b\x0c\x10-\x1a\x1c-\x1f\x7f]' "$raw" | od -c | head -2)"
fi
LC_ALL=C grep -qaP '\xc2[\x80-\x9f]' "$raw" && fail "a C1 control character reached the terminal"
for sequence in $'\e]0;PWNED' $'\e[31;5mZQ' $'\ecK' $'\e[?5hV' $'\e]ZT' \
  $'A\x7fB' $'C\bD' $'E\tF' $'G\x0eH' $'I\x0fJ' $'L\x0cM' $'N\x0bO' $'P\x05R'; do
  LC_ALL=C grep -qaF -- "$sequence" "$raw" && fail "the name's $(printf %q "$sequence") reached the terminal"
done
for glyphs in "←]0;PWNED•" "←[31;5mZQ" "¢?5hV" "¥ZT£" "A⌂B" "C◘D" "E○F" "G♫H" "I☼J" "L♀M" "N♂O" "P♣R"; do
  grep -qaF -- "$glyphs" "$raw" || fail "the glyphs $glyphs are not in the output"
done

# --- Signals at the menu --------------------------------------------------------
cp "$src/data/innname.txt" "$data/innname.txt"
for how in TERM HUP; do
  tmux_start "$bin" "${options[@]}"
  tmux_wait_for " 12. Quit"
  kill -s "$how" "$(tmux_program_pid)"
  case $how in TERM) want=143 ;; HUP) want=129 ;; esac
  expect_eq "$(tmux_wait_exit)" "$want" "status after SIG$how"
  tmux_terminal_restored
done

# A hang-up that the parent ignores (nohup, trap '' HUP) stays ignored: the
# program goes on at the menu and ends by Quit with status 0.
tmux_start bash -c 'trap "" HUP; exec "$@"' ignoring "$bin" "${options[@]}"
wait_highlight " 1. Entrance"
kill -s HUP "$(tmux_program_pid)"
tmux_send Down
wait_highlight " 2. Layout"
tmux_send F12
expect_eq "$(tmux_wait_exit)" 0 "status after an ignored SIGHUP and Quit"
tmux_terminal_restored

# --- Ctrl-Z and fg --------------------------------------------------------------
tmux_start "$bin" "${options[@]}"
wait_highlight " 1. Entrance"
tmux_send Down
wait_highlight " 2. Layout"
tmux_send Down
wait_highlight " 3. Food"
tmux_wait_gone "You enter"
screen=$(tmux_capture)
tmux_suspend
tmux_suspended_restored
tmux_pane_lacks " 12. Quit" || fail "the menu still shown while suspended"
tmux_resume
tmux_wait_for " 12. Quit"
same_screen() { [[ "$(tmux_capture)" == "$screen" ]]; }
tmux_wait_until 10 same_screen || fail "the screen after fg differs from the one before Ctrl-Z"
# Still at the menu, reading keys.
tmux_send Up
wait_highlight " 2. Layout"
tmux_send Down
wait_highlight " 3. Food"

# --- One column or one row too few ----------------------------------------------
screen=$(tmux_capture)
for size in "79 25" "80 23"; do
  # shellcheck disable=SC2086
  tmux_resize $size
  tmux_wait_for "at least 80 columns by 24 rows"
  tmux_pane_lacks " 12. Quit" || fail "menu drawn in a terminal of $size"
  tmux_resize 80 25
  tmux_wait_until 10 same_screen || fail "the screen after $size and back differs"
done
# 80x24, the size most terminal windows open at: the menu, rows 1 to 24.
tmux_resize 80 24
tmux_wait_for " 12. Quit"
tmux_pane_lacks "at least 80 columns" || fail "80x24 refused"
expect_eq "$(tmux_capture | head -n 24)" "$(head -n 24 <<<"$screen")" "rows 1 to 24 on 80x24"
tmux_resize 80 25
tmux_wait_until 10 same_screen || fail "the screen after 80x24 and back differs"
tmux_send F12
expect_eq "$(tmux_wait_exit)" 0 "status after Quit"
tmux_terminal_restored

# --- A data file error on the menu screen ---------------------------------------
# "END!" inside a list the search passes over, written while the program
# runs (a file the check before the screen saw would stop it there): the
# message, then the end, with no key awaited.
tmux_start "$bin" "${options[@]}"
wait_highlight " 1. Entrance"
printf 'Volokon\r\n2\r\nEND!\r\nThe Bell\r\nKaledia\r\n1\r\nThe Crown\r\nEND!\r\n' >"$data/innname.txt"
tmux_send F11
expect_eq "$(tmux_wait_exit)" 1 "status after ERROR IN DATA FILE"
tmux_terminal_restored
tmux_capture_all | grep -qF "ERROR IN DATA FILE" || fail "the message is not left on the terminal"

echo "terminal hardening: ok"
