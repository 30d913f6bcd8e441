#!/usr/bin/env bash
# Builds the .deb with CPack, lints it, unpacks it with dpkg -x and checks
# what a user's machine would get from it. BUILT_BIN is the build tree's
# folder of the programs the package was made from.
#   deb_test.sh CPACK_CONFIG SCRATCH_DIR VERSION BUILT_BIN
set -uo pipefail
config=$1 scratch=$2 version=$3 built_bin=$4
here=$(dirname "$0")
failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }
. "$here/hardening.sh"
. "$here/cli_manual.sh"

rm -rf "$scratch" && mkdir -p "$scratch"
cpack --config "$config" -G DEB -B "$scratch/cpack" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; echo "FAIL: cpack"; exit 1; }
debs=("$scratch"/cpack/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: not one .deb: ${debs[*]}"; exit 1; }
deb=${debs[0]}
echo "package: $deb"

[ "$(dpkg-deb -f "$deb" Package)" = reader-module-tool ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
# A machine without the build tree needs Qt's widgets from the package's Depends.
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks Qt: $(dpkg-deb -f "$deb" Depends)"
for program in reader-module-tool reader-module-cli reader-module-sim; do
  dpkg-deb -f "$deb" Description | grep -qw "$program" || fail "the description does not name $program"
done

# Info and pedantic tags are shown, not failed on.
lintian --display-info --fail-on error,warning "$deb" || fail "lintian reports errors or warnings"

root=$scratch/root
dpkg -x "$deb" "$root" || { echo "FAIL: dpkg -x"; exit 1; }

for program in reader-module-tool reader-module-cli reader-module-sim; do
  said=$("$root/usr/bin/$program" --version 2>&1) || fail "$program --version exits $?"
  [ "$said" = "$program $version" ] || fail "$program --version says '$said'"
  check_hardening "$root/usr/bin/$program" "$built_bin/$program"
  page=$root/usr/share/man/man1/$program.1.gz
  title=$(zcat "$page" 2>/dev/null | sed -n 's/^\.TH //p')
  [[ $title == *"\"$program $version\""* ]] || fail "no manual page of $program $version: '$title'"
done
check_cli_manual "$root/usr/bin/reader-module-cli" "$root/usr/share/man/man1/reader-module-cli.1.gz"

doc=$root/usr/share/doc/reader-module-tool
head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
grep -qx 'License: MIT' "$doc/copyright" || fail "the copyright file does not state the MIT licence"
zcat "$doc/changelog.gz" >"$scratch/changelog"
[ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's latest entry is not $version"

[ -s "$root/usr/share/bash-completion/completions/reader-module-cli" ] ||
  fail "the bash completion of reader-module-cli is missing"

desktop=$root/usr/share/applications/reader-module-tool.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$root/usr/bin/$exec_name" ] || fail "Exec '$exec_name' is not a packaged program"
grep -q '^Keywords=.' "$desktop" || fail "the desktop entry has no Keywords"
for icon in "256x256/apps/$icon_name.png" "scalable/apps/$icon_name.svg"; do
  [ -s "$root/usr/share/icons/hicolor/$icon" ] || fail "icon $icon missing"
done

metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ] || fail "not one metainfo file: ${metainfo[*]}"
appstreamcli validate --no-net "${metainfo[0]}" || fail "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "${metainfo[0]}" ||
  fail "the metainfo does not launch $(basename "$desktop")"
grep -q "<release version=\"$version\"" "${metainfo[0]}" || fail "no release $version in the metainfo"
grep -q "<project_license>MIT</project_license>" "${metainfo[0]}" || fail "the metainfo names no MIT licence"

[ $failed -eq 0 ] && echo "package: all checks passed"
exit $((failed > 0))
