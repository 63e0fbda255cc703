#!/usr/bin/env bash
# Installs the Debian packages the program needs to build, run and test (only the missing ones),
# and generates the locales the tests run under.
set -euo pipefail
paquetes=(g++ cmake make pkg-config qt6-base-dev libqt6sql6-sqlite qt6-translations-l10n libxlsxwriter-dev
          libminizip-dev zlib1g-dev libsqlite3-dev libfontconfig-dev libgtest-dev libbenchmark-dev libgl-dev fonts-dejavu-core xdg-utils xvfb xauth
          locales sqlite3)
locales_pedidos=(es_AR.UTF-8 en_US.UTF-8 es_ES.UTF-8)

# Root installs directly; anyone else through sudo, asked for only when something is missing.
sudo_cmd=""
elegir_sudo() {
  [ "$(id -u)" -eq 0 ] && return 0
  if ! command -v sudo >/dev/null; then
    echo "Hace falta instalar paquetes o generar locales, y este usuario no es root y no tiene sudo." >&2
    echo "Corra el comando como root (por ejemplo: su -c ./run.sh, en esta misma carpeta), o instale sudo" >&2
    echo "(como root: apt-get install sudo) y permita a este usuario usarlo (como root: usermod -aG sudo $(id -un);" >&2
    echo "después cierre la sesión y vuelva a entrar)." >&2
    exit 1
  fi
  sudo_cmd="sudo"
  sudo -n true 2>/dev/null && return 0
  if ! { : </dev/tty; } 2>/dev/null; then
    echo "Hace falta instalar paquetes o generar locales: sudo pide la contraseña y no hay una terminal" >&2
    echo "donde escribirla. Corra el comando desde una terminal, o como root." >&2
    exit 1
  fi
  echo "sudo pedirá la contraseña de $(id -un) para instalar."
  if ! sudo -v; then
    echo "sudo no permitió a $(id -un) instalar. Corra el comando como root, o pida que lo habiliten en sudo." >&2
    exit 1
  fi
}

faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltan+=("$p")
done
if [ ${#faltan[@]} -gt 0 ]; then
  elegir_sudo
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
  elegir_sudo
  echo "Generando los locales: ${generar[*]}"
  for l in "${generar[@]}"; do
    grep -qx "$l UTF-8" /etc/locale.gen 2>/dev/null || echo "$l UTF-8" | $sudo_cmd tee -a /etc/locale.gen >/dev/null
  done
  $sudo_cmd locale-gen >/dev/null
fi
