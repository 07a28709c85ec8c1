#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short while, seeded with the
# shipped levels, the scenario scripts and fuzz/seeds (small stores for the preferences target).
# FUZZ_SECONDS sets each run (default 15).
# A crash, a leak or a failed check stops it non-zero; the input that did it is left in
# ${BUILD_DIR:-build-fuzz}/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# clang and its runtime (libFuzzer, the sanitizers) only for this step.
missing=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "fuzz: installing ${missing[*]}" >&2
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build_dir=${BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-15}
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DPOPFIELD_FUZZ=ON -DPOPFIELD_TESTS=OFF \
  -DPOPFIELD_BENCH=OFF -DPOPFIELD_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target fuzzers

findings="$build_dir/findings"
mkdir -p "$findings"
scenarios=$(mktemp -d)
trap 'rm -rf "$scenarios" "$build_dir"/corpus-*' EXIT
# libFuzzer reads seed folders, not lists: the scenario scripts flattened into one.
i=0
while IFS= read -r f; do cp "$f" "$scenarios/$i.sim"; i=$((i + 1)); done \
  < <(find tests/scenarios -name '*.sim' | sort)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run() {  # run TARGET DICT SEED_DIR...
  local target=$1 dict=$2; shift 2
  local corpus="$build_dir/corpus-$target"
  mkdir -p "$corpus"
  local dict_arg=()
  [ -n "$dict" ] && dict_arg=(-dict="$dict")
  echo "fuzz: $target for ${seconds} s"
  "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/$target-" "${dict_arg[@]}" \
    "$corpus" "$@" 2>"$build_dir/$target.log" || {
    tail -n 60 "$build_dir/$target.log"
    echo "fuzz: $target failed; the input is in $findings"
    return 1
  }
  grep -E "^stat::(number_of_executed_units|new_units_added|peak_rss_mb)" "$build_dir/$target.log" | sed "s/^/fuzz: $target /"
}
status=0
# The shipped levels are all CSV: the Tiled fixtures and fuzz/seeds/tmx bring the other
# encodings, the packed data and the faults the reader names.
run fuzz_tmx fuzz/tmx.dict content/Levels tests/levels/tiled fuzz/seeds/tmx || status=1
run fuzz_text_level "" fuzz/seeds/text_level content/Levels || status=1
run fuzz_script fuzz/script.dict "$scenarios" || status=1
run fuzz_options "" fuzz/seeds/options || status=1
run fuzz_levels "" fuzz/seeds/levels || status=1
run fuzz_prefs "" fuzz/seeds/prefs || status=1
[ $status -eq 0 ] && echo "fuzz: every target ran ${seconds} s without a finding"
exit $status
