#!/usr/bin/env bash
# Sets up, builds and starts the Vorlan window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting Vorlan on Qt's offscreen platform (stop it with Ctrl+C)."
  export QT_QPA_PLATFORM=offscreen
fi
# The window writes its logs (Collatz's CollatzMap.txt among them) into its working folder,
# so it starts in a folder of its own under build/, never among the sources.
mkdir -p build/work
cd build/work
exec ../shell/vorlan
