#!/usr/bin/env bash
# Installs the Debian packages the program needs to build, run and test (only the missing ones),
# and generates the locales the tests run under.
set -euo pipefail
paquetes=(g++ cmake make pkg-config qt6-base-dev libqt6sql6-sqlite qt6-translations-l10n libxlsxwriter-dev
          libminizip-dev zlib1g-dev libsqlite3-dev libfontconfig-dev libgtest-dev libbenchmark-dev libgl-dev fonts-dejavu-core xdg-utils xvfb xauth
          locales sqlite3)
locales_pedidos=(es_AR.UTF-8 en_US.UTF-8 es_ES.UTF-8)

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando: ${faltan[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${faltan[@]}"
fi

# locale -a spells them in lower case without the dash: es_AR.utf8.
generar=()
for l in "${locales_pedidos[@]}"; do
  nombre="${l%%.*}.utf8"
  locale -a 2>/dev/null | grep -qx "$nombre" || generar+=("$l")
done
if [ ${#generar[@]} -gt 0 ]; then
  echo "Generando los locales: ${generar[*]}"
  for l in "${generar[@]}"; do
    grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null || echo "$l UTF-8" | $sudo_cmd tee -a /etc/locale.gen >/dev/null
  done
  $sudo_cmd locale-gen >/dev/null
fi
