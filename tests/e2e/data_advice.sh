# The plain advice after a data file's failure, and the checker's verdict on
# warnings: the advice names the failing file by its path, and the
# --check-data command it suggests runs as printed, its --data-dir quoted
# (a directory with a blank, or named "~", which the shell would expand);
# --check-data on files with warnings only lists them and exits 1, as the
# README says ("0 when it found nothing and 1 otherwise").
#
# Usage: bash data_advice.sh PATH_TO_HOSTELRY SOURCE_DIR
source "$(dirname "$0")/lib/checks.bash" "$@"

# The suggested command names the program "hostelry": a directory on the
# PATH has it as that name.
mkdir -p "$work/bin" "$work/home"
ln -s "$binary" "$work/bin/hostelry"

# dir_with_short_names DIR: the shipped Menu.txt and a name file that ends
# before its END! (a section the search runs off the end looking for).
dir_with_short_names() {
  mkdir -p "$1"
  cp "$data/Menu.txt" "$1/Menu.txt"
  printf 'Volokon\r\n1\r\nZum Krug\r\n' >"$1/innname.txt"
}

# advice_runs DIR_OPTION WHAT: a run on the broken directory fails; its
# advice names DIR_OPTION/innname.txt; the command it suggests, run by the
# shell as printed (HOME elsewhere, so an unquoted "~" would go there),
# checks that same directory and finds the file's error.
advice_runs() {
  local dir=$1 what=$2 err advice command checked
  err=$(cd "$work" && "$binary" --print --seed 1 --class high --size very-large --locality kaledia --data-dir "$dir" 2>&1 >/dev/null)
  [[ "$err" == *"Input past end of file"* ]] || { fail "$what: not Input past end of file: $err"; return; }
  advice=$(sed -n 2p <<<"$err")
  [[ "$advice" == "hostelry: the data file $dir/innname.txt ends before"* ]] ||
    fail "$what: the advice does not name the file by its path: $advice"
  command=$(sed -n 's/.* Run \(hostelry --check-data .*\) to see where; .*/\1/p' <<<"$advice")
  [[ -n "$command" ]] || { fail "$what: no --check-data command in the advice: $advice"; return; }
  checked=$(cd "$work" && env PATH="$work/bin:$PATH" HOME="$work/home" bash -c "$command" 2>&1)
  [[ "$checked" == *"$dir/innname.txt:"*": error: "* ]] ||
    fail "$what: the suggested command [$command] did not check $dir: $checked"
}
dir_with_short_names "$work/my inns"
advice_runs "$work/my inns" "a directory with a blank"
dir_with_short_names "$work/~"
advice_runs "~" "a directory named ~"

# Warnings only: an unknown locality's section in the shipped names.
warned="$work/warned"
mkdir -p "$warned"
cp "$data/Menu.txt" "$warned/Menu.txt"
awk '/^END!/ { printf "Atlantis\r\n1\r\nThe Deep\r\n" } { print }' "$data/innname.txt" >"$warned/innname.txt"
out=$("$binary" --check-data --data-dir "$warned" 2>&1)
status=$?
check "--check-data exits 1 on warnings only" test "$status" -eq 1
check "... and lists them as warnings, not errors" \
  bash -c '[[ "$1" == *"innname.txt:"*": warning: "*"Atlantis"* && "$1" != *": error: "* ]]' _ "$out"
check "... and says how many" grep -qF "$warned/innname.txt: 1 warning" <<<"$out"
out=$("$binary" --check-data --data-dir "$data" 2>&1)
check "--check-data exits 0 on the shipped files, which have nothing" test $? -eq 0

finish data_advice
