# The terminal program's screens for the cases of screen_cases.txt, for the
# page test to compare with: for each case the program runs in an 80x25
# tmux pane on the shipped data, gets the keys one at a time, each once the
# screen has settled, and the pane's cells with their colours are written to
# OUT/NAME.ansi.
#
#   bash tests/web/terminal_screens.sh PROGRAM SOURCE_DIR OUT
source "$(dirname "$0")/../e2e/lib/tmux.bash"
bin=$1
src=$2
out=$3
mkdir -p "$out"

capture() { tmux_e2e capture-pane -e -N -p -t "$TMUX_E2E_TARGET"; }
# The highlight (yellow on brown) is drawn and the screen stays the same a
# moment: the program waits for a key.
settled() {
  local before
  before=$(capture)
  [[ "$before" == *$'\e[38;5;227m\e[48;5;130m'* || "$before" == *$'\e[48;5;130m\e[38;5;227m'* || "$before" == *"38;5;227;48;5;130m"* ]] || return 1
  sleep 0.3
  [[ "$(capture)" == "$before" ]]
}

while read -r name address keys; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  args=()
  IFS='&' read -r -a parts <<<"$address"
  for part in "${parts[@]}"; do args+=("--${part%%=*}" "${part#*=}"); done
  tmux_start "$bin" --data-dir "$src/data" "${args[@]}"
  tmux_wait_until 20 settled || fail "$name: the first screen never settled"
  for step in $keys; do
    # "PAGE|KEYS": the terminal types KEYS, one at a time.
    [[ "$step" == *"|"* ]] && step=${step#*|}
    IFS=, read -r -a typed <<<"$step"
    for key in "${typed[@]}"; do
      tmux_send "$key"
      sleep 0.1
      tmux_wait_until 20 settled || fail "$name: the screen never settled after $key"
    done
  done
  capture >"$out/$name.ansi"
done <"$(dirname "$0")/screen_cases.txt"
