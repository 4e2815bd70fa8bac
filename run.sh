#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it, optionally with a photo.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build app
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "${QT_QPA_PLATFORM:-}" != offscreen* ]]; then
    echo "No display found. Run the editor under a virtual display with:  xvfb-run ./run.sh [PHOTO]" >&2
    echo "or use the headless tool:  build/app/bin/tintwell-cli --help" >&2
    exit 1
fi
exec build/app/bin/tintwell "$@"
