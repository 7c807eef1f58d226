#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running need, but only those that
# are missing: with everything present it does not touch apt at all. With --ci it adds what the
# checks of .ci/run need beyond that (clang and libFuzzer for the fuzz targets).
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation xvfb xauth
  strace  # the settings file's tests kill a write at each of its system calls
)
# The spreadsheet program of the export, and its SDK for building the spreadsheet module. Its
# recommended packages (Java, dictionaries, desktop themes) are not needed for Calc's window.
office=(libreoffice-calc libreoffice-dev libreoffice-dev-common)
# The checks of .ci/run build the fuzz targets with clang and libFuzzer.
if [[ ${1:-} == --ci ]]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi
# not_installed NAME...: prints the names of the packages that are not installed.
not_installed() {
  local p status
  for p; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || echo "$p"
  done
}
mapfile -t missing < <(not_installed "${packages[@]}")
mapfile -t missingOffice < <(not_installed "${office[@]}")
if ((${#missing[@]} + ${#missingOffice[@]})); then
  echo "Installing: ${missing[*]} ${missingOffice[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  if ((${#missing[@]})); then
    apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
  fi
  if ((${#missingOffice[@]})); then
    apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missingOffice[@]}"
  fi
fi
