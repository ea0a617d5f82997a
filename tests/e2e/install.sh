#!/usr/bin/env bash
# cmake --install --strip puts the program (stripped), its data files, its
# manual page (gzipped) and its licence in place, and the manual page renders.
set -o pipefail
source "$(dirname "$0")/lib/checks.bash" "$@"
build_dir=$(cd "$(dirname "$binary")/.." && pwd)
prefix="$work/prefix"

cmake --install "$build_dir" --prefix "$prefix" --strip >/dev/null || fail "cmake --install --strip failed"
[[ -x "$prefix/bin/hostelry" ]] || fail "no program in bin/"
if command -v file >/dev/null; then
  [[ "$(file -b "$prefix/bin/hostelry")" == *", stripped"* ]] || fail "--strip left the program unstripped"
fi
[[ -f "$prefix/share/doc/hostelry/copyright" ]] || fail "no licence in share/doc/hostelry/copyright"
# grep reads the whole help (no -q): leaving early would close the pipe and
# end the program with SIGPIPE, which pipefail counts as a failure.
"$prefix/bin/hostelry" --help | grep -- '--check-data' >/dev/null || fail "the installed program does not run"
installed_page="$prefix/share/man/man1/hostelry.1.gz"
[[ -f "$installed_page" ]] || fail "no gzipped manual page in share/man/man1/"
page="$work/hostelry.1"
zcat "$installed_page" >"$page" 2>/dev/null || { fail "the manual page is not gzipped"; rm -f "$page"; }
# The page names the data directory of the prefix the build was configured
# for (the test installs elsewhere, so the configured prefix's own).
configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build_dir/CMakeCache.txt")
grep -qF "$configured/share/hostelry" "$page" || fail "the manual page does not name $configured/share/hostelry"
grep -q "@[A-Z_]*@" "$page" && fail "the manual page keeps an unfilled @NAME@"
for name in innname.txt Menu.txt; do
  if [[ -f "$source_dir/data/$name" ]]; then
    cmp -s "$source_dir/data/$name" "$prefix/share/hostelry/$name" || fail "$name is not installed in share/hostelry"
  fi
done
if [[ -f "$source_dir/data/innname.txt" && -f "$source_dir/data/Menu.txt" ]]; then
  "$prefix/bin/hostelry" --check-data --data-dir "$prefix/share/hostelry" >/dev/null ||
    fail "the installed data files do not pass --check-data"
fi

for completion in bash-completion/completions/hostelry zsh/site-functions/_hostelry \
  fish/vendor_completions.d/hostelry.fish; do
  [[ -f "$prefix/share/$completion" ]] || fail "no shell completion in share/$completion"
done
cmp -s "$build_dir/completion/hostelry.bash" "$prefix/share/bash-completion/completions/hostelry" ||
  fail "the bash completion installed is not the one the build wrote"

# Started from another directory, with no user or system data directory,
# the installed program and the build tree's program each find their data
# beside themselves.
if [[ -f "$source_dir/data/innname.txt" && -f "$source_dir/data/Menu.txt" ]]; then
  elsewhere=$(mktemp -d)
  for program in "$prefix/bin/hostelry" "$build_dir/bin/hostelry"; do
    out=$(cd "$elsewhere" && env -u HOSTELRY_DATA_DIR HOME="$elsewhere" XDG_DATA_DIRS=/nonexistent \
      "$program" --print --seed 3 2>&1) || fail "$program --print from another directory: $out"
    [[ "$out" == *"You enter"* ]] || fail "$program --print printed no inn: $out"
    # The data beside a program, wherever it was installed, are the
    # program's own, not the user's: the recipe warns of no other tables.
    [[ "$out" != *"--expect-data"* ]] || fail "$program counts the data beside it as the user's own: $out"
  done
  # The user's own copy in the current directory is named in the recipe.
  cp "$prefix/share/hostelry/innname.txt" "$prefix/share/hostelry/Menu.txt" "$elsewhere/"
  out=$(cd "$elsewhere" && env -u HOSTELRY_DATA_DIR HOME="$elsewhere" XDG_DATA_DIRS=/nonexistent \
    "$prefix/bin/hostelry" --print --seed 3 2>&1)
  [[ "$out" == *"--expect-data sha256:"* ]] || fail "own data in the current directory are not named: $out"
  rm -rf "$elsewhere"
fi

if [[ -f "$page" ]]; then
  if command -v man >/dev/null; then
    rendered=$(MANWIDTH=80 man -l "$installed_page" 2>/dev/null)
    [[ "$rendered" == *"HOSTELRY(1)"* && "$rendered" == *"EXIT STATUS"* && "$rendered" == *"--check-data"* ]] ||
      fail "man -l does not render the page"
    by_name=$(MANPATH="$prefix/share/man" man -P cat hostelry 2>/dev/null)
    [[ "$by_name" == *"invent inns"* ]] || fail "man hostelry does not find the installed page"
  elif command -v groff >/dev/null; then
    groff -man -Tutf8 -ww -z "$page" 2>&1 | grep -q . && fail "groff warns about the page"
  elif command -v nroff >/dev/null; then
    nroff -man "$page" | grep -q 'EXIT STATUS' || fail "nroff does not render the page"
  fi
  if command -v groff >/dev/null; then
    warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
    [[ -z "$warnings" ]] || fail "groff warns: $warnings"
  fi
fi

finish install
