#!/usr/bin/env bash
# Installs what is missing, builds the editor, the CLI and the tests, and runs the tests.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build test
cd build/test
exec ctest --output-on-failure --timeout 600 -j2
