#!/usr/bin/env bash
# Builds the .deb with CPack, unpacks it with dpkg -x and checks what a user's
# machine would get from it.
#   deb_test.sh CPACK_CONFIG SCRATCH_DIR VERSION
set -uo pipefail
config=$1 scratch=$2 version=$3
failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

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

root=$scratch/root
dpkg -x "$deb" "$root" || { echo "FAIL: dpkg -x"; exit 1; }

for program in reader-module-tool reader-module-cli reader-module-sim; do
  said=$("$root/usr/bin/$program" --version 2>&1) || fail "$program --version exits $?"
  [ "$said" = "$program $version" ] || fail "$program --version says '$said'"
done

[ -s "$root/usr/share/bash-completion/completions/reader-module-cli" ] ||
  fail "the bash completion of reader-module-cli is missing"

desktop=$root/usr/share/applications/reader-module-tool.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$root/usr/bin/$exec_name" ] || fail "Exec '$exec_name' is not a packaged program"
for icon in "256x256/apps/$icon_name.png" "scalable/apps/$icon_name.svg"; do
  [ -s "$root/usr/share/icons/hicolor/$icon" ] || fail "icon $icon missing"
done

metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ] || fail "not one metainfo file: ${metainfo[*]}"
appstreamcli validate --no-net "${metainfo[0]}" || fail "appstreamcli validate"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "${metainfo[0]}" ||
  fail "the metainfo does not launch $(basename "$desktop")"
grep -q "<release version=\"$version\"" "${metainfo[0]}" || fail "no release $version in the metainfo"

[ $failed -eq 0 ] && echo "package: all checks passed"
exit $((failed > 0))
