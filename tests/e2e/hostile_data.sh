# Hostile data files through the real program in print mode: every broken,
# huge or strange file either gives an inn or ends the run with one message
# report line and a plain line on standard error, exit status 1 and nothing on standard output; no
# byte of the data reaches the output as a control character; a 100 MB name
# file is read whole in memory within twice its size, and checked within
# three times its size.
#
# Usage: bash hostile_data.sh PATH_TO_HOSTELRY SOURCE_DIR
# HOSTELRY_SANITIZED, when set, names the sanitizers the binary was built
# with; the memory and time limits then do not apply (the sanitizers' own
# memory and slowdown would swamp them), the run itself is still checked.
source "$(dirname "$0")/lib/checks.bash" "$@"
command -v jq >/dev/null || { echo "FAIL: jq is needed to read the JSON lines" >&2; exit 1; }

# fixture NAME: a data directory holding the shipped Menu.txt and innname.txt,
# for a case to overwrite one of them.
fixture() {
  local dir="$work/$1"
  mkdir -p "$dir"
  cp "$source_dir/data/Menu.txt" "$source_dir/data/innname.txt" "$dir/"
  echo "$dir"
}

# names NAME BYTES: a fixture whose innname.txt holds BYTES (printf format).
names() {
  local dir
  dir=$(fixture "$1")
  # shellcheck disable=SC2059
  printf "$2" >"$dir/innname.txt"
  echo "$dir"
}

# roll DIR [RUNNER...]: one very large high-class inn of Kaledia (such an inn
# always carries the name drawn), output in $work/out and $work/err.
roll() {
  local dir=$1
  shift
  "$@" "$binary" --print --format json --seed 7 --class high --size very-large --locality Kaledia \
    --data-dir "$dir" >"$work/out" 2>"$work/err"
}

# expect_failure CASE DIR FILE MESSAGE [RUNNER...]: the run fails with the
# report line holding MESSAGE and a plain line naming FILE, and writes
# nothing else.
expect_failure() {
  local name=$1 dir=$2 file=$3 message=$4 status
  shift 4
  roll "$dir" "$@"
  status=$?
  [[ $status -eq 1 ]] || fail "$name: exit status $status, wanted 1"
  grep -qF -- "$message" "$work/err" || fail "$name: stderr lacks '$message': $(head -c 300 "$work/err")"
  grep -qF -- "$file" "$work/err" || fail "$name: stderr does not name $file"
  # The report line, then the plain line that names the file and the fix.
  [[ $(wc -l <"$work/err") -eq 2 ]] || fail "$name: stderr is not two lines: $(head -c 300 "$work/err")"
  sed -n 2p "$work/err" | grep -q "^hostelry: the data file .*$file.*--data-dir" ||
    fail "$name: no plain line: $(head -c 300 "$work/err")"
  [[ ! -s "$work/out" ]] || fail "$name: something was written to stdout: $(head -c 300 "$work/out")"
}

# expect_name CASE DIR NAME: the run gives an inn whose name is NAME (as
# UTF-8, the way the JSON carries it).
expect_name() {
  local name=$1 dir=$2 wanted=$3 status
  roll "$dir"
  status=$?
  [[ $status -eq 0 ]] || { fail "$name: exit status $status: $(head -c 300 "$work/err")"; return; }
  [[ $(wc -l <"$work/out") -eq 1 ]] || fail "$name: not one JSON line"
  [[ "$(jq -r .innName "$work/out")" == "$wanted" ]] ||
    fail "$name: name is '$(jq -r .innName "$work/out" | head -c 200)', wanted '$wanted'"
}

