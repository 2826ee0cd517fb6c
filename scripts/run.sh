#!/usr/bin/env bash
# Sets everything up and starts RI rirezod.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
exec build/src/app/RIrirezod "$@"
