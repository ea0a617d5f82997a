#!/usr/bin/env bash
# The recipe in the exports, read back as their readers read it: the
# handout's roll-again command, parsed as HTML, is the command itself for a
# data directory whose name holds HTML's own characters; the Markdown front
# matter, parsed as YAML, holds a seed above 2^31 as the number it is; and
# either recipe, run as written, rolls the same inn.
set -uo pipefail
source "$(dirname "$0")/lib/checks.bash" "$@"

mkdir -p "$work/bin" "$work/home"
ln -s "$binary" "$work/bin/hostelry"
export PATH="$work/bin:$PATH" XDG_DATA_HOME="$work/home" XDG_DATA_DIRS="$work/home"
unset HOSTELRY_DATA_DIR

# The handout: the text of the recipe's <code>, as a browser reads it, with
# any element found inside it.
html_dir="$work/<b>inn</b> & co &amp;"
mkdir -p "$html_dir" && cp "$data/innname.txt" "$data/Menu.txt" "$html_dir/"
hostelry --print --format html --seed 12 --class high --then food --data-dir "$html_dir" >"$work/handout.html" ||
  fail "--format html failed"
read_back=$(python3 -c '
import sys
from html.parser import HTMLParser
class Recipe(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.depth, self.code, self.inside, self.text = 0, False, [], ""
    def handle_starttag(self, tag, attrs):
        if self.code: self.inside.append(tag)
        if tag == "p" and ("class", "recipe") in attrs: self.depth = 1
        if tag == "code" and self.depth: self.code = True
    def handle_endtag(self, tag):
        if tag == "code": self.code = False
        if tag == "p": self.depth = 0
    def handle_data(self, data):
        if self.code: self.text += data
r = Recipe()
r.feed(open(sys.argv[1], encoding="utf-8").read())
print(" ".join(r.inside) or "-")
print(r.text)' "$work/handout.html") || fail "the handout does not parse"
[[ "$(head -n1 <<<"$read_back")" == "-" ]] || fail "elements inside the handout's recipe: $(head -n1 <<<"$read_back")"
recipe=$(sed -n 2p <<<"$read_back")
[[ "$recipe" == "hostelry --seed 12 "*" --then food --data-dir '$html_dir' --expect-data sha256:"* ]] || fail "the handout's recipe: $recipe"
[[ "$(cd "$work" && bash -c "$recipe --print --format html")" == "$(cat "$work/handout.html")" ]] ||
  fail "the handout's recipe does not roll the handout's inn"

# The front matter of a seed above 2^31.
page=$(hostelry --print --format markdown --front-matter --seed 3000000000 --data-dir "$data") ||
  fail "--front-matter failed"
facts=$(python3 -c '
import sys, yaml
d = yaml.safe_load(sys.stdin.read().split("---\n")[1])
print(repr(d["seed"]))
print(d["recipe"])' <<<"$page") || fail "the front matter is no YAML: $page"
[[ "$(head -n1 <<<"$facts")" == 3000000000 ]] || fail "the front matter's seed: $(head -n1 <<<"$facts")"
recipe=$(sed -n 2p <<<"$facts")
[[ "$recipe" == "hostelry --seed 3000000000 "* ]] || fail "the front matter's recipe: $recipe"
[[ "$(bash -c "$recipe --print --format markdown --front-matter")" == "$page" ]] ||
  fail "the front matter's recipe does not roll the same inn"

finish export_recipes
