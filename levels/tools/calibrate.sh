#!/usr/bin/env bash
# Calibrates every shipped level with the bot and writes the shipped files again:
#   1. make_levels writes the fields (content/Levels);
#   2. `popfield levels calibrate N --runs K` finds each level's moves and stars from K bot runs
#      (seeds 1..K), several levels at once; the lines go into levels/tools/calibration.txt;
#   3. make_levels writes the files again with that table.
# Usage: levels/tools/calibrate.sh [BUILD_DIR] [RUNS] [JOBS]   (defaults: build 40 5)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-build}
runs=${2:-40}
jobs=${3:-5}
[[ $build = /* ]] || build=$root/$build
popfield=$build/app/popfield
make_levels=$build/levels/make_levels
for tool in "$popfield" "$make_levels"; do
    [[ -x $tool ]] || { echo "calibrate: $tool is not built" >&2; exit 1; }
done
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
levels=$root/content/Levels
table=$here/calibration.txt
# The fields first, with the moves the program gives them: the bot only changes the moves.
"$make_levels" "$levels"
count=$(ls "$levels" | grep -cE '^[0-9]+\.tmx$')
out=$(mktemp)
trap 'rm -f "$out"' EXIT
seq 1 "$count" | xargs -P "$jobs" -I{} sh -c \
    '"$0" levels calibrate {} --runs "$1" 2>/dev/null || echo "{} failed" >&2' \
    "$popfield" "$runs" >"$out"
{
    echo "# Level moves and stars measured by \`levels/tools/calibrate.sh\` ($runs greedy bot runs a level)."
    echo "# N LMT STAR1 STAR2 STAR3 # what the bot did with them"
    sort -n "$out"
} >"$table"
if [[ $(grep -c '^[0-9]' "$table") -ne $count ]]; then
    echo "calibrate: only $(grep -c '^[0-9]' "$table") of $count levels calibrated" >&2
    exit 1
fi
"$make_levels" --table "$table" "$levels"
"$popfield" levels check "$levels"
