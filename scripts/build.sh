#!/usr/bin/env bash
# Configures and builds into ${BUILD_DIR:-build}. Extra CMake options come from POPFIELD_CMAKE_ARGS.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" ${POPFIELD_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
