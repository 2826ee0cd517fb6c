#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh [FOLDER [CMAKE OPTIONS...]].
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:-build}"
shift || true
cmake -S . -B "$folder" -G Ninja -DRIREZOD_WERROR=ON "$@" >/dev/null
cmake --build "$folder"
