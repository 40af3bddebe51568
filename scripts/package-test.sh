#!/usr/bin/env bash
# Builds the release game, packs it as a Debian package, installs it with dpkg, starts what the desktop
# entry starts, checks an installed level, then removes the package and checks nothing is left behind.
# Needs root (or sudo) for dpkg; without it the build and the package are still checked.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
dir=${1:-build-pkg}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DHQ_WERROR=ON -DHQ_TESTS=OFF -DHQ_BENCH=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)"
rm -f "$dir"/hopquill_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/hopquill_*.deb)
echo "package: $deb"

fail() { echo "package test: $*" >&2; exit 1; }
command -v desktop-file-validate >/dev/null && desktop-file-validate packaging/com.brastow.hopquill.desktop
command -v appstreamcli >/dev/null && appstreamcli validate --no-net packaging/com.brastow.hopquill.metainfo.xml >/dev/null

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif sudo -n true 2>/dev/null; then
  SUDO=(sudo)
else
  echo "package test: not root, so the package was built but not installed"
  exit 0
fi
if dpkg-query -W -f='${Status}' hopquill 2>/dev/null | grep -q "install ok installed"; then
  fail "a hopquill package is already installed here; remove it first"
fi

"${SUDO[@]}" dpkg -i "$deb" >/dev/null
trap '"${SUDO[@]}" dpkg -r hopquill >/dev/null 2>&1 || true' EXIT
exe=$(sed -n 's/^Exec=//p' /usr/share/applications/com.brastow.hopquill.desktop)
[ "$exe" = hopquill ] || fail "the desktop entry starts '$exe'"
version=$(env -i PATH=/usr/bin:/bin "$exe" --version)
[ "$version" = "hopquill $(sed -n 's/.*release version="\([^"]*\)".*/\1/p' packaging/com.brastow.hopquill.metainfo.xml)" ] ||
  fail "version '$version' differs from the metadata's release"
json=$(cd / && env -i PATH=/usr/bin:/bin hopquill check-map /usr/share/hopquill/data/Maps/level01.tmx) ||
  fail "check-map of an installed level failed"
[ "${json:0:1}" = "{" ] || fail "check-map of an installed level printed no JSON"
for size in 16 32 48 64 128 256; do
  [ -s "/usr/share/icons/hicolor/${size}x${size}/apps/com.brastow.hopquill.png" ] || fail "no ${size}px icon"
done
[ -s /usr/share/man/man6/hopquill.6 ] || fail "no manual page"
[ -s /usr/share/metainfo/com.brastow.hopquill.metainfo.xml ] || fail "no AppStream metadata"

files=$(dpkg -L hopquill)
"${SUDO[@]}" dpkg -r hopquill >/dev/null
trap - EXIT
left=$(while read -r f; do if [ -e "$f" ] && [ ! -d "$f" ]; then echo "$f"; fi; done <<<"$files")
[ -z "$left" ] || fail "left behind after removal: $left"
[ ! -e /usr/share/hopquill ] || fail "/usr/share/hopquill left behind after removal"
echo "package test: installed, started and removed cleanly ($(wc -l <<<"$files") paths)"
