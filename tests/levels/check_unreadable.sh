#!/usr/bin/env bash
# `levels check` reads level files as the game does: a file past the size bound, a pipe, a link
# to a device or a move limit that cannot count down is a fault on its own line (exit 1), never
# a hang or the whole file in memory.
bin=$1
shipped=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
# Reading a file whole would show as running out of memory under a bound on it (not with the
# sanitizers, whose shadow memory needs more address space than any bound allows).
limit=()
grep -q __asan_init "$bin" || limit=(ulimit -v 1000000)
case_() {  # case_ NAME REGEX: checks the folder $tmp/NAME, whose 1.tmx is made by the caller
  local name=$1 re=$2
  out=$("${limit[@]:-true}"; timeout 60 "$bin" levels check "$tmp/$name" 2>&1); rc=$?
  if [ $rc -ne 1 ] || ! echo "$out" | grep -Eq -- "^$tmp/$name/1.tmx: $re\$" ||
    ! echo "$out" | grep -q '^1 levels, 1 faults$'; then
    echo "$name: exit $rc, wanted 1 and /$re/"; echo "$out"; fail=1
  fi
}
for d in big fifo zero moves; do mkdir "$tmp/$d"; done
truncate -s 1G "$tmp/big/1.tmx"  # sparse: no disk space taken
case_ big "1073741824 bytes, more than the 1048576 it may hold"
mkfifo "$tmp/fifo/1.tmx"  # nobody writes to it: opening it to read would wait for ever
case_ fifo "is not a regular file"
ln -s /dev/zero "$tmp/zero/1.tmx"
case_ zero "is not a regular file"
sed 's/name="LMT" type="int" value="[0-9]*"/name="LMT" type="int" value="100000000"/' \
  "$shipped/1.tmx" >"$tmp/moves/1.tmx"
grep -q 'value="100000000"' "$tmp/moves/1.tmx" || { echo "level 1 has no LMT to change"; exit 1; }
case_ moves "property LMT: 100000000 moves, more than the 9999 a level may give"
exit $fail
