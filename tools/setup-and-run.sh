#!/usr/bin/env bash
# Installs what is needed, builds the tool, writes the settings a first run needs (as an
# installer would; values already there are kept) and starts the tool.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
./build/bin/ecu-install-settings --main-path "$PWD"
exec ./build/bin/ecuservice
