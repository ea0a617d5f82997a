# The shells' completion as the build writes it, driven in bash, fish and
# zsh as each calls it: the options (every one --help lists, and no other),
# the words of each option's value, which must be the values the program
# accepts (the words its own error lists for a bad value, from the same
# tables), the choice names after each comma of --then, and directories
# for --data-dir and --init-data. A shell that is not installed is skipped
# with a note outside CI, except bash, which the tests run in; in CI a
# missing shell fails, so a broken script of its own never goes unseen.
#
# Usage: bash completion.sh PATH_TO_HOSTELRY SOURCE_DIR
set -u
source "$(dirname "$0")/lib/checks.bash" "$@"
scripts="$(cd "$(dirname "$binary")/.." && pwd)/completion"

# The words the program lists for a bad value of an option, in order, without
# the range of numbers: "(low, middle, high or 1..3)" gives "low middle high".
accepted_words() {
  "$binary" "$1" '?' 2>&1 | sed -E 's/.*\(([^()]*)\)$/\1/; s/ or /, /; s/, /\n/g' | grep -v '\.\.' | tr '\n' ' '
}
# The choice names the program lists for an unknown choice.
accepted_choices() {
  "$binary" --then '?' 2>&1 | sed -E 's/.*the choices are //; s/, each also.*//; s/ and /, /; s/, /\n/g' | tr '\n' ' '
}
# The direct settings the program lists ("class=C, ... or time=T"), each
# with every word its option takes: "class=low class=middle ...".
accepted_settings() {
  local key
  for key in $("$binary" --then '?' 2>&1 | grep -oE '[a-z]+=[A-Z]' | cut -d= -f1); do
    for word in $(accepted_words "--$key"); do echo "$key=$word"; done
  done | tr '\n' ' '
}
# Every entry --then offers after a comma: names, NAME* and direct settings.
then_entries() {
  echo "$(accepted_choices) $(for c in $(accepted_choices); do echo "$c*"; done) $(accepted_settings)"
}
sorted() { tr ' ' '\n' | grep -v '^$' | sort | tr '\n' ' '; }
help_options=$("$binary" --help | grep -oE '^  (-h, )?--[a-z-]+' | grep -oE -- '--[a-z-]+' | sorted)
value_options="--class --size --locality --time --format --color"
[[ $(accepted_words --format) == *html* ]] || fail "the program's --format error lists no html: $(accepted_words --format)"

# --- bash: the function, with the words as bash splits them ("=" apart) ---
bash_words() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _hostelry; printf "%s\n" "${COMPREPLY[@]}"' _ "$scripts/hostelry.bash" "$@" | sorted
}
expect_bash() {
  local wanted=$1 got
  shift
  got=$(bash_words "$@")
  [[ "$got" == "$(sorted <<<"$wanted")" ]] || fail "bash, completing [$*]: got [$got], wanted [$wanted]"
}
for option in $value_options; do
  expect_bash "$(accepted_words "$option")" hostelry "$option" ""
  expect_bash "$(accepted_words "$option")" hostelry "$option" = ""
done
expect_bash "$help_options" hostelry ""
expect_bash "--locality" hostelry --lo
expect_bash "--check-data --class --color --count" hostelry --c
expect_bash "kaledia" hostelry --locality ka
expect_bash "markdown" hostelry --format = m
expect_bash "markdown" hostelry --format=m
expect_bash "layout,food layout,food*" hostelry --then layout,fo
expect_bash "new-inn*3,gossip new-inn*3,gossip*" hostelry --then new-inn*3,g
[[ $(accepted_settings) == *"locality=tarkhe "* ]] || fail "no direct settings listed: $(accepted_settings)"
expect_bash "$(then_entries)" hostelry --then ""
expect_bash "layout,class=low layout,class=middle layout,class=high layout,class layout,class*" hostelry --then layout,cl
mkdir -p "$work/inns/campaign" "$work/inns/city" "$work/food-dir"
touch "$work/inns/cellar.txt"
expect_bash "$work/inns/campaign $work/inns/city" hostelry --data-dir "$work/inns/c"
expect_bash "$work/inns/campaign $work/inns/city" hostelry --init-data "$work/inns/c"
expect_bash "--check-data" hostelry --init-data --che
# A number is the user's to type: nothing is offered, neither files nor
# option names.
for option in --seed --draws --count --wrap --grid-px; do
  expect_bash "" hostelry "$option" ""
  expect_bash "" hostelry "$option" --c