# --- Files that are missing, not files, or unreadable -----------------------
for file in innname.txt Menu.txt; do
  dir=$(fixture "missing-$file")
  rm "$dir/$file"
  expect_failure "missing $file" "$dir" "$file" "File not found"

  dir=$(fixture "directory-$file")
  rm "$dir/$file"
  mkdir "$dir/$file"
  expect_failure "a directory in place of $file" "$dir" "$file" "File not found"

  # Neither may hang the run: a named pipe nobody writes to, and a device
  # that never ends.
  dir=$(fixture "pipe-$file")
  rm "$dir/$file"
  mkfifo "$dir/$file"
  expect_failure "a named pipe in place of $file" "$dir" "$file" "File not found" timeout 20
  dir=$(fixture "device-$file")
  ln -sf /dev/zero "$dir/$file"
  expect_failure "/dev/zero in place of $file" "$dir" "$file" "File not found" timeout 20
  timeout 20 "$binary" --check-data --data-dir "$work/pipe-$file" >"$work/out" 2>&1
  [[ $? -eq 1 ]] && grep -qF "$file: error: is not a regular file" "$work/out" ||
    fail "--check-data of a named pipe: $(head -c 300 "$work/out")"

  dir=$(fixture "unreadable-$file")
  chmod 000 "$dir/$file"
  if [[ $(id -u) -ne 0 ]]; then
    expect_failure "unreadable $file" "$dir" "$file" "File not found"
  elif command -v setpriv >/dev/null && setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null &&
    chmod a+rx "$work" "$dir" && setpriv --reuid=65534 --regid=65534 --clear-groups "$binary" --version >/dev/null 2>&1; then
    # Root reads a mode-000 file all the same: run the case as nobody.
    expect_failure "unreadable $file (as nobody)" "$dir" "$file" "File not found" \
      setpriv --reuid=65534 --regid=65534 --clear-groups
  else
    echo "skip: unreadable $file: running as root, and no way to run the binary as another user"
  fi
done

# --- Structure ---------------------------------------------------------------
expect_failure "no END! and no section" "$(names noend 'Volokon\r\n1\r\nThe Bell\r\n')" \
  innname.txt "Input past end of file"
expect_failure "END! inside a list passed over" \
  "$(names endinlist 'Volokon\r\n3\r\nThe Bell\r\nEND!\r\nThe Lamb\r\nKaledia\r\n1\r\nThe Crown\r\nEND!\r\n')" \
  innname.txt "ERROR IN DATA FILE"
dir=$(fixture menu-endinlist)
{ printf 'WINE\r\n2\r\nEND!\r\nred\r\n'; cat "$source_dir/data/Menu.txt"; } >"$dir/Menu.txt"
expect_failure "END! inside a list of Menu.txt" "$dir" Menu.txt "ERROR IN DATA FILE"
# The draw k of 1..32767 lies beyond the one name but in 2 of 32767 draws.
expect_failure "list shorter than its count" \
  "$(names short 'Kaledia\r\n32767\r\nThe Bell\r\nEND!\r\n')" innname.txt "Input past end of file"
expect_name "line ends of CR alone" "$(names cronly 'Volokon\r1\rThe Bell\rKaledia\r1\rThe Crown\rEND!\r')" \
  "The Crown"
expect_name "line ends of LF alone" "$(names lfonly 'Volokon\n1\nThe Bell\nKaledia\n1\nThe Crown\nEND!\n')" \
  "The Crown"
expect_name "Ctrl-Z ends the file, NUL is dropped" \
  "$(names ctrlz 'Kaledia\r\n1\r\nThe\0 Crown\r\nEND!\r\n\032Kaledia')" "The Crown"

# --- Every form of a count ---------------------------------------------------
# Valid: digits, optionally led by "-" (minus zero is zero), blanks around;
# 0 returns the field after it all the same.
for count in 1 01 ' 1 ' -0 0; do
  expect_name "count '$count'" "$(names "count$count" "Kaledia\r\n$count\r\nThe Crown\r\nThe Lamb\r\nEND!\r\n")" \
    "The Crown"
done
# Anything else, a negative count or one beyond 32767 is a data file error.
for count in '' '+1' '1x' '1.0' '1e2' '0x1' '-' '-1' '-32768' '32768' '99999999999999999999' 'one'; do
  expect_failure "count '$count'" "$(names "bad$count" "Kaledia\r\n$count\r\nThe Crown\r\nEND!\r\n")" \
    innname.txt "ERROR IN DATA FILE"
