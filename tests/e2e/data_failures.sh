# The data files through the real program in print mode: each broken name
# file ends the run with its message on standard error, nothing on standard
# output and exit status 1; the shipped files give every inn a name and an
# entrance sentence.
#
# Usage: bash data_failures.sh PATH_TO_HOSTELRY SOURCE_DIR
source "$(dirname "$0")/lib/checks.bash" "$@"
command -v jq >/dev/null || { echo "FAIL: jq is needed to read the JSON lines" >&2; exit 1; }

# A valid Menu.txt for the fixture directories: the shipped one when there is
# one, else one entry in every class of every course.
write_menu() {
  if [[ -f "$source_dir/data/Menu.txt" ]]; then
    cp "$source_dir/data/Menu.txt" "$1/Menu.txt"
    return
  fi
  local course class
  for course in SPIRITS DRINK DESSERT MEAT BREAD SOUP; do
    printf '%s\r\n' "$course"
    for class in "high class" "middle class" "low class"; do
      printf '%s\r\n1\r\n%s\r\n' "$class" "$course fare"
    done
  done >"$1/Menu.txt"
  printf 'END!\r\n' >>"$1/Menu.txt"
}

# fixture NAME BYTES: a data directory whose innname.txt holds BYTES (printf
# format); BYTES "-" leaves innname.txt out.
fixture() {
  local dir="$work/$1"
  mkdir -p "$dir"
  write_menu "$dir"
  if [[ "$2" != "-" ]]; then
    # shellcheck disable=SC2059
    printf "$2" >"$dir/innname.txt"
  fi
  echo "$dir"
}

# expect_failure NAME DIR MESSAGE: the run fails with MESSAGE on stderr.
expect_failure() {
  local name=$1 dir=$2 message=$3 status
  "$binary" --print --format json --seed 1 --locality Kaledia --data-dir "$dir" \
    >"$work/out" 2>"$work/err"
  status=$?
  [[ $status -eq 1 ]] || fail "$name: exit status $status, wanted 1"
  grep -qF -- "$message" "$work/err" || fail "$name: stderr lacks '$message': $(cat "$work/err")"
  grep -qF -- "innname.txt" "$work/err" || fail "$name: stderr does not name innname.txt"
  [[ $(wc -l <"$work/err") -eq 2 ]] || fail "$name: stderr is not two lines: $(cat "$work/err")"
  sed -n 2p "$work/err" | grep -q "^hostelry: the data file .*innname.txt.*--init-data" ||
    fail "$name: no plain line: $(cat "$work/err")"
  [[ ! -s "$work/out" ]] || fail "$name: an inn was written: $(cat "$work/out")"
}

expect_failure "missing innname.txt" "$(fixture missing -)" "File not found"
expect_failure "missing section" \
  "$(fixture nosection 'Volokon\r\n1\r\nZum Krug\r\nkaledia\r\n1\r\nThe Bell\r\nEND!\r\n')" \
  "ERROR IN DATA FILE"
expect_failure "no END!" "$(fixture noend 'Volokon\r\n1\r\nZum Krug\r\n')" \
  "Input past end of file"
# A count of 5000 over two names: all but 1 in 2500 draws reach past the end.
expect_failure "list shorter than its count" \
  "$(fixture short 'Kaledia\r\n5000\r\nThe Bell\r\nThe Lamb\r\n')" "Input past end of file"
expect_failure "count that is no number" "$(fixture badcount 'Kaledia\r\nmany\r\nThe Bell\r\nEND!\r\n')" \
  "ERROR IN DATA FILE"

# The shipped data: every locality, named inns (very large, high class) and
# small low-class ones, which are always nameless.
for locality in 0 1 2 3 4 5 6 7 8; do
  "$binary" --print --format json --seed "$((locality + 11))" --class high --size very-large \
    --locality "$locality" --count 12 --data-dir "$source_dir/data" >"$work/out" 2>"$work/err"
  status=$?
  [[ $status -eq 0 ]] || fail "locality $locality: exit status $status: $(cat "$work/err")"
  [[ $(wc -l <"$work/out") -eq 12 ]] || fail "locality $locality: not 12 inns"
  while IFS=$'\t' read -r name entrance; do
    [[ -n "$name" && "$name" != "#G(This"* ]] || fail "locality $locality: no name: '$name'"
    [[ "$entrance" == "You enter a very large, "*"by the name of $name with "*'.^' ]] ||
      fail "locality $locality: entrance does not name '$name': $entrance"
  done < <(jq -r '"\(.innName)\t\(.entranceText)"' "$work/out")
done

"$binary" --print --format json --seed 5 --class low --size small --data-dir "$source_dir/data" \
  >"$work/out" 2>"$work/err" || fail "small low-class run failed: $(cat "$work/err")"
name=$(jq -r .innName "$work/out")
word=$(jq -r .establishmentWord "$work/out")
[[ "$name" == "#G(This $word has no name; locals simply call it 'The $word')#Z" ]] ||
  fail "small low-class inn is not nameless: $name"
[[ "$(jq -r .entranceText "$work/out")" == "You enter a small, "* ]] || fail "no entrance sentence"

# A data file that is there but cannot be read: the report stays "File not
# found", the plain line says why, in the checker's words.
unreadable="$work/unreadable"
mkdir -p "$unreadable"
cp "$source_dir/data/innname.txt" "$unreadable/"
mkfifo "$unreadable/Menu.txt"
timeout 10 "$binary" --print --seed 1 --data-dir "$unreadable" >"$work/out" 2>"$work/err"
status=$?
[[ $status -eq 1 ]] || fail "unreadable Menu.txt: exit status $status"
grep -q "^hostelry: File not found in module HOSTELRY" "$work/err" || fail "unreadable Menu.txt: no report line: $(cat "$work/err")"
grep -qF "hostelry: the data file $unreadable/Menu.txt is not a regular file (" "$work/err" ||
  fail "unreadable Menu.txt: the plain line does not say why: $(cat "$work/err")"
"$binary" --check-data --data-dir "$unreadable" 2>&1 | grep -qF "$unreadable/Menu.txt: error: is not a regular file" ||
  fail "unreadable Menu.txt: the checker's words differ"

finish "data failures"
