#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when all are present.
set -euo pipefail
PKGS=(
  build-essential cmake pkg-config ninja-build ccache
  libwxgtk3.2-dev liblua5.3-dev zlib1g-dev libpng-dev
  freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri
  xvfb xauth
  libgtest-dev libgmock-dev libbenchmark-dev libtinyobjloader-dev
  gzip pngcheck
  clang libclang-rt-14-dev lld
  fonts-dejavu-core fonts-dejavu-extra python3-cairo
  # the toolkit's theme draws the marks of check boxes and radio buttons from SVG pictures
  librsvg2-common
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