done
# A candidate with "*" stays as it is, whatever files the directory holds.
(cd "$work" && touch food-x && [[ $(bash_words hostelry --then foo) == "food food* " ]]) ||
  fail "bash: a choice with * matched file names"

# --- fish: complete -C, as fish itself asks ---
if command -v fish >/dev/null; then
  fish_words() {
    fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$scripts/hostelry.fish" "$1" | cut -f1 | sorted
  }
  expect_fish() {
    local got
    got=$(fish_words "$2")
    [[ "$got" == "$(sorted <<<"$1")" ]] || fail "fish, completing [$2]: got [$got], wanted [$1]"
  }
  for option in $value_options; do
    expect_fish "$(accepted_words "$option")" "hostelry $option "
    expect_fish "$(accepted_words "$option" | tr ' ' '\n' | grep -v '^$' | sed "s/^/$option=/")" "hostelry $option="
  done
  expect_fish "$help_options -h" "hostelry -"
  expect_fish "layout,food layout,food*" "hostelry --then layout,fo"
  expect_fish "--then=layout,food --then=layout,food*" "hostelry --then=layout,fo"
elif [[ "${CI:-}" == true ]]; then
  fail "CI needs fish, whose completion script is tried"
else
  echo "completion: no fish here, its completion is not tried"
fi

# --- zsh: a real interactive zsh in tmux, Tab listing the matches ---
if command -v zsh >/dev/null && command -v tmux >/dev/null; then
  socket="$work/tmux"
  tz() { tmux -S "$socket" "$@"; }
  trap 'tz kill-server 2>/dev/null; rm -rf "$work"' EXIT
  cat >"$work/.zshrc" <<ZSHRC
fpath=("$scripts" \$fpath)
autoload -Uz compinit && compinit -u -D
zstyle ':completion:*' list-separator ''
PROMPT='> '
ZSHRC
  tz new-session -d -x 200 -y 50 "env -i HOME=$work ZDOTDIR=$work TERM=xterm-256color PATH=$PATH zsh -i"
  # zsh_words LINE: what two Tabs after LINE list (a backslash before "*"
  # is zsh quoting it), or else the text they insert.
  zsh_words() {
    local i screen
    tz send-keys C-u C-l
    sleep 0.3
    tz send-keys -l "$1"
    tz send-keys Tab
    sleep 0.5
    tz send-keys Tab
    for i in $(seq 30); do
      sleep 0.1
      [[ -n $(tz capture-pane -p | sed -n '2,$p' | tr -d ' \n') ]] && break
    done
    sleep 0.3
    screen=$(tz capture-pane -p)
    if [[ -n $(sed -n '2,$p' <<<"$screen" | tr -d ' \n') ]]; then
      sed -n '2,$p' <<<"$screen" | tr -d '\\' | tr -s ' ' '\n' | sorted
    else
      head -1 <<<"$screen" | tr -d '\\' | cut -c$((${#1} + 3))- | sorted
    fi
  }
  expect_zsh() {
    local got
    got=$(zsh_words "$2")
    [[ "$got" == "$(sorted <<<"$1")" ]] || fail "zsh, completing [$2]: got [$got], wanted [$1]"
  }
  for i in $(seq 50); do [[ $(tz capture-pane -p) == *'>'* ]] && break; sleep 0.1; done
  for option in $value_options; do expect_zsh "$(accepted_words "$option")" "hostelry $option "; done
  expect_zsh "$(accepted_words --format)" "hostelry --format="
  expect_zsh "food food*" "hostelry --then layout,fo"
  expect_zsh "$(then_entries)" "hostelry --then layout,"
elif [[ "${CI:-}" == true ]]; then
  fail "CI needs zsh and tmux, with which the zsh completion is tried"
else
  echo "completion: no zsh or tmux here, the zsh completion is not tried"
fi
finish completion
