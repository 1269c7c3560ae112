#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only when one is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libchipmunk-dev libsqlite3-dev libplist-dev nlohmann-json3-dev zlib1g-dev libdeflate-dev
  libcairo2-dev libpango1.0-dev
  fonts-nanum fonts-ipafont-gothic fonts-dejavu-core fonts-yanone-kaffeesatz
  lame
  liblitehtml-dev libgumbo-dev libcurl4-openssl-dev
  clang libfuzzer-14-dev libclang-rt-14-dev
  desktop-file-utils appstream
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "deps: missing packages (${missing[*]}) and no root or sudo to install them; install them by hand" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
