#!/usr/bin/env bash
# Installs what is missing, builds, installs the program into its program folder (outside the
# build tree, where the books live) and starts it.
#
#   ./run.sh [--carpeta CARPETA] [--sin-abrir]
#     --carpeta   the program folder (also CUENTACORRIENTE_CARPETA);
#                 by default ${XDG_DATA_HOME:-~/.local/share}/CuentaCorriente
#     --sin-abrir install without starting the program (needs no display)
set -euo pipefail
inicio=$PWD
cd "$(dirname "$0")"

carpeta=${CUENTACORRIENTE_CARPETA:-${XDG_DATA_HOME:-$HOME/.local/share}/CuentaCorriente}
abrir=1
while [ $# -gt 0 ]; do
  case $1 in
    --carpeta)
      [ $# -ge 2 ] || { echo "Falta la carpeta después de --carpeta." >&2; exit 2; }
      carpeta=$2
      shift 2 ;;
    --sin-abrir) abrir=0; shift ;;
    -h | --help)
      cat <<'EOF'
Uso: ./run.sh [--carpeta CARPETA] [--sin-abrir]
Instala lo que falte, compila, instala el programa en su carpeta y lo abre.
  --carpeta CARPETA  la carpeta del programa, donde viven sus datos (también la variable
                     CUENTACORRIENTE_CARPETA); por omisión ~/.local/share/CuentaCorriente
  --sin-abrir        instala sin abrir el programa (no necesita pantalla)
EOF
      exit 0 ;;
    *) echo "Opción desconocida: $1 (vea ./run.sh --help)" >&2; exit 2 ;;
  esac
done

# A relative folder is the caller's, not the repository's.
case $carpeta in /*) ;; *) carpeta=$inicio/$carpeta ;; esac

# The window needs a display; say so before minutes of installing and building.
if [ "$abrir" = 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'EOF'
No hay pantalla: ni DISPLAY ni WAYLAND_DISPLAY están definidos, y el programa abre una ventana.
Corra ./run.sh desde una terminal de la sesión gráfica del escritorio (o por ssh -X).
Para instalar y compilar sin abrirlo: ./run.sh --sin-abrir. Con una pantalla virtual: xvfb-run ./run.sh
(xvfb-run queda instalado después de ./run.sh --sin-abrir o ./test.sh). Las pruebas no necesitan pantalla: ./test.sh
EOF
  exit 1
fi

tools/instalar-dependencias.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target CuentaCorriente ctacte-setup

# Earlier versions kept the books in build/programa: they move once to the program folder.
anterior=build/programa
if [ -f "$anterior/CtaCte.db" ]; then
  if [ -e "$carpeta/CtaCte.db" ]; then
    echo "Aviso: $anterior/CtaCte.db no se usa; la base del programa es $carpeta/CtaCte.db." >&2
  else
    mkdir -p "$carpeta"
    for f in CtaCte.db Conf.ini Informes ServerEncryptLogfile.txt; do
      if [ -e "$anterior/$f" ] && [ ! -e "$carpeta/$f" ]; then mv "$anterior/$f" "$carpeta/$f"; fi
    done
    echo "Los datos de $anterior pasaron a $carpeta"
  fi
fi

tools/instalar-programa.sh build/programa "$carpeta"
[ "$abrir" = 1 ] || exit 0
exec "$carpeta/CuentaCorriente"
