#!/usr/bin/env bash
# Installs the Debian packages the program needs to build, run and test (only the missing ones).
set -euo pipefail
paquetes=(g++ cmake make pkg-config qt6-base-dev libqt6sql6-sqlite libxlsxwriter-dev libminizip-dev libgtest-dev
          libbenchmark-dev libgl-dev fonts-dejavu-core xdg-utils xvfb xauth)
faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando: ${faltan[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi
