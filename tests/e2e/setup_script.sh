# scripts/setup with stand-ins for apt-get and dpkg-query: playing installs
# only what building takes, the tests add their tools, and without apt-get
# it says in one line what to install and goes on when the tools are there.
#
# Usage: bash setup_script.sh PATH_TO_HOSTELRY SOURCE_DIR
set -u
source "$(dirname "$0")/lib/checks.bash" "$@"

# A PATH of stand-ins: dpkg-query finds nothing installed, apt-get and sudo
# record what they were asked; the real tools are linked in by name.
fake="$work/bin"
mkdir -p "$fake"
for tool in bash env cat grep id dirname; do ln -s "$(command -v "$tool")" "$fake/$tool"; done
printf '#!%s\nexit 1\n' "$(command -v bash)" >"$fake/dpkg-query"
printf '#!%s\necho "$*" >>%q\n' "$(command -v bash)" "$work/apt" >"$fake/apt-get"
printf '#!%s\nexec "$@"\n' "$(command -v bash)" >"$fake/sudo"
chmod +x "$fake/dpkg-query" "$fake/apt-get" "$fake/sudo"

PATH="$fake" "$source_dir/scripts/setup" 2>"$work/err" || fail "setup failed: $(cat "$work/err")"
install=$(grep '^install' "$work/apt")
[[ "$install" == *" g++ cmake make libncurses-dev libstb-dev" ]] || fail "playing installs more than the build needs: $install"
: >"$work/apt"
PATH="$fake" HOSTELRY_FOR_TESTS=1 "$source_dir/scripts/setup" 2>"$work/err" || fail "test setup failed"
install=$(grep '^install' "$work/apt")
for p in g++ libgtest-dev tmux jq dpkg-dev; do
  [[ " $install " == *" $p "* ]] || fail "the tests' setup does not install $p: $install"
done

# No apt-get: one line, and on when the tools are there.
rm "$fake/apt-get" "$fake/dpkg-query"
PATH="$fake" "$source_dir/scripts/setup" 2>"$work/err"
status=$?
[[ $(wc -l <"$work/err") -eq 1 ]] || fail "without apt-get: not one line: $(cat "$work/err")"
grep -q "no apt-get here.*C++20 compiler.*CMake.*make.*ncursesw" "$work/err" || fail "without apt-get: $(cat "$work/err")"
[[ $status -eq 1 ]] || fail "without apt-get or tools: status $status, wanted 1"
for tool in cmake make g++; do ln -s "$(command -v "$tool")" "$fake/$tool"; done
PATH="$fake" "$source_dir/scripts/setup" 2>"$work/err" || fail "without apt-get but with the tools: status $?"

finish setup_script
