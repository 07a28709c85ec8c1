#!/usr/bin/env bash
# A win on level 1 shows on the next map: its stars, and level 2 open (level 3 still locked);
# level 2 can then be chosen.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
common=(sim --levels-dir "$here/levels" --data-dir "$tmp/store")
"$bin" "${common[@]}" --level 1 >"$tmp/run1" 2>&1 <<'STEPS'
until PreTutorial 5
tap PreTutorial
shoot-cell 1 7
until Win 3
wait 1
expect savedStars >= 1
STEPS
rc=$?
if [ $rc -ne 0 ]; then
  echo "run 1 (the win) failed with $rc"; cat "$tmp/run1"; exit 1
fi
"$bin" "${common[@]}" >"$tmp/run2" 2>&1 <<'STEPS'
wait 6.5
expect scene == map
expect map.0.stars >= 1
expect map.1.locked == false
expect map.1.stars == 0
expect map.2.locked == true
tap Level2
expect openLevel == 2
STEPS
rc=$?
if [ $rc -ne 0 ]; then
  echo "run 2 (the map) failed with $rc"; cat "$tmp/run2"; exit 1
fi
