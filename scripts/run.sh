#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it from the source folder,
# where it finds its GL/ and Resource/ files.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
bash "$HV_ROOT/scripts/install-deps.sh"
hv_configure "$HV_ROOT/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$HV_ROOT/build" --target Helvoran4 -j "$HV_JOBS"
cd "$HV_ROOT"
exec "$HV_ROOT/build/Helvoran4" "$@"
