#!/usr/bin/env bash
# Runs one scenario script through `popfield sim`.
# Header lines the script may carry:
#   # args: --level 3 --seed 7      options for the run ({tmp} is a fresh folder for this run,
#                                   {dir} the scenario's own folder)
#   # exit: 2                       the expected exit code (default 0)
#   # stderr: regex                 a line of stderr must match (grep -E)
set -u
bin=$1
script=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
args=$(sed -n 's/^# args: *//p' "$script" | head -n1)
args=${args//\{tmp\}/$tmp}
args=${args//\{dir\}/$(cd "$(dirname "$script")" && pwd)}
want_exit=$(sed -n 's/^# exit: *//p' "$script" | head -n1)
want_exit=${want_exit:-0}
want_err=$(sed -n 's/^# stderr: *//p' "$script" | head -n1)
# shellcheck disable=SC2086
"$bin" sim $args "$script" >"$tmp/out" 2>"$tmp/err"
rc=$?
status=0
if [ "$rc" != "$want_exit" ]; then
  echo "exit code $rc, expected $want_exit"
  status=1
fi
if [ -n "$want_err" ] && ! grep -Eq -- "$want_err" "$tmp/err"; then
  echo "stderr does not match: $want_err"
  status=1
fi
if [ $status -ne 0 ]; then
  echo "--- stdout"; cat "$tmp/out"; echo "--- stderr"; cat "$tmp/err"
fi
exit $status
