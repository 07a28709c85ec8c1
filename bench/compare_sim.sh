#!/usr/bin/env bash
# Plays the same seeded shots with two builds of the game and diffs their per-frame snapshots: a
# speed change must leave every frame as it was (which balls pop, fall and land, and when).
#
#   compare_sim.sh REFERENCE_POPFIELD NEW_POPFIELD [SHOTS]     (default 12 shots a run)
#
# Runs shipped levels 5, 8, 10, 11 and 12 and two made fields (770 balls; 737 balls hanging from
# the top row only), each with seeds 1 and 2, a snapshot every frame for 100 frames after each shot; then the greedy
# player's 10 runs of each of those shipped levels.
set -u
ref=$(realpath "$1")
new=$(realpath "$2")
shots=${3:-12}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A field of every cell, five colours; `gap` empties rows 1-2 so rows 3-69 hang from nothing.
field() {  # field FILE GAP
  {
    printf '<map><properties><property name="GM" value="0"/><property name="LMT" value="60"/>'
    printf '</properties><layer><data>'
    local i
    for ((i = 0; i < 770; i++)); do
      if [ "$2" = 1 ] && [ $i -ge 11 ] && [ $i -lt 33 ]; then
        printf '<tile gid="0"/>'
      else
        printf '<tile gid="%d"/>' $((1 + (i * 7 + i / 11) % 5))
      fi
    done
    printf '</data></layer></map>'
  } >"$1"
}
mkdir -p "$tmp/levels"
field "$tmp/levels/901.tmx" 0
field "$tmp/levels/902.tmx" 1

lcg=1
next() { lcg=$(((lcg * 1103515245 + 12345) % 2147483648)); }
decimal() {
  local v=$1 sign=""
  [ "$v" -lt 0 ] && sign="-" && v=$((-v))
  printf '%s%d.%02d' "$sign" $((v / 100)) $((v % 100))
}
script() {  # script FILE
  {
    echo "until PreTutorial 10"
    echo "tap PreTutorial"
    local i f
    for ((i = 0; i < shots; i++)); do
      next; local x=$(((lcg >> 8) % 701 - 350))
      next; local y=$(((lcg >> 8) % 601))
      echo "ready 20"
      echo "shoot $(decimal $x) $(decimal $y)"
      for ((f = 0; f < 100; f++)); do
        echo "frames 1"
        echo "dump"
      done
    done
  } >"$1"
}

failed=0
for level in 5 8 10 11 12 901 902; do
  for seed in 1 2; do
    lcg=$((level * 7919 + seed))
    script "$tmp/script.sim"
    for side in ref new; do
      bin=$ref
      [ $side = new ] && bin=$new
      (cd "$tmp" && "$bin" sim --level $level --levels-dir "$tmp/levels" --seed $seed script.sim \
        >"$tmp/$side.out" 2>"$tmp/$side.err"
       echo "exit $?" >>"$tmp/$side.out")
    done
    frames=$(grep -c '^{' "$tmp/new.out")
    if cmp -s "$tmp/ref.out" "$tmp/new.out" && cmp -s "$tmp/ref.err" "$tmp/new.err"; then
      echo "same: level $level seed $seed ($frames snapshots)"
    else
      echo "DIFFERENT: level $level seed $seed"
      diff "$tmp/ref.out" "$tmp/new.out" | head -4 | cut -c1-400
      diff "$tmp/ref.err" "$tmp/new.err" | head -6
      failed=1
    fi
  done
done
# The greedy player's runs of each shipped level.
for level in 5 8 10 11 12; do
  "$ref" levels play $level --runs 10 >"$tmp/ref.out" 2>&1
  "$new" levels play $level --runs 10 >"$tmp/new.out" 2>&1
  if cmp -s "$tmp/ref.out" "$tmp/new.out"; then
    echo "same: levels play $level --runs 10"
  else
    echo "DIFFERENT: levels play $level --runs 10"
    diff "$tmp/ref.out" "$tmp/new.out" | head -6
    failed=1
  fi
done
exit $failed
