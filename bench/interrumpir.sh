#!/usr/bin/env bash
# Interrupts a benchmark run once it has written its files, and checks that they are gone.
#   bench/interrumpir.sh BENCH_LADO_A_LADO SEÑAL
set -euo pipefail
bench=$1
senal=$2
temporal=$(mktemp -d)
trap 'rm -rf "$temporal"' EXIT
# Qt makes its own runtime folder under TMPDIR when XDG_RUNTIME_DIR is missing; it is not the run's.
mkdir -m 700 "$temporal/runtime"
TMPDIR=$temporal XDG_RUNTIME_DIR=$temporal/runtime "$bench" --rapido >/dev/null 2>&1 &
pid=$!
# Waits for the run's first database, at most a minute.
for _ in $(seq 600); do
  if [ -n "$(find "$temporal" -name CtaCte.db -print -quit)" ]; then break; fi
  sleep 0.1
done
[ -n "$(find "$temporal" -name CtaCte.db -print -quit)" ] || { echo "la medición no escribió su base"; exit 1; }
kill "-$senal" "$pid"
estado=0
wait "$pid" || estado=$?
quedan=$(find "$temporal" -mindepth 1 -not -path "$temporal/runtime*")
if [ -n "$quedan" ]; then
  echo "quedaron archivos tras $senal:"
  echo "$quedan"
  exit 1
fi
[ "$estado" -ne 0 ] || { echo "la medición interrumpida terminó bien"; exit 1; }
echo "interrumpida con $senal (salida $estado), sin archivos"
