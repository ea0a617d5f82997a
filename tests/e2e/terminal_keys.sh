# Keys through the real terminal backend: every key the PC keyboard has a
# code for arrives as that code, under tmux's own terminal type and under
# screen's. The test-card probe shows the bytes of each key it reads.
source "$(dirname "$0")/lib/tmux.bash"
# The probe drops no key and prints each in one write, and every key below
# waits for its echo: a short settle before the next one is enough.
TMUX_E2E_SETTLE=${TMUX_E2E_SETTLE:-0.1}
probe="${HOSTELRY_TERMINAL_PROBE:-$(dirname "$1")/tests/hostelry_terminal_probe}"

# tmux key name | bytes the program must read
cases=(
  "Up|0,72" "Down|0,80" "Left|0,75" "Right|0,77"
  "Home|0,71" "End|0,79" "PPage|0,73" "NPage|0,81" "IC|0,82" "DC|0,83"
  "F1|0,59" "F2|0,60" "F3|0,61" "F4|0,62" "F5|0,63" "F6|0,64"
  "F7|0,65" "F8|0,66" "F9|0,67" "F10|0,68" "F11|0,133" "F12|0,134"
  "Enter|13" "Escape|27" "BSpace|8" "C-h|8" "Tab|9" "BTab|0,15"
  "a|97" "P|80" "+|43" "-|45" ">|62" "C-a|1"
)

for term in tmux-256color screen; do
  TMUX_E2E_TERM=$term
  tmux_start "$probe"
  tmux_wait_for READY
  n=0
  for case in "${cases[@]}"; do
    key=${case%%|*}
    bytes=${case#*|}
    tmux_send "$key"
    n=$((n + 1))
    tmux_wait_row 25 "KEY $n: $bytes" 5
  done
  # A character outside ASCII arrives as its code page 437 byte.
  tmux_type "é"
  n=$((n + 1))
  tmux_wait_row 25 "KEY $n: 130" 5
  tmux_send q
  expect_eq "$(tmux_wait_exit)" 0 "exit status under $term"
  tmux_terminal_restored
done
echo "terminal keys: ok"
