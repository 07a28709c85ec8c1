#!/usr/bin/env bash
# Every `popfield sim` example in the README runs as shown and succeeds. A block is a run of lines
# indented by four spaces; `build/app/popfield` stands for the binary under test.
bin=$1
readme=$2
cd "$(dirname "$readme")" || exit 1
fail=0 ran=0 block=""
run_block() {
  case "$block" in *"popfield sim"*) ;; *) return ;; esac
  ran=$((ran + 1))
  local cmd=${block//build\/app\/popfield/$bin}
  if ! out=$(timeout 60 bash -ec "$cmd" 2>&1); then
    echo "README example failed:"; echo "$block"; echo "--- output"; echo "$out"; fail=1
  fi
}
while IFS= read -r line || [ -n "$line" ]; do
  if [[ $line == "    "* ]]; then
    block+="${line:4}"$'\n'
  else
    [ -n "$block" ] && run_block
    block=""
  fi
done <"$readme"
[ -n "$block" ] && run_block
[ $ran -gt 0 ] || { echo "no sim example found in $readme"; fail=1; }
exit $fail
