# The data search path through the real program: HOSTELRY_DATA_DIR and
# --data-dir each stand alone, --data-dir first; on the path a Menu.txt in
# the current directory is read in place of the installed one while the
# names still come from the installed innname.txt; a program with no data
# anywhere says which file is missing, where it looked and what to do.
#
# Usage: bash data_search.sh PATH_TO_HOSTELRY SOURCE_DIR
set -u
source "$(dirname "$0")/lib/checks.bash" "$@"
command -v jq >/dev/null || { echo "FAIL: jq is needed" >&2; exit 1; }

localities=("No Locale" Volokon Kaledia Greycloak Allacia Vallachai Tarkhe Farhaven Drekmir)
# names DIR NAME: an innname.txt in DIR whose every locality has NAME alone.
names() {
  mkdir -p "$1"
  for locality in "${localities[@]}"; do printf '%s\n1\n%s\n' "$locality" "$2"; done >"$1/innname.txt"
  printf 'END!\n' >>"$1/innname.txt"
  cp "$source_dir/data/Menu.txt" "$1/"
}
names "$work/env" "The Variable Inn"
names "$work/option" "The Option Inn"
# A clean environment: no user or system data directories.
clean=(env -u HOSTELRY_DATA_DIR HOME="$work/home" XDG_DATA_DIRS=/nonexistent)
# roll [VAR=VALUE...]: an inn, in JSON, with those variables set.
roll() { "${clean[@]}" "$@" "$binary" --print --format json --seed 3 --class high --size very-large --locality kaledia; }

name=$(cd "$work" && roll HOSTELRY_DATA_DIR="$work/env" | jq -r .innName)
[[ "$name" == "The Variable Inn" ]] || fail "HOSTELRY_DATA_DIR: the name is [$name]"
name=$(cd "$work" && "${clean[@]}" HOSTELRY_DATA_DIR="$work/env" "$binary" --print --format json --seed 3 \
  --class high --size very-large --locality kaledia --data-dir "$work/option" | jq -r .innName)
[[ "$name" == "The Option Inn" ]] || fail "--data-dir does not win over HOSTELRY_DATA_DIR: [$name]"
# HOSTELRY_DATA_DIR is the whole path: a directory without Menu.txt fails.
rm "$work/env/Menu.txt"
out=$(cd "$work" && roll HOSTELRY_DATA_DIR="$work/env" 2>&1)
[[ "$out" == *"$work/env/Menu.txt"* ]] || fail "HOSTELRY_DATA_DIR without Menu.txt: $out"

# File by file: the current directory's Menu.txt, the installed innname.txt.
here="$work/here"
mkdir -p "$here"
for course in SPIRITS DRINK DESSERT MEAT BREAD SOUP; do
  printf '%s\n' "$course"
  for class in "high class" "middle class" "low class"; do printf '%s\n1\nhouse %s\n' "$class" "$course"; done
done >"$here/Menu.txt"
printf 'END!\n' >>"$here/Menu.txt"
inn=$(cd "$here" && roll)
[[ "$(jq -r .foodText <<<"$inn")" == *"house BREAD"* ]] || fail "the current directory's Menu.txt is not read: $inn"
shipped=$("$binary" --print --format json --seed 3 --class high --size very-large --locality kaledia \
  --data-dir "$source_dir/data" | jq -r .innName)
[[ "$(jq -r .innName <<<"$inn")" == "$shipped" ]] || fail "the name does not come from the installed innname.txt"
checked=$(cd "$here" && "${clean[@]}" "$binary" --check-data)
[[ "$checked" == *"./Menu.txt: ok (code page 437, LF line ends)"* && "$checked" != *"$here/"* ]] ||
  fail "--check-data does not check ./Menu.txt: $checked"

# Nowhere: the program alone in a bin/ of its own.
mkdir -p "$work/alone/bin"
cp "$binary" "$work/alone/bin/"
out=$(cd "$work" && "${clean[@]}" "$work/alone/bin/hostelry" --print 2>&1)
status=$?
[[ $status -eq 1 ]] || fail "no data anywhere: status $status"
plain=$(sed -n 2p <<<"$out")
[[ "$plain" == "hostelry: the data file innname.txt was not found; looked for ./innname.txt, $work/home/.local/share/hostelry/innname.txt, /nonexistent/hostelry/innname.txt, $work/alone/share/hostelry/innname.txt"* ]] ||
  fail "no data anywhere: the plain line is [$plain]"
[[ "$plain" == *"--init-data"* && "$plain" == *"--data-dir"* ]] || fail "the plain line says nothing to do: $plain"

finish data_search
