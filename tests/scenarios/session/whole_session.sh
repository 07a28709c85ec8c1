#!/usr/bin/env bash
# A whole session as a player has it: the loading screen, the map, level 1 won, level 2 lost, back to
# the map each time; then a restart on the same record shows what was earned and spent.
bin=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() {  # run NAME SCRIPT
  if ! out=$(printf '%s\n' "$2" | "$bin" sim --dev --data-dir "$data" - 2>&1); then
    echo "$1 failed:"; echo "$out"; exit 1
  fi
}
run "first session" "
expect scene == \"loading\"
wait 6.5
expect scene == \"map\"
expect lives == 5
expect map.1.locked == true
tap Level1
frames 30
expect popups == [\"MenuPlay\"]
tap MenuPlay
frames 5
expect scene == \"game\"
expect lives == 4
until PreTutorial 10
tap PreTutorial
until Playing 5
ready
key w
until Win 2
wait 25
expect popups == [\"MenuComplete\"]
tap MenuComplete
frames 10
expect scene == \"map\"
expect lives == 5
expect map.0.stars == 3
expect map.1.locked == false
tap Level2
frames 30
tap MenuPlay
frames 5
expect level == 2
expect lives == 4
until PreTutorial 10
tap PreTutorial
until Playing 5
ready
key l
until GameOver 2
wait 2
expect popups == [\"MenuPreGameOver\"]
tap Close
frames 30
expect popups == [\"MenuGameOver\"]
tap MenuGameOver
frames 10
expect scene == \"map\"
expect lives == 4
expect lifeLabel != \"FULL\""
run "after a restart" "
wait 6.5
expect scene == \"map\"
expect lives == 4
expect map.0.stars == 3
expect map.1.locked == false
expect map.1.stars == 0
expect map.2.locked == true"
