#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/instalar-dependencias.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The books live in the program folder, never in the build tree; tests use temporary folders.
encontrados=$(find build \( -name CtaCte.db -o -name Conf.ini -o -name Informes \) -print)
if [ -n "$encontrados" ]; then
  echo "El árbol de compilación guarda datos del programa (deben vivir fuera de build/):" >&2
  echo "$encontrados" >&2
  exit 1
fi