done
# A count ends at a blank: "1 2" is the count 1, and "2" the field after it.
expect_name "count '1 2'" "$(names count12 'Kaledia\r\n1 2\r\nThe Crown\r\nEND!\r\n')" "2"
# The largest count, over a list that long.
dir=$(fixture count32767)
{
  printf 'Kaledia\r\n32767\r\n'
  for ((i = 1; i <= 32767; i++)); do printf 'The Crown\r\n'; done
  printf 'END!\r\n'
} >"$dir/innname.txt"
expect_name "count 32767" "$dir" "The Crown"

# --- Long lines --------------------------------------------------------------
long=$(head -c 1048576 /dev/zero | tr '\0' 'A')
dir=$(fixture longname)
printf 'Kaledia\r\n1\r\n%s\r\nEND!\r\n' "$long" >"$dir/innname.txt"
expect_name "a name of 1 MB" "$dir" "$long"
dir=$(fixture longline)
printf 'Volokon\r\n1\r\n%s\r\nKaledia\r\n1\r\nThe Crown\r\nEND!\r\n' "$long" >"$dir/innname.txt"
expect_name "a line of 1 MB passed over" "$dir" "The Crown"
unset long

# --- Garbage -----------------------------------------------------------------
# A compiled program as a data file, and pseudo-random bytes from a fixed
# seed: the run gives an inn or fails with one of the data messages.
expect_garbage() {
  local name=$1 dir=$2 status
  roll "$dir"
  status=$?
  if [[ $status -eq 0 ]]; then
    jq -e .innName "$work/out" >/dev/null || fail "$name: no JSON inn on stdout"
  else
    [[ $status -eq 1 ]] || fail "$name: exit status $status, wanted 0 or 1"
    grep -qE 'Input past end of file|ERROR IN DATA FILE' "$work/err" ||
      fail "$name: stderr: $(head -c 300 "$work/err")"
    [[ $(wc -l <"$work/err") -eq 2 ]] || fail "$name: stderr is not the report line and the plain line"
    [[ ! -s "$work/out" ]] || fail "$name: something was written to stdout"
  fi
}
dir=$(fixture garbage-binary)
cp "$binary" "$dir/innname.txt"
expect_garbage "a compiled program as innname.txt" "$dir"
cp "$binary" "$dir/Menu.txt"
expect_garbage "a compiled program as both files" "$dir"
dir=$(fixture garbage-random)
RANDOM=42
for ((i = 0; i < 4096; i++)); do printf "\\x$(printf %02x $((RANDOM % 256)))"; done >"$dir/garbage"
{ cat "$dir/garbage"; printf '\r\nKaledia\r\n1\r\nThe Crown\r\nEND!\r\n'; } >"$dir/innname.txt"
expect_garbage "random bytes before the section" "$dir"
{ printf 'Kaledia\r\n1\r\n'; cat "$dir/garbage"; } >"$dir/innname.txt"
expect_garbage "random bytes as the name" "$dir"

# --- Control bytes and the upper half of the code page in names --------------
# The JSON must be valid UTF-8 with no control character anywhere: every byte
# of a name stands as its code page 437 glyph.
no_control_bytes() {  # no_control_bytes CASE FILE
  LC_ALL=C grep -qP '[\x00-\x09\x0b-\x1f\x7f]' "$2" && fail "$1: a raw control byte in the output"
  iconv -f UTF-8 -t UTF-8 "$2" >/dev/null 2>&1 || fail "$1: the output is not valid UTF-8"
  LC_ALL=C grep -qP '\xc2[\x80-\x9f]' "$2" && fail "$1: a C1 control character in the output"
  return 0
}
# ESC [ 2 J, an OSC title ended by BEL and by ST, the 8-bit CSI and OSC,
# DEL, and every other C0 byte that a name can hold (NUL, LF, CR and
# Ctrl-Z are the reader's own).
controls='The \033[2J\033[31mRed\033]0;pwned\007 \033]2;x\033\\ \233H \235y\007 \177'
for ((b = 1; b < 32; b++)); do
  case $b in 10 | 13 | 26) ;; *) controls+="\\$(printf %03o $b)" ;; esac
