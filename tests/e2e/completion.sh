# The bash completion driven through compgen as bash calls it: options,
# the words of their values (also after "="), and only directories for
# --data-dir; its options are the ones --help lists. zsh and fish check
# their scripts' syntax where they are installed.
#
# Usage: bash completion.sh PATH_TO_HOSTELRY SOURCE_DIR
set -u
source "$(dirname "$0")/lib/checks.bash" "$@"

# complete WORD...: what the completion offers for the last word, one per line.
complete_words() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _hostelry; printf "%s\n" "${COMPREPLY[@]}"' _ "$source_dir/completion/hostelry.bash" "$@"
}
expect_words() {
  local wanted=$1 got
  shift
  got=$(complete_words "$@" | sort | tr '\n' ' ')
  [[ "$got" == "$wanted " ]] || fail "completing [$*]: got [$got], wanted [$wanted ]"
}

expect_words "--locality" hostelry --lo
expect_words "--check-data --class --color --count" hostelry --c
expect_words "kaledia" hostelry --locality ka
expect_words "very-large" hostelry --print --size v
expect_words "markdown" hostelry --format=m
expect_words "always auto" hostelry --color a
mkdir -p "$work/inns/campaign" "$work/inns/city"
touch "$work/inns/cellar.txt"
expect_words "$work/inns/campaign $work/inns/city" hostelry --data-dir "$work/inns/c"
expect_words "$work/inns/campaign $work/inns/city" hostelry --init-data "$work/inns/c"

# Every option of --help, and no other, is completed.
help_options=$("$binary" --help | grep -oE '^  (-h, )?--[a-z-]+' | grep -oE -- '--[a-z-]+' | sort | tr '\n' ' ')
completed=$(complete_words hostelry -- | sort | tr '\n' ' ')
[[ "$completed" == "$help_options" ]] || fail "completed options [$completed] are not --help's [$help_options]"

if command -v zsh >/dev/null; then zsh -n "$source_dir/completion/_hostelry" || fail "zsh: syntax"; fi
if command -v fish >/dev/null; then fish -n "$source_dir/completion/hostelry.fish" || fail "fish: syntax"; fi
finish completion
