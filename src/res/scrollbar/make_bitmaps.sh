#!/usr/bin/env bash
# Draws the scroll-bar bitmaps (24-bit BMP) with ImageMagick. The results are
# committed beside this script; run it again after changing the artwork.
#
# Thumbs carry the key colours the control replaces while painting:
#   #000001 fill (the thumb colour)          #000002 shade (grey)
#   #000003 channel colour at its start      #000004 channel colour at its end
# Anti-aliasing stays off so that no pixel blends a key colour.
set -euo pipefail
cd "$(dirname "$0")"
IM="convert +antialias"
OUT="-type TrueColor -define bmp:format=bmp3 BMP3:"

FILL='#000001' SHADE='#000002' START='#000003' END='#000004'
OUTLINE='#3c4a6a' LIGHT='#f4f6fa'

# Arrow button 25 x 12, pointing left; the right one is its mirror image.
$IM -size 25x12 gradient:'#f2f4f8-#c4ccd8' \
    -fill '#2e3a56' -draw 'polygon 9,5 14,1 14,10' -draw 'point 9,6' \
    -fill '#8a96ac' -draw 'line 15,2 15,9' \
    ${OUT}hscroll_left.bmp
$IM hscroll_left.bmp -flop ${OUT}hscroll_right.bmp

# One channel column, 12 rows: a shallow groove.
$IM -size 1x12 xc:'#eef1f5' \
    -fill '#aab3c2' -draw 'point 0,0' -fill '#c6cdd8' -draw 'point 0,1' \
    -fill '#dde2ea' -draw 'point 0,2' -fill '#e6eaf0' -draw 'point 0,10' \
    -fill '#c9d0da' -draw 'point 0,11' \
    ${OUT}hscroll_channel.bmp

# Thumb 25 x 12. $1 body colour, $2 left corners, $3 right corners, $4 file.
thumb() {
    $IM -size 25x12 xc:"$1" \
        -fill "$OUTLINE" -draw 'line 1,0 23,0' -draw 'line 1,11 23,11' \
        -draw 'line 0,1 0,10' -draw 'line 24,1 24,10' \
        -fill "$LIGHT" -draw 'line 1,1 22,1' -draw 'line 1,2 1,9' \
        -fill "$SHADE" -draw 'line 1,10 23,10' -draw 'line 23,1 23,9' \
        -draw 'line 9,4 9,7' -draw 'line 12,4 12,7' -draw 'line 15,4 15,7' \
        -fill "$2" -draw 'point 0,0' -draw 'point 1,0' -draw 'point 0,1' \
                   -draw 'point 0,11' -draw 'point 1,11' -draw 'point 0,10' \
        -fill "$3" -draw 'point 24,0' -draw 'point 23,0' -draw 'point 24,1' \
                   -draw 'point 24,11' -draw 'point 23,11' -draw 'point 24,10' \
        ${OUT}"$4"
}
thumb "$FILL" "$START" "$END" hscroll_thumb_keyed.bmp
thumb '#a9b5c9' '#dfe4eb' '#dfe4eb' hscroll_thumb.bmp

# Vertical bars: the horizontal pictures turned a quarter clockwise, so the
# left arrow points up and the thumb's channel-start corners face the top.
$IM hscroll_left.bmp -rotate 90 ${OUT}vscroll_up.bmp
$IM hscroll_right.bmp -rotate 90 ${OUT}vscroll_down.bmp
$IM hscroll_channel.bmp -rotate 90 ${OUT}vscroll_channel.bmp
$IM hscroll_thumb_keyed.bmp -rotate 90 ${OUT}vscroll_thumb_keyed.bmp
$IM hscroll_thumb.bmp -rotate 90 ${OUT}vscroll_thumb.bmp
