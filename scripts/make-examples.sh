#!/usr/bin/env bash
# Writes the sample drawings of examples/ anew with the project's own
# generator (tools/examples): scripts/make-examples.sh [BUILD FOLDER].
# The output is the same on every run; commit the files when they change.
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:-build}"
bash scripts/setup.sh
cmake -S . -B "$folder" -G Ninja -DRIREZOD_WERROR=ON >/dev/null
cmake --build "$folder" --target rirezod-make-examples
"$folder/tools/examples/rirezod-make-examples" examples
