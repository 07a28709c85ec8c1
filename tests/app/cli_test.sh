#!/usr/bin/env bash
# Command-line errors end with a message naming the problem and a non-zero exit.
bin=$1
fail=0
check() {  # check NAME WANT_RC REGEX -- command...
  local name=$1 want=$2 re=$3; shift 4
  out=$("$@" 2>&1 </dev/null); rc=$?
  if [ "$want" = nonzero ] && [ $rc -eq 0 ] || { [ "$want" != nonzero ] && [ $rc -ne "$want" ]; }; then
    echo "$name: exit $rc, wanted $want"; echo "$out"; fail=1; return
  fi
  echo "$out" | grep -Eq -- "$re" || { echo "$name: output lacks /$re/"; echo "$out"; fail=1; }
}
check missing-script nonzero "cannot read script '/nonexistent.sim'" -- "$bin" sim /nonexistent.sim
# A script that is no file, or no end, is refused before anything runs. Reading one whole would
# run out of memory under a bound on it (not with the sanitizers: their shadow memory needs more).
bounded() {
  if grep -q __asan_init "$bin"; then "$@"; else (ulimit -v 1000000; exec "$@"); fi
}
check script-is-a-folder 2 "cannot read script '\.': is a folder, not a file" -- "$bin" sim .
check script-is-a-device 2 "cannot read script '/dev/zero': is not a regular file" -- \
  bounded "$bin" sim /dev/zero
check endless-stdin 2 "cannot read script 'stdin': [0-9]+ bytes, more than the 1048576" -- \
  bounded bash -c '"$0" sim - </dev/zero' "$bin"
check bad-level 2 "--level needs a whole number from 1, got 'x'" -- "$bin" sim --level x
check zero-level 2 "--level needs a whole number from 1, got '0'" -- "$bin" --level 0
check bad-clock 2 "--clock needs a time" -- "$bin" sim --clock tomorrow
check bad-levels-dir 2 "--levels-dir '/nonexistent' is not a folder" -- "$bin" sim --levels-dir /nonexistent
check unknown-option 2 "unknown option '--fast'" -- "$bin" --fast
check two-scripts 2 "unexpected argument 'b.sim'" -- "$bin" sim a.sim b.sim
check data-dir-is-a-file 2 "--data-dir '/dev/null' is not a folder" -- "$bin" sim --data-dir /dev/null
check impossible-clock 2 "--clock needs a time" -- "$bin" sim --clock 2026-02-31T00:00:00Z
check clock-past-9999-in-utc 2 "--clock needs a time" -- "$bin" sim --clock 9999-12-31T23:59:59-14:00
check nan-clock 2 "--clock needs a time" -- "$bin" sim --clock 2026-02-01T00:00:nanZ
check help-describes 0 "--seed S +seed of the random numbers" -- "$bin" --help
check version 0 "^popfield [0-9]+\\.[0-9]+" -- "$bin" --version
check no-display nonzero "no display" -- env SDL_VIDEODRIVER=dummy "$bin"
check no-x-display nonzero "no display" -- env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin"
exit $fail
