#!/usr/bin/env bash
# Regenerates the pictures of README.md from the MIT-licensed landscape photo of the shared test
# data (credit in README.md): the renderer's before and after, and the editor with the same
# strokes painted as a user would.
# Usage: tools/make-readme-pictures.sh [path/to/build/bin] [PHOTO]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/app/bin}
photo=${2:-../shared/testdata/orientation/Landscape_1.jpg}
strokes=examples/landscape-splash.json
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$photo" "$work/photo.jpg"
"$bin/tintwell-cli" render "$work/photo.jpg" -o "$work/after.jpg" --strokes "$strokes"
"$bin/tintwell-cli" render "$work/photo.jpg" -o "$work/sepia.jpg" --strokes "$strokes" \
    --settings examples/sepia-settings.json
QT_QPA_PLATFORM=offscreen:configfile=tests/support/offscreen-screen.json \
    "$bin/tintwell" --snapshot "$work/editor.png" "$work/photo.jpg" --strokes "$strokes"
mkdir -p docs/images
for name in photo after sepia; do
    convert "$work/$name.jpg" -resize 400x -strip -quality 80 "docs/images/render-$name.jpg"
done
convert "$work/editor.png" -strip -quality 85 docs/images/editor-splash.jpg
