#!/usr/bin/env bash
# Configures and builds into ${BUILD_DIR:-build}. Extra CMake options come from POPFIELD_CMAKE_ARGS;
# POPFIELD_TARGETS limits the build to those targets (default: everything configured).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" ${POPFIELD_CMAKE_ARGS:-} >/dev/null
targets=()
for t in ${POPFIELD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build_dir" -j "$(nproc)" "${targets[@]}"
