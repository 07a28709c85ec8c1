#!/usr/bin/env bash
# A freed centre piece always wins, whenever the next shot comes during the 1.5 s check that the
# first pop started: a second pop that takes the last coloured balls (level 5, the last move),
# or a shot that lands on the already bare centre piece without popping (level 6).
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
# level, cell the second shot aims at, seconds between the first shot and the second
cases=(
  "5 9 6 0" "5 9 6 0.4" "5 9 6 0.8" "5 9 6 1.2" "5 9 6 1.4" "5 9 6 2"
  "6 9 5 0" "6 9 5 0.6" "6 9 5 0.9" "6 9 5 1.2"
)
for c in "${cases[@]}"; do
  read -r level row col delay <<<"$c"
  if ! "$bin" sim --level "$level" --levels-dir "$here/levels" >"$tmp/out" 2>"$tmp/err" <<STEPS
until PreTutorial 3
tap PreTutorial
ready
shoot-cell 9 3
until WaitForTarget2 2
wait $delay
shoot-cell $row $col
until Win 6
expect targets == 1
wait 6
expect popups == ["MenuComplete"]
expect balls.total == 0
STEPS
  then
    echo "level $level, second shot at [$row, $col] after $delay s:"; cat "$tmp/out" "$tmp/err"
    status=1
  fi
done
exit $status
