# scripts/install PREFIX: builds (here the test's own tree, already built,
# through HOSTELRY_BUILD_TREE) and installs into a temporary prefix, says how
# to put PREFIX/bin on the PATH, and afterwards `hostelry` runs from any
# directory on its installed data, a recipe from a saved note runs as
# pasted, and `man hostelry` finds the installed page.
source "$(dirname "$0")/lib/checks.bash" "$@"
tree=$(cd "$(dirname "$binary")/.." && pwd)
prefix="$work/my prefix"
home="$work/home"
mkdir -p "$home" "$work/elsewhere"

HOSTELRY_BUILD_TREE="$tree" "$source_dir/scripts/install" "$prefix" </dev/null >"$work/install.out" 2>"$work/install.err"
check "scripts/install succeeds" test $? -eq 0
check "it shows the build's progress" grep -q '^hostelry: built in [0-9]* s on [0-9]* cores$' "$work/install.err"
check "it says how to put the prefix on the PATH" \
  grep -qF "export PATH='$prefix/bin':\"\$PATH\"" "$work/install.err"
for file in bin/hostelry share/hostelry/innname.txt share/hostelry/Menu.txt share/man/man1/hostelry.1.gz \
  share/bash-completion/completions/hostelry share/zsh/site-functions/_hostelry \
  share/fish/vendor_completions.d/hostelry.fish share/doc/hostelry/copyright; do
  check "installed: $file" test -f "$prefix/$file"
done

# A user's shell with the prefix on the PATH, from another directory.
user="$work/as-user"
cat >"$user" <<SH
#!/usr/bin/env bash
cd $(printf '%q' "$work/elsewhere") && exec env -u HOSTELRY_DATA_DIR HOME=$(printf '%q' "$home") \
  XDG_DATA_HOME=$(printf '%q' "$home/.local/share") XDG_DATA_DIRS=/nonexistent PATH=$(printf '%q' "$prefix/bin:$PATH") "\$@"
SH
chmod +x "$user"
check "hostelry runs from any directory on its installed data" \
  bash -c '[[ "$("$@" hostelry --print --seed 3 2>&1)" == *"You enter"* ]]' _ "$user"
"$user" hostelry --print --format markdown --seed 9 --class high --size large --out notes >"$work/note.path" ||
  fail "a note could not be written"
recipe=$(python3 -c 'import sys, yaml; t = open(sys.argv[1], encoding="utf-8").read(); print(yaml.safe_load(t[4:].partition("\n---\n")[0])["recipe"])' \
  "$work/elsewhere/$(cat "$work/note.path")")
check "the note's recipe names the program as installed" test "${recipe%% *}" = hostelry
check "and runs as pasted, giving the same inn" \
  bash -c '[[ "$("$1" sh -c "$2 --print --format markdown")" == "$("$1" hostelry --print --format markdown --seed 9 --class high --size large)" ]]' \
  _ "$user" "$recipe"
if command -v man >/dev/null; then
  check "man hostelry finds the installed page" \
    bash -c '[[ "$("$1" env -u MANPATH man -w hostelry)" == "$2/share/man/man1/hostelry.1.gz" ]]' _ "$user" "$prefix"
fi
# Run again with the prefix on the PATH: nothing more to do.
"$user" env HOSTELRY_BUILD_TREE="$tree" "$source_dir/scripts/install" "$prefix" </dev/null >/dev/null 2>"$work/again.err"
check "once on the PATH, it says so" grep -qF "hostelry: $prefix/bin is on your PATH" "$work/again.err"
finish install_script
