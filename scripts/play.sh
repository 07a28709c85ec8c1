#!/usr/bin/env bash
# Installs what is missing, builds the game alone (Release, in its own folder) and starts it in a
# window. Arguments go to the game, e.g. `bash scripts/play.sh --level 3`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export BUILD_DIR=${BUILD_DIR:-build-play}
POPFIELD_CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Release -DPOPFIELD_TESTS=OFF -DPOPFIELD_BENCH=OFF ${POPFIELD_CMAKE_ARGS:-}" \
  POPFIELD_TARGETS=popfield bash scripts/build.sh
exec "$BUILD_DIR/app/popfield" "$@"
