#!/usr/bin/env bash
# Whole-process timing of an export from the editor against tintwell-cli render of the same
# photo (no strokes, None effect, JPEG quality 0.9). The editor runs under Xvfb and is driven
# with xdotool: Ctrl+S opens the save panel, a path is typed and confirmed; the time is taken
# from the confirming key to the file appearing (the run renames it into place when complete).
# Usage: bench/editor-export.sh [PHOTO] [RUNS]  (default: a 24-megapixel photo from the test data, 5)
# Needs: scripts/install-deps --gui, the editor and the CLI built (TINTWELL_BIN=folder, default
# build/test/bin). Run it inside xvfb-run -a -s '-screen 0 1600x1000x24' (the editor's window
# opens at its default place and size there).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${TINTWELL_BIN:-build/test/bin}
work=$(mktemp -d)
trap 'kill "${editor:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT

photo=${1:-}
runs=${2:-5}
if [[ -z "$photo" ]]; then
    photo="$work/photo24.jpg"
    vips resize ../shared/testdata/photos/HMD_Nokia_8.3_5G.jpg "$photo[Q=92]" 1.302084 \
        --vscale 2.024292
fi

# Past the first start and counting as rated: an export neither shows the tour nor opens the
# written file in another program.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/tintwell"
version=$(sed -n "s/^project([A-Za-z]* VERSION \([0-9.]*\).*/\1/p" CMakeLists.txt)
printf '[General]\nappVersion=%s\nisFirstTime=no\n' "$version" \
    >"$XDG_CONFIG_HOME/tintwell/defaults.conf"

now() { date +%s.%N; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

"$bin/tintwell" "$photo" &
editor=$!
xdotool search --sync --onlyvisible --pid "$editor" >/dev/null
sleep 5  # the photo opens and its preview settles

# The two alternate, so that both see the same load on a shared machine.
for ((i = 1; i <= runs; i++)); do
    start=$(now)
    "$bin/tintwell-cli" render "$photo" -o "$work/cli$i.jpg" --quality 0.9
    echo "cli $(echo "$(now) - $start" | bc -l)"

    out="$work/editor$i.jpg"
    # Without a window manager a click gives the editor the keyboard: on the status bar, where
    # it paints nothing. The panel takes the keyboard when it opens.
    # Until the photo is open (a large one takes a while on a busy machine) Save does nothing.
    until xdotool mousemove 700 900 click 1 key ctrl+s &&
        timeout 5 xdotool search --sync --onlyvisible --name "Save Image" >/dev/null; do
        :
    done
    sleep 0.5
    xdotool key ctrl+a
    xdotool type --delay 0 "$out"
    sleep 1  # the name field's completer settles, or it takes the Return key
    start=$(now)
    xdotool key Return
    while [[ ! -e "$out" ]]; do sleep 0.005; done
    echo "editor $(echo "$(now) - $start" | bc -l)"
    sleep 2  # the progress display closes
done >"$work/times"
for kind in cli editor; do
    echo "$kind: $(awk -v k="$kind" '$1 == k {print $2}' "$work/times" | median) s (median of $runs)"
done
cat "$work/times"
