#!/usr/bin/env bash
# Through the whole win sequence the bonus shots light stars and raise the score; a kill at any
# moment of it keeps every star and the score the player has seen: a fresh run on the same
# --data-dir holds what the killed run showed.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
common=(sim --level 5 --levels-dir "$here/levels")
field() { grep -o "\"$1\":[0-9]*" "$2" | head -n1 | cut -d: -f2; }
status=0
seen_stars=""
# From the win's first frame to past "MenuComplete" (about 6.5 s later), a kill every 0.25 s.
for quarter in $(seq 0 30); do
  moment=$(printf '%d.%02d' $((quarter / 4)) $((quarter % 4 * 25)))
  store="$tmp/store$quarter"
  # In a subshell, which reports the kill into err1 instead of this script's output.
  ("$bin" "${common[@]}" --data-dir "$store" <<STEPS
until PreTutorial 5
tap PreTutorial
shoot-cell 1 7
until Win 3
wait $moment
dump
crash
STEPS
    exit $?) >"$tmp/run1" 2>"$tmp/err1"
  rc=$?
  stars=$(field stars "$tmp/run1")
  score=$(field score "$tmp/run1")
  if [ "$rc" != 137 ] || [ -z "$stars" ] || [ -z "$score" ]; then
    echo "kill at $moment s: exit $rc (want 137), stars '$stars' score '$score'"
    cat "$tmp/run1" "$tmp/err1"; status=1; continue
  fi
  printf 'frames 2\ndump\n' | "$bin" "${common[@]}" --data-dir "$store" >"$tmp/run2" 2>"$tmp/err2"
  got_stars=$(field savedStars "$tmp/run2")
  got_score=$(field savedScore "$tmp/run2")
  if [ "$got_stars" != "$stars" ] || [ "$got_score" != "$score" ]; then
    echo "kill at $moment s: stored stars $got_stars score $got_score, shown $stars and $score"
    status=1
  fi
  seen_stars="$seen_stars $stars"
done
# The moments cover the sequence: from the one star every win gives to all three.
case "$seen_stars" in
  " 1"*" 2"*" 3"*) ;;
  *) echo "the kills did not see every star count light up:$seen_stars"; status=1 ;;
esac
exit $status
