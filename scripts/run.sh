#!/usr/bin/env bash
# Builds the app and the local service, starts the service on loopback and opens the app.
# Extra arguments go to the app (for example --device iphone, --offline).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

PORT=${KELTURA_SERVICE_PORT:-8765}
DATA=${XDG_DATA_HOME:-$HOME/.local/share}/keltura-service
SERVICE_PID=
if [ -x build/src/bin/keltura-service ]; then
  build/src/bin/keltura-service --port "$PORT" --data "$DATA" --content build/content &
  SERVICE_PID=$!
  trap '[ -n "$SERVICE_PID" ] && kill $SERVICE_PID 2>/dev/null || true' EXIT
fi
build/src/bin/keltura --gateway "http://127.0.0.1:$PORT" "$@"
