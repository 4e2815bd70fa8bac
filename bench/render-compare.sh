#!/usr/bin/env bash
# Whole-process timing of a full-resolution colour splash: tintwell-cli render against the same
# composite (greyscale base, one soft native-colour stroke as the mask, JPEG quality 90) made
# with ImageMagick's convert and with the vips command line.
# Usage: bench/render-compare.sh [PHOTO]   (default: a 24-megapixel photo made from the test data)
# Needs: scripts/install-deps --bench, scripts/build bench (or TINTWELL_CLI=path/to/tintwell-cli).
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${TINTWELL_CLI:-build/bench/bin/tintwell-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

photo=${1:-}
if [[ -z "$photo" ]]; then
    # 6000 x 4000 = 24 megapixels from a real photo of the shared test data.
    photo="$work/photo24.jpg"
    vips resize ../shared/testdata/photos/HMD_Nokia_8.3_5G.jpg "$photo[Q=92]" 1.302084 \
        --vscale 2.024292
fi
width=$(vipsheader -f width "$photo"); height=$(vipsheader -f height "$photo")
echo "photo: $width x $height"

# The stroke of examples/native-stroke.json (canvas 1000 x 750) drawn at the photo's size: a
# round-capped line, softened. The renderer makes its own mask from the stroke file.
sx=$(echo "$width / 1000" | bc -l); sy=$(echo "$height / 750" | bc -l)
line=$(printf 'line %.0f,%.0f %.0f,%.0f' "$(echo "200*$sx" | bc -l)" "$(echo "375*$sy" | bc -l)" \
    "$(echo "800*$sx" | bc -l)" "$(echo "375*$sy" | bc -l)")
stroke=$(printf '%.0f' "$(echo "194.4*$sx" | bc -l)")
convert -size "${width}x${height}" xc:white -fill none -stroke black -strokewidth "$stroke" \
    -draw "stroke-linecap round $line" -blur 0x8 "$work/mask.png"

run() {
    echo "== $1"
    shift
    /usr/bin/time -f 'wall %e s, peak %M KB' "$@"
}
run "tintwell-cli render (None)" "$cli" render "$photo" -o "$work/tw.jpg" \
    --strokes examples/native-stroke.json --quality 0.9
run "tintwell-cli render (Highlight)" "$cli" render "$photo" -o "$work/tw-hl.jpg" \
    --strokes examples/native-stroke.json --quality 0.9 --effect Highlight
run "ImageMagick convert" convert "$photo" \( +clone -colorspace Gray -colorspace sRGB \) \
    "$work/mask.png" -composite -quality 90 "$work/im.jpg"
run "vips" sh -c "vips colourspace '$photo' '$work/grey.v' b-w &&
    vips colourspace '$work/grey.v' '$work/grey3.v' srgb &&
    vips extract_band '$work/mask.png' '$work/m.v' 0 &&
    vips ifthenelse '$work/m.v' '$work/grey3.v' '$photo' '$work/vips.jpg[Q=90]' --blend"
