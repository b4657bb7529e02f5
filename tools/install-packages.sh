#!/usr/bin/env bash
# Installs the Debian 12 packages the tool needs to build, run and test. Does nothing when they
# are all there already; uses sudo when not run as root.
set -euo pipefail
packages=(
  cmake ninja-build g++ lld pkg-config
  qt6-base-dev qt6-charts-dev qt6-serialport-dev libgl-dev qt6-translations-l10n
  libssl-dev libgtest-dev libgmock-dev
  xvfb xauth xdg-utils xdotool
  dpkg-dev desktop-file-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
