#!/usr/bin/env bash
# Installs what is missing, builds and starts the game in a window. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
POPFIELD_CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Release ${POPFIELD_CMAKE_ARGS:-}" bash scripts/build.sh
exec "${BUILD_DIR:-build}/app/popfield" "$@"