done
dir=$(names controls "Kaledia\r\n1\r\n$controls\r\nEND!\r\n")
roll "$dir" || fail "control bytes: exit status $?: $(head -c 300 "$work/err")"
no_control_bytes "control bytes" "$work/out"
name=$(jq -r .innName "$work/out")
# shellcheck disable=SC2059
raw=$(printf "$controls" | wc -c)
glyphs=$(jq -r '.innName | length' "$work/out")
[[ $glyphs -eq $raw ]] || fail "control bytes: $glyphs characters for $raw bytes"
for glyph in '←' '•' '⌂' '¢' '¥' '☺'; do
  [[ "$name" == *"$glyph"* ]] || fail "control bytes: the name lacks the glyph $glyph"
done
[[ "$(jq -r .entranceText "$work/out")" == *"$name"* ]] || fail "control bytes: entrance lacks the name"

# The other formats, and the checker's report quoting the name: the same
# glyphs, no control byte but the ansi format's own colour sequences.
for format in text markdown ansi; do
  colour=(); [[ $format == ansi ]] && colour=(--color always)
  "$binary" --print --format "$format" "${colour[@]}" --seed 7 --class high --size very-large \
    --locality Kaledia --data-dir "$dir" >"$work/out" 2>"$work/err" ||
    fail "control bytes, $format: exit status $?: $(head -c 300 "$work/err")"
  # (Markdown escapes some punctuation of the name, so look for glyphs.)
  for glyph in '←' '•' '⌂' '¢' '¥' '☺'; do
    grep -qaF -- "$glyph" "$work/out" || fail "control bytes, $format: the glyph $glyph is not in the output"
  done
  if [[ $format == ansi ]]; then
    # Remove the colour sequences the format writes itself; nothing else may
    # remain.
    LC_ALL=C sed 's/\x1b\[[0-9;]*m//g' "$work/out" >"$work/plain"
    no_control_bytes "control bytes, $format" "$work/plain"
  else
    no_control_bytes "control bytes, $format" "$work/out"
  fi
done
# A comma makes the checker quote both halves of the name.
printf 'Kaledia\r\n1\r\n\033]0;PWNED\007, \233\033[2J\r\nEND!\r\n' >"$dir/innname.txt"
"$binary" --check-data --data-dir "$dir" >"$work/out" 2>"$work/err"
[[ $? -eq 1 ]] || fail "--check-data: a split name is not reported"
grep -qF -- '"←]0;PWNED•"' "$work/out" || fail "--check-data: the name is not quoted as its glyphs: $(head -c 300 "$work/out")"
no_control_bytes "--check-data" "$work/out"

high=''
for ((b = 128; b < 256; b++)); do high+="\\$(printf %03o $b)"; done
dir=$(names high "Kaledia\r\n1\r\n$high\r\nEND!\r\n")
# shellcheck disable=SC2059
expect_name "bytes 128..255" "$dir" "$(printf "$high" | iconv -f CP437 -t UTF-8)"
no_control_bytes "bytes 128..255" "$work/out"

# --- A 100 MB name file ------------------------------------------------------
# The wanted section stands behind a million names: the reader takes in the
# whole file. A limit check, with generous room: peak memory under twice the
# file's size and a run under 10 s; the check of the same file under three
# times its size and 10 s.
dir=$(fixture huge)
{
  printf 'Volokon\r\n32767\r\n'
  yes $'The Long Hall of the Thousand Tankards, where the barrels stand in rows beyond counting!!\r' |
    head -n 1100000
  printf 'Kaledia\r\n1\r\nThe Crown\r\nEND!\r\n'
} >"$dir/innname.txt"
size=$(stat -c %s "$dir/innname.txt")
[[ $size -ge 100000000 ]] || fail "huge: the file is only $size bytes"

