#!/usr/bin/env bash
# A headless run never opens a web page: Rate, More and the wheel's game buttons on the map only
# list in the snapshot the pages they would open. An opener put first on PATH must not run.
bin=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for opener in xdg-open open; do
  printf '#!/bin/sh\necho "$0 $*" >>"%s/launched"\n' "$tmp" >"$tmp/$opener"
  chmod +x "$tmp/$opener"
done
store=https://play.google.com/store/apps
if ! out=$(PATH="$tmp:$PATH" "$bin" sim - 2>&1 <<STEPS
wait 8
expect scene == map
expect opened == []
tap Rate
expect opened.0 == $store/details?id=com.popfield.game
tap More
expect opened.1 == $store/developer?id=Popfield%20Games
tap OtherGame1
tap OtherGame2
expect opened.2 == $store/details?id=com.popfield.marblemeadow
expect opened.3 == $store/details?id=com.popfield.berrystack
STEPS
); then
  echo "the run failed:"; echo "$out"; exit 1
fi
# The opener would have been started through a short-lived child; give a stray one time to land.
sleep 0.5
if [ -e "$tmp/launched" ]; then
  echo "a web page was opened:"; cat "$tmp/launched"; exit 1
fi
