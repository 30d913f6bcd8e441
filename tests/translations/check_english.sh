#!/usr/bin/env bash
# Fails when a text of the window has no finished English translation: lupdate
# runs on the sources into a scratch copy of the committed .ts, which must come
# out unchanged, with nothing unfinished, and each combo box's entries as many
# in English as in the source.
set -euo pipefail
lupdate=$1 source_dir=$2 ts=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$ts" "$scratch/check.ts"
"$lupdate" -silent -no-obsolete -locations none "$source_dir/src/app" "$source_dir/src/protocol" "$source_dir/src/engines" \
  -ts "$scratch/check.ts" 2>/dev/null
if ! diff -u "$ts" "$scratch/check.ts"; then
  echo "the sources' texts differ from $ts (new or gone texts above)"; exit 1
fi
unfinished=$(grep -c 'type="unfinished"' "$ts" || true)
[ "$unfinished" -eq 0 ] || { echo "$unfinished texts are unfinished"; exit 1; }
python3 - "$ts" <<'PY'
import re, sys, xml.etree.ElementTree as ET
bad = [(m.findtext("source"), m.findtext("translation")) for m in ET.parse(sys.argv[1]).iter("message")
       if not (m.findtext("translation") or "") or
       m.findtext("source").count("|") != m.findtext("translation").count("|") or
       sorted(re.findall(r"%\d+", m.findtext("source"))) !=
       sorted(re.findall(r"%\d+", m.findtext("translation")))]
for source, english in bad:
    print("mismatch:", repr(source), "->", repr(english))
sys.exit(1 if bad else 0)
PY
echo "every text of the window has its English"
