#!/usr/bin/env bash
# The browser tests on build-web/ (make it with scripts/web.sh): Debian's chromium driven by
# playwright-core from npm, which downloads no browser of its own. play.mjs plays the page,
# record.mjs ends it in every way during a win and opens two pages on one record. Extra
# arguments go to play.mjs (--screenshots DIR remakes the README's pictures of the page).
set -euo pipefail
cd "$(dirname "$0")/../.."
if ! [ -f build-web/index.html ] || ! [ -f build-web/popfield.wasm ]; then
    echo "web test: build-web/ has no page: run scripts/web.sh first" >&2
    exit 1
fi
if ! command -v chromium >/dev/null; then
    echo "web test: installing Debian's chromium" >&2
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends chromium >/dev/null
fi
node_dir=build-web/node
if ! cmp -s tests/web/package.json "$node_dir/package.json" ||
    ! [ -d "$node_dir/node_modules/playwright-core" ]; then
    mkdir -p "$node_dir"
    cp tests/web/package.json "$node_dir/package.json"
    (cd "$node_dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --silent)
fi
status=0
node tests/web/play.mjs build-web "$@" || status=1
node tests/web/record.mjs build-web || status=1
exit $status
