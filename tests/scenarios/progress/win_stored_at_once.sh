#!/usr/bin/env bash
# A win's stars and score are stored the moment the level is won: a kill, the back key or a
# kill during the win sequence all keep them for the next run on the same --data-dir; what the
# bonus shots add later is stored again when the sequence ends.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
common=(sim --level 4 --levels-dir "$here/levels")
field() { grep -o "\"$1\":[0-9]*" "$2" | head -n1 | cut -d: -f2; }
status=0
# how run 1 ends after the win, and the exit code it ends with
cases=("crash|137" "key back|0" "wait 3
crash|137")
for c in "${cases[@]}"; do
  ending=${c%|*}
  want_rc=${c##*|}
  store="$tmp/store$RANDOM"
  "$bin" "${common[@]}" --data-dir "$store" >"$tmp/run1" 2>"$tmp/err1" <<STEPS
until PreTutorial 5
tap PreTutorial
shoot-cell 1 7
until Win 3
dump
$ending
STEPS
  rc=$?
  stars=$(field stars "$tmp/run1")
  score=$(field score "$tmp/run1")
  if [ "$rc" != "$want_rc" ] || [ -z "$stars" ] || [ "$stars" -lt 1 ]; then
    echo "run 1 ending '$ending': exit $rc (want $want_rc), stars '$stars'"
    cat "$tmp/run1" "$tmp/err1"; status=1; continue
  fi
  printf 'frames 2\ndump\n' | "$bin" "${common[@]}" --data-dir "$store" >"$tmp/run2" 2>"$tmp/err2"
  got_stars=$(field savedStars "$tmp/run2")
  got_score=$(field savedScore "$tmp/run2")
  if [ "$got_stars" != "$stars" ] || [ -z "$got_score" ] || [ "$got_score" -lt "$score" ]; then
    echo "after '$ending': stored stars $got_stars score $got_score, won with $stars and $score"
    status=1
  fi
done

# The whole sequence: the bonus shots' points are stored too.
store="$tmp/full"
"$bin" "${common[@]}" --data-dir "$store" >"$tmp/run1" 2>"$tmp/err1" <<STEPS
until PreTutorial 5
tap PreTutorial
shoot-cell 1 7
until Win 3
wait 12
expect popups == ["MenuComplete"]
expect bonusShots == 2
dump
STEPS
[ $? -eq 0 ] || { echo "full win sequence:"; cat "$tmp/run1" "$tmp/err1"; status=1; }
score=$(field score "$tmp/run1")
printf 'frames 2\ndump\n' | "$bin" "${common[@]}" --data-dir "$store" >"$tmp/run2" 2>"$tmp/err2"
got_score=$(field savedScore "$tmp/run2")
if [ "$got_score" != "$score" ]; then
  echo "after the whole sequence: stored score $got_score, final score $score"; status=1
fi
exit $status
