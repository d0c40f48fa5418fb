#!/usr/bin/env bash
# Renders the program icon's PNG sizes from tallywick.svg; run it after editing the drawing.
# Needs rsvg-convert (Debian's librsvg2-bin). The PNGs are committed, so builds need no renderer.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" tallywick.svg -o "icons/tallywick-$size.png"
done
