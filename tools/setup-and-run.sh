#!/usr/bin/env bash
# Installs what is needed, builds the tool, writes the settings a first run needs (as an
# installer would; values already there are kept), starts the virtual control unit on a
# pseudo-terminal and starts the tool pointed at it. Closing the tool stops the virtual unit.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
./build/bin/ecu-install-settings --main-path "$PWD"
# The demo firmware file, where RIPROGRAMMA CENTRALINA looks first (git ignores the folder).
mkdir -p Firmware
cp -n build/Firmware/*.f34 Firmware/ 2>/dev/null || true

fifo=$(mktemp -u)
mkfifo "$fifo"
./build/bin/ecusim --baud 115200 --demo-faults >"$fifo" &
sim=$!
trap 'kill "$sim" 2>/dev/null; rm -f "$fifo"' EXIT
read -r device <"$fifo"
echo "virtual control unit on $device"
ECU_LINK_DEVICE="$device" ./build/bin/ecuservice
