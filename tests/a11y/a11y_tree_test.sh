#!/usr/bin/env bash
# Starts the window with its demo modules and both logs open under Xvfb, with
# a D-Bus session and the AT-SPI bus, and walks what a screen reader sees
# (walk_tree.py). Exit code 77 (skipped) when a part of that stack is missing.
#   a11y_tree_test.sh TOOL
set -uo pipefail
tool=$1
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3

skip() { echo "SKIP: $*"; exit 77; }
for program in xvfb-run dbus-run-session "$python"; do
  command -v "$program" >/dev/null || skip "$program is not installed"
done
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || skip "at-spi2-core is not installed"

if [ -z "${RMT_A11Y_INSIDE:-}" ]; then
  export RMT_A11Y_INSIDE=1
  exec timeout 55 xvfb-run -a dbus-run-session -- "$0" "$@"
fi

scratch=$(mktemp -d)
tool_pid=
bus_pid=
finish() {
  [ -n "$tool_pid" ] && kill "$tool_pid" 2>/dev/null
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap finish EXIT

"$launcher" --launch-immediately >/dev/null 2>&1 &
bus_pid=$!
# A settings file of its own that opens both logs beside the window.
export XDG_CONFIG_HOME=$scratch XDG_RUNTIME_DIR=$scratch
mkdir -p "$scratch/reader-module-tool"
printf '[logs]\ntraffic\\visible=true\ncards\\visible=true\n' \
  >"$scratch/reader-module-tool/reader-module-tool.ini"
export QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM
"$tool" --demo >"$scratch/tool.log" 2>&1 &
tool_pid=$!

"$python" "$here/walk_tree.py" 3
status=$?
[ $status -eq 1 ] && sed 's/^/tool: /' "$scratch/tool.log" | grep -v "reader-module-sim: module" | head -20
exit $status
