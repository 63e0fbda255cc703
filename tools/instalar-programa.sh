#!/usr/bin/env bash
# Installs a built program folder into the user's program folder: replaces only the program's own
# files (executable, setup tool, help documents, icon), prepares the database and Conf.ini when
# they are missing and writes the desktop's menu entry. The books (CtaCte.db, Conf.ini, Informes/,
# the log) are never touched.
#
#   tools/instalar-programa.sh ORIGEN DESTINO
#     ORIGEN   the program folder the build laid out (build/programa)
#     DESTINO  the program folder to install into (made when missing)
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "Uso: $0 CARPETA_COMPILADA CARPETA_DEL_PROGRAMA" >&2
  exit 2
fi
origen=$1
destino=$2
for f in CuentaCorriente ctacte-setup CuentaCorriente.png Ayuda; do
  if [ ! -e "$origen/$f" ]; then
    echo "Falta $origen/$f: compile primero el programa." >&2
    exit 1
  fi
done
mkdir -p "$destino/Ayuda"
destino=$(cd "$destino" && pwd)

# Each file is written beside its place under a temporary name and then renamed over the old
# one: a running copy keeps its executable and nobody sees a half-written file.
reemplazar() {
  local desde=$1 hacia=$2 modo=$3
  local temporal
  temporal=$(mktemp "$(dirname "$hacia")/.instalando.XXXXXX")
  if ! install -m "$modo" "$desde" "$temporal" || ! mv -f "$temporal" "$hacia"; then
    rm -f "$temporal"
    echo "No se pudo instalar $hacia" >&2
    exit 1
  fi
}

reemplazar "$origen/CuentaCorriente" "$destino/CuentaCorriente" 755
reemplazar "$origen/ctacte-setup" "$destino/ctacte-setup" 755
reemplazar "$origen/CuentaCorriente.png" "$destino/CuentaCorriente.png" 644
for documento in "$origen"/Ayuda/*; do
  [ -f "$documento" ] && reemplazar "$documento" "$destino/Ayuda/$(basename "$documento")" 644
done

# Makes only what is missing; a database that is not the program's is refused untouched.
"$destino/ctacte-setup" "$destino"

# The menu entry. Exec takes the path quoted, with ", `, $ and \ escaped; then every value
# escapes \ once more, as the desktop entry format asks.
escapar_valor() { printf '%s' "$1" | sed -e 's/\\/\\\\/g'; }
ejecutable=$(printf '%s' "$destino/CuentaCorriente" | sed -e 's/[\\"`$]/\\&/g' -e 's/%/%%/g')
aplicaciones="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
mkdir -p "$aplicaciones"
entrada=$(mktemp "$aplicaciones/.cuentacorriente.XXXXXX")
cat >"$entrada" <<EOF
[Desktop Entry]
Type=Application
Version=1.0
Name=Cuenta Corriente
Comment=Clientes, vendedores y cuentas corrientes
Exec=$(escapar_valor "\"$ejecutable\"")
Icon=$(escapar_valor "$destino/CuentaCorriente.png")
Terminal=false
Categories=Office;Finance;
EOF
chmod 644 "$entrada"
mv -f "$entrada" "$aplicaciones/cuentacorriente.desktop"
command -v update-desktop-database >/dev/null && update-desktop-database -q "$aplicaciones" 2>/dev/null || true
echo "Programa instalado en $destino"
