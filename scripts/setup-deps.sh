#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
set -euo pipefail
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends \
  build-essential clang libclang-rt-14-dev cmake ninja-build pkg-config \
  nlohmann-json3-dev libssl-dev libfmt-dev libbox2d-dev \
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libpng-dev \
  fonts-noto-cjk \
  libgtest-dev libgmock-dev googletest libbenchmark-dev \
  xvfb xauth \
  mono-mcs mono-runtime
