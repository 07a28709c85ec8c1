#!/usr/bin/env bash
# A win's stars and best score survive the process being killed right after the win sequence
# stored them: run 1 wins and crashes, run 2 on the same --data-dir reads them back; a run on
# another data dir starts fresh. Then a store that cannot be opened for writing (its -wal is a
# folder) is read, shows that the next win is not saved, and is left as it was.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
common=(sim --level 3 --levels-dir "$here/levels")

"$bin" "${common[@]}" --data-dir "$tmp/store" --dev "$here/durability/win_then_crash.step" \
  >"$tmp/run1" 2>"$tmp/err1"
rc=$?
if [ $rc -ne 137 ]; then
  echo "run 1 should end killed (137), got $rc"; cat "$tmp/run1" "$tmp/err1"; exit 1
fi
field() { grep -o "\"$1\":[0-9]*" "$2" | head -n1 | cut -d: -f2; }
score=$(field score "$tmp/run1")
stars=$(field stars "$tmp/run1")
if [ -z "$score" ] || [ "$score" -le 0 ]; then
  echo "run 1 scored nothing: $(cat "$tmp/run1")"; exit 1
fi

check() {  # data dir, wanted stars, wanted score
  "$bin" "${common[@]}" --data-dir "$1" "$here/durability/after_crash.step" >"$tmp/run2" \
    2>"$tmp/err2" || { echo "run on $1 failed"; cat "$tmp/run2" "$tmp/err2"; exit 1; }
  got_stars=$(field savedStars "$tmp/run2")
  got_score=$(field savedScore "$tmp/run2")
  if [ "$got_stars" != "$2" ] || [ "$got_score" != "$3" ]; then
    echo "on $1: stored stars $got_stars score $got_score, expected $2 and $3"; exit 1
  fi
}
check "$tmp/store" "$stars" "$score"
check "$tmp/other" 0 0

mkdir -p "$tmp/store/prefs.db-wal/in-the-way"
"$bin" "${common[@]}" --data-dir "$tmp/store" --dev "$here/durability/win_unsaved.step" \
  >"$tmp/run3" 2>"$tmp/err3" || { echo "run on a store that cannot be written failed"; cat "$tmp/run3" "$tmp/err3"; exit 1; }
if [ "$(field savedStars "$tmp/run3")" != "$stars" ]; then
  echo "the store that cannot be written was not read: $(cat "$tmp/run3")"; exit 1
fi
if [ "$(grep -c '^prefs: ' "$tmp/err3")" != 1 ]; then
  echo "expected one prefs line: $(cat "$tmp/err3")"; exit 1
fi
rm -rf "$tmp/store/prefs.db-wal"
check "$tmp/store" "$stars" "$score"
if ls "$tmp/store" | grep -q corrupt; then echo "a good store was moved aside: $(ls "$tmp/store")"; exit 1; fi
echo "stars $stars and score $score survived the kill and a store that could not be written"