# peak_run DIR: runs the case and sets peak_kb and seconds.
peak_run() {
  local start end
  start=$(date +%s.%N)
  if [[ -x /usr/bin/time ]]; then
    roll "$1" /usr/bin/time -f '%M' -o "$work/time"
    status=$?
    peak_kb=$(tail -1 "$work/time")
  else
    # Without time(1): sample the high-water mark from /proc while it runs.
    "$binary" --print --format json --seed 7 --class high --size very-large --locality Kaledia \
      --data-dir "$1" >"$work/out" 2>"$work/err" &
    local pid=$! hwm
    peak_kb=0
    while hwm=$(sed -n 's/^VmHWM: *\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null) && [[ -n $hwm ]]; do
      ((hwm > peak_kb)) && peak_kb=$hwm
      sleep 0.01
    done
    wait "$pid"
    status=$?
  fi
  end=$(date +%s.%N)
  seconds=$(awk "BEGIN{printf \"%.2f\", $end - $start}")
}
peak_run "$dir"
[[ $status -eq 0 ]] || fail "huge: exit status $status: $(head -c 300 "$work/err")"
[[ "$(jq -r .innName "$work/out")" == "The Crown" ]] || fail "huge: the name behind the million is not found"
echo "huge: $size bytes read, peak ${peak_kb} kB, ${seconds} s"
if [[ -z "${HOSTELRY_SANITIZED:-}" ]]; then
  ((peak_kb < size * 2 / 1024)) || fail "huge: peak memory ${peak_kb} kB, wanted under twice the file's size"
  awk "BEGIN{exit !($seconds < 10)}" || fail "huge: ${seconds} s, wanted under 10 s"
fi
start=$(date +%s.%N)
if [[ -x /usr/bin/time ]]; then
  /usr/bin/time -f '%M' -o "$work/time" "$binary" --check-data --data-dir "$dir" >"$work/out" 2>"$work/err"
  status=$?
  peak_kb=$(tail -1 "$work/time")
else
  "$binary" --check-data --data-dir "$dir" >"$work/out" 2>"$work/err"
  status=$?
  peak_kb=0
fi
seconds=$(awk "BEGIN{printf \"%.2f\", $(date +%s.%N) - $start}")
echo "huge check: peak ${peak_kb} kB, ${seconds} s, status $status"
# The file lacks seven localities (errors), and each of its million lines
# is read as two fields (warnings, past the first few thousand only counted).
grep -q "innname.txt: 7 errors, 1100001 warnings" "$work/out" ||
  fail "huge check: not the summary wanted: $(tail -c 300 "$work/out")"
[[ $(wc -l <"$work/out") -lt 10000 ]] || fail "huge check: every warning listed"
if [[ -z "${HOSTELRY_SANITIZED:-}" ]]; then
  ((peak_kb < size * 3 / 1024)) || fail "huge check: peak memory ${peak_kb} kB, wanted under three times the file's size"
  awk "BEGIN{exit !($seconds < 10)}" || fail "huge check: ${seconds} s, wanted under 10 s"
fi
rm -rf "$dir"

# Past the most the check reads into memory: one error line, no abort.
dir=$(fixture sparse)
truncate -s 129M "$dir/innname.txt"
"$binary" --check-data --data-dir "$dir" >"$work/out" 2>&1
status=$?
[[ $status -eq 1 ]] || fail "129 MB check: exit status $status"
grep -qxF "$dir/innname.txt: error: is larger than 128 MB, the most the check reads into memory" "$work/out" ||
  fail "129 MB check: not the one line wanted: $(head -c 300 "$work/out")"
rm -rf "$dir"

# Ten million empty fields on one line: checked as the program reads them,
# in a few bytes a field, and the line's warning names its first few only.
dir=$(fixture commas)
head -c 10000000 /dev/zero | tr '\0' ',' >"$dir/innname.txt"
/usr/bin/env time -f '%M' -o "$work/time" "$binary" --check-data --data-dir "$dir" >"$work/out" 2>&1
grep -q "^$dir/innname.txt: 10 errors, 1 warning (code page 437, no line ends)$" "$work/out" ||
  fail "comma file: not the summary wanted: $(tail -c 300 "$work/out")"
grep -qF 'is read as 10000000 separate fields, "" and "" and "" and "" and "" and "" and "" and "" and 9999992 more,' \
  "$work/out" || fail "comma file: the line's warning is not cut short: $(head -c 300 "$work/out")"
if [[ -z "${HOSTELRY_SANITIZED:-}" ]]; then
  (($(tail -1 "$work/time") < 100000)) || fail "comma file: peak memory $(tail -1 "$work/time") kB"
fi
rm -rf "$dir"

finish "hostile data"
