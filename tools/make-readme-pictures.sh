#!/usr/bin/env bash
# Regenerates the before/after pictures of README.md from a synthetic photo (ImageMagick's
# plasma fractal, so no one's photograph is copied) and the renderer.
# Usage: tools/make-readme-pictures.sh [path/to/tintwell-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${1:-build/app/bin/tintwell-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert -seed 11 -size 800x600 plasma:fractal -blur 0x3 -modulate 100,160 -quality 90 "$work/photo.jpg"
"$cli" render "$work/photo.jpg" -o "$work/after.jpg" --strokes examples/native-and-grayscale.json
"$cli" render "$work/photo.jpg" -o "$work/sepia.jpg" --strokes examples/recolor-stroke.json \
    --settings examples/sepia-settings.json
mkdir -p docs/images
for name in photo after sepia; do
    convert "$work/$name.jpg" -resize 400x -strip -quality 80 "docs/images/render-$name.jpg"
done
