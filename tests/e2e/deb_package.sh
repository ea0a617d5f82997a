# The Debian package: a Release build, cpack -G DEB, then the package
# unpacked with dpkg-deb -x into a temporary root, where the program runs
# from another directory and finds its data files by itself.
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
for tool in cpack dpkg-deb dpkg-shlibdeps; do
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
  usr/share/man/man1/hostelry.1 usr/share/bash-completion/completions/hostelry \
  usr/share/zsh/site-functions/_hostelry usr/share/fish/vendor_completions.d/hostelry.fish; do
  [[ "$contents" == *"./$file"* ]] || fail "the package lacks $file"
done

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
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
