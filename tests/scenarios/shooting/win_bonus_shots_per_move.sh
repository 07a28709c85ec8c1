#!/usr/bin/env bash
# The win sequence fires exactly one bonus shot, a ball of its own, per move left: the same
# level is won with 1, 3, 5 and 9 moves left.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/levels"
status=0
for moves in 1 3 5 9; do
  sed "s/name=\"LMT\" type=\"int\" value=\"[0-9]*\"/name=\"LMT\" type=\"int\" value=\"$moves\"/" \
    "$here/levels/3.tmx" >"$tmp/levels/3.tmx"
  if ! "$bin" sim --level 3 --levels-dir "$tmp/levels" --dev >"$tmp/out" 2>"$tmp/err" <<STEPS
until PreTutorial 3
tap PreTutorial
ready
expect moves == $moves
key w
until Win 1
wait 9
expect popups == ["MenuComplete"]
expect moves == 0
expect bonusShots == $moves
expect second == "none"
STEPS
  then
    echo "with $moves moves left:"; cat "$tmp/out" "$tmp/err"; status=1
  fi
done
exit $status
