#!/usr/bin/env bash
# Plays a level as a new player might: random shots, each of which must end (the shot settles and
# the launcher gets ready again). A level that ends (won or lost) starts over until every seed has
# fired its shots. Shots and colours come from fixed seeds, so a failure replays exactly.
#
#   random_shots.sh POPFIELD LEVEL [SHOTS [SEED...]]     (defaults: 200 shots, seeds 1 2 3)
#
# A failing run's script is kept in $RANDOM_SHOTS_KEEP (default ./random_shots) and the command to
# replay it is printed.
set -u
bin=$1
level=$2
shots=${3:-200}
shift $(($# < 3 ? $# : 3))
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)
keep=${RANDOM_SHOTS_KEEP:-$PWD/random_shots}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A shot waits this long for the launcher, settles within this long; a run is killed after this
# many seconds of real time (a hang inside a frame).
ready_limit=10
settle_limit=30
run_limit=120

lcg=1
next() {  # next pseudo-random number in 0 .. 2^31-1, the same on every machine
  lcg=$(((lcg * 1103515245 + 12345) % 2147483648))
}
decimal() {  # hundredths as a signed decimal: -350 -> -3.50
  local v=$1 sign=""
  [ "$v" -lt 0 ] && sign="-" && v=$((-v))
  printf '%s%d.%02d' "$sign" $((v / 100)) $((v % 100))
}
# The script of one run: past the mode popup, then per shot: a check that the level is not won
# (its win sequence would only keep the next shot waiting), ready, a shot at x in [-3.5, 3.5]
# and y in [0, 6], and its settle.
write_script() {  # write_script FILE SHOTS
  {
    echo "until PreTutorial 10"
    echo "tap PreTutorial"
    local i
    for ((i = 0; i < $2; i++)); do
      next; local x=$(((lcg >> 8) % 701 - 350))
      next; local y=$(((lcg >> 8) % 601))
      echo "expect state != Win"
      echo "ready $ready_limit"
      echo "shoot $(decimal $x) $(decimal $y)"
      echo "settle $settle_limit"
    done
  } >"$1"
}
header_lines=2
lines_per_shot=4

failed=0
runs=0
for seed in "${seeds[@]}"; do
  fired=0
  run=0
  while [ "$fired" -lt "$shots" ]; do
    sim_seed=$((seed * 1000 + run))
    lcg=$sim_seed
    script=$tmp/level$level-seed$seed-run$run.sim
    write_script "$script" $((shots - fired))
    timeout "$run_limit" "$bin" sim --level "$level" --seed "$sim_seed" "$script" >/dev/null 2>"$tmp/err"
    rc=$?
    runs=$((runs + 1))
    [ $rc -eq 0 ] && break
    err=$(grep -m1 '^sim: line' "$tmp/err")
    line=$(echo "$err" | sed -n 's/^sim: line \([0-9]*\):.*/\1/p')
    # A level that ended refuses the next shot: play it again. Anything else is a stuck game.
    if [ $rc -eq 1 ] && { echo "$err" | grep -q 'expect state != Win: expectation failed' ||
      { echo "$err" | grep -q 'launcher was not ready' &&
        ! echo "$err" | grep -Eq 'state is (Playing|WaitForTarget2)\)'; }; }; then
      done_here=$(((line - header_lines - 1) / lines_per_shot))
      if [ "$done_here" -gt 0 ]; then
        fired=$((fired + done_here))
        run=$((run + 1))
        continue
      fi
    fi
    mkdir -p "$keep"
    cp "$script" "$keep/"
    why=${err:-exit $rc: $(tail -n 3 "$tmp/err")}
    [ $rc -eq 124 ] && why="no end within ${run_limit} s of real time (a hang)"
    at="run $run"
    [ -n "$line" ] && at="$at, shot $(((line - header_lines - 1) / lines_per_shot + 1))"
    echo "level $level, seed $seed, $at (after $fired shots of earlier runs): $why"
    echo "  replay: $bin sim --level $level --seed $sim_seed $keep/$(basename "$script")"
    failed=1
    break
  done
done
[ $failed -eq 0 ] && echo "level $level: ${#seeds[@]} seeds x $shots random shots all ended ($runs runs)"
exit $failed
