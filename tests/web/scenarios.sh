#!/usr/bin/env bash
# The scenario suite on the browser's code: every scenario of tests/scenarios run by
# `popfield sim` compiled to wasm (build-web/game/popfield-node.js, made by scripts/web.sh) under
# node, with the same scripts and checks as on the desktop. Prints one line per failure and
# "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
js=$root/build-web/game/popfield-node.js
[ -f "$js" ] || { echo "web scenarios: no $js: run scripts/web.sh first" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Emscripten 3.1.6 loads its wasm with fetch() when it exists, which node's does not do for a path.
cat >"$tmp/popfield" <<SH
#!/bin/sh
exec node --no-experimental-fetch "$js" "\$@"
SH
chmod +x "$tmp/popfield"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
run_one() {  # run_one SCENARIO: prints "pass NAME" or the failure
    local s=$1 out
    case "$s" in
        *.sim) out=$(bash tests/scenarios/run_scenario.sh "$tmp/popfield" "$s" 2>&1) ;;
        *) out=$(bash "$s" "$tmp/popfield" 2>&1) ;;
    esac
    if [ $? -eq 0 ]; then echo "pass $s"; else printf 'FAIL %s\n%s\n' "$s" "$(echo "$out" | head -n 20)"; fi
}
export -f run_one
export tmp
{ find tests/scenarios -name '*.sim'; find tests/scenarios -mindepth 2 -name '*.sh'; } | sort |
    xargs -P "${WEB_JOBS:-4}" -I{} bash -c 'run_one "$@"' _ {} >"$tmp/results"
grep -v '^pass ' "$tmp/results" || true
passed=$(grep -c '^pass ' "$tmp/results")
failed=$(grep -c '^FAIL ' "$tmp/results")
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
