#!/usr/bin/env bash
# The Debian package as a plant installs it: built from the build tree by CPack into this test's own folder,
# unpacked into a scratch root with dpkg-deb -x, and its programs started from there: tulma-admin makes a
# data directory that passes its check, tulma-report (when the package has it) answers; the share folder
# holds what the program looks up, the desktop entry is valid and lintian finds no error.
# Usage: test_package.sh BUILD_DIR   (exit 77: a tool the test needs is missing)
set -euo pipefail
build=$1
for tool in cpack dpkg-deb; do command -v "$tool" >/dev/null || { echo "chybí $tool"; exit 77; }; done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/tulma_*.deb)
root=$work/root
dpkg-deb -x "$deb" "$root"

fail() { echo "CHYBA: $*" >&2; exit 1; }
for file in usr/bin/tulma usr/bin/tulma-admin usr/share/tulma/manual.pdf usr/share/tulma/changes/tulma.chl \
            usr/share/applications/tulma.desktop usr/share/icons/hicolor/scalable/apps/tulma.svg \
            usr/share/icons/hicolor/48x48/apps/tulma.png usr/share/doc/tulma/copyright; do
  [ -e "$root/$file" ] || fail "v balíčku chybí /$file"
done
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "závislosti neuvádějí Qt 6"
dpkg-deb -f "$deb" Depends | grep -q 'fonts-liberation' || fail "závislosti neuvádějí fonts-liberation"
dpkg-deb -f "$deb" Depends | grep -q 'libpugixml' || fail "závislosti neuvádějí libpugixml"

# The installed tool from the scratch root, in a working directory of its own (no settings file there).
cd "$work"
admin=$root/usr/bin/tulma-admin
"$admin" --help | grep -q 'init' || fail "tulma-admin --help"
printf 'Heslo123\n' | "$admin" init "$work/data" --login novak --name "Jan Novák" --password-stdin >/dev/null
"$admin" check "$work/data" | grep -q 'V pořádku' || fail "tulma-admin check nové výdejny"
"$admin" user list "$work/data" | grep -q 'novak' || fail "tulma-admin user list"
if [ -e "$root/usr/bin/tulma-report" ]; then
  QT_QPA_PLATFORM=offscreen "$root/usr/bin/tulma-report" --help >/dev/null || fail "tulma-report --help"
fi

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/tulma.desktop" || fail "položka .desktop"
fi
if command -v lintian >/dev/null; then
  lintian "$deb" >"$work/lintian.log" 2>&1 || true
  if grep -q '^E:' "$work/lintian.log"; then cat "$work/lintian.log"; fail "lintian hlásí chyby"; fi
fi
echo "balíček $(basename "$deb") v pořádku"
