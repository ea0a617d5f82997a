# The Debian package: a Release build, cpack -G DEB, checked by Debian's own
# checker (lintian), then unpacked with dpkg-deb -x into a temporary root,
# where the program runs from another directory and finds its data files by
# itself.
#
# Usage: bash deb_package.sh PATH_TO_HOSTELRY SOURCE_DIR
# HOSTELRY_SANITIZED, when set, skips the test: the package is built without
# sanitizers in a build of its own, the same as in the plain run.
set -u
source "$(dirname "$0")/lib/checks.bash" "$@"
if [[ -n "${HOSTELRY_SANITIZED:-}" ]]; then
  echo "deb package: skipped in the sanitizer build (the plain run builds it)"
  exit 0
fi
for tool in cpack dpkg-deb dpkg-shlibdeps lintian file; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is needed (HOSTELRY_FOR_TESTS=1 scripts/setup)" >&2; exit 1; }
done

build="$work/build"
{ cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DHOSTELRY_BUILD_TESTS=OFF &&
  cmake --build "$build" -j"$(($(nproc) < 4 ? $(nproc) : 4))" && (cd "$build" && cpack -G DEB); } >"$work/log" 2>&1 ||
  { tail -30 "$work/log" >&2; echo "FAIL: the package did not build" >&2; exit 1; }
version=$(sed -n 's/^project(hostelry VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
deb="$build/hostelry_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || { echo "FAIL: no $deb: $(ls "$build")" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libncursesw6 libstdc++6; do
  [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
contents=$(dpkg-deb -c "$deb")
for file in usr/bin/hostelry usr/share/hostelry/innname.txt usr/share/hostelry/Menu.txt \
  usr/share/man/man1/hostelry.1.gz usr/share/doc/hostelry/copyright usr/share/doc/hostelry/changelog.gz \
  usr/share/bash-completion/completions/hostelry \
  usr/share/zsh/site-functions/_hostelry usr/share/fish/vendor_completions.d/hostelry.fish; do
  [[ "$contents" == *"./$file"* ]] || fail "the package lacks $file"
done

[[ "$(dpkg-deb -f "$deb" Section)" == misc ]] || fail "the section is not misc: $(dpkg-deb -f "$deb" Section)"

# Debian's checker: no error and no warning, but for the tags kept here, each
# with the reason it is kept. (None is kept today.)
kept_tags=()
lintian --no-tag-display-limit "$deb" >"$work/lintian" 2>&1
lintian_status=$?
refused=0
while IFS= read -r line; do
  [[ "$line" =~ ^[EW]:\ hostelry:\ ([a-z0-9.+-]+) ]] || continue
  printf '%s\n' "${kept_tags[@]}" | grep -qxF -- "${BASH_REMATCH[1]}" || { fail "lintian: $line"; refused=1; }
done <"$work/lintian"
# A run that could not check the package says so in its output, not in tags.
if ((lintian_status != 0 && refused == 0)) && ! grep -qE '^[EW]: ' "$work/lintian"; then
  fail "lintian did not run (status $lintian_status): $(head -5 "$work/lintian")"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
[[ "$(file -b "$root/usr/bin/hostelry")" == *", stripped"* ]] || fail "the program is not stripped: $(file -b "$root/usr/bin/hostelry")"
zcat "$root/usr/share/man/man1/hostelry.1.gz" | grep -q '^\.TH HOSTELRY 1' || fail "the gzipped manual page is no manual page"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$root/usr/share/doc/hostelry/copyright" || fail "the copyright file is not in the machine-readable format"
grep -q '^License: Expat' "$root/usr/share/doc/hostelry/copyright" &&
  grep -q 'Copyright: 2026 the hostelry authors' "$root/usr/share/doc/hostelry/copyright" ||
  fail "the copyright file does not name the MIT (Expat) licence of LICENSE"
zcat "$root/usr/share/doc/hostelry/changelog.gz" | head -n1 | grep -qF "hostelry ($version)" ||
  fail "the changelog's latest entry is not version $version"
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"
out=$(cd "$elsewhere" && env -u HOSTELRY_DATA_DIR HOME="$elsewhere" XDG_DATA_DIRS=/nonexistent \
  "$root/usr/bin/hostelry" --print --seed 9 --format json 2>&1) || fail "the unpacked program failed: $out"
[[ "$out" == *'"innName":'* ]] || fail "the unpacked program printed no inn: $out"
checked=$(cd "$elsewhere" && env -u HOSTELRY_DATA_DIR HOME="$elsewhere" XDG_DATA_DIRS=/nonexistent \
  "$root/usr/bin/hostelry" --check-data 2>&1) || fail "--check-data of the packaged files: $checked"
[[ "$checked" == *"$root/usr/share/hostelry/innname.txt: ok"* ]] ||
  fail "the unpacked program does not read its own data: $checked"

((failures == 0)) && echo "deb package: $(basename "$deb") builds, unpacks and runs"
finish deb_package
