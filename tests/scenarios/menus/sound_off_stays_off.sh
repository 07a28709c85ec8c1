#!/usr/bin/env bash
# Sound and music switched off in the settings stay off in the next run.
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() {  # run NAME SCRIPT
  if ! out=$(printf '%s\n' "$2" | "$bin" sim --data-dir "$data" - 2>&1); then
    echo "$1 failed:"; echo "$out"; exit 1
  fi
}
run "switching off" "
wait 6.5
expect sound == 1
expect music == 1
tap SettingsButton
frames 20
expect popups == [\"Settings\"]
tap SoundOff
tap MusicOff
expect sound == 0
expect music == 0"
run "the next run" "
wait 6.5
expect sound == 0
expect music == 0"
