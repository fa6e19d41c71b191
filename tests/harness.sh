# The test harness of the scripts that drive a real program (Pixkor, or
# Pixkor.exe under Wine through tests/windows/wine.sh): a run's scratch folder,
# its clean end and its failure; a private X server; the program started from
# a folder and its window found by title; pictures of the window and the
# colour at a point; the toolbar's height and its buttons; and what the
# program's own layout says of the window (tests/layout-facts.sh, written by
# the build; ctest names it in PIXKOR_LAYOUT_FACTS).

XSESSION_XVFB_PID=
XSESSION_PROGRAM_PID=
# Commands end_run runs first, such as stopping a window manager.
RUN_ENDS=()

[ -z "${PIXKOR_LAYOUT_FACTS:-}" ] || source "$PIXKOR_LAYOUT_FACTS"

# The caller's locale must not change what the tools see: in the C locale,
# which a bare Debian without LANG runs in, xdotool cannot match a title that
# holds "ä". C.UTF-8 comes with Debian's C library (libc-bin).
export LC_ALL=C.UTF-8
unset LANGUAGE

# start_run: makes WORK, the run's scratch folder, and ends the run cleanly
# whatever happens: a failing command fails the test with its line, and at
# the end Wine's server (if wine.sh started one), the program and Xvfb stop
# and WORK goes.
start_run() {
    WORK=$(mktemp -d)
    trap end_run EXIT
    trap 'exit 130' INT TERM
    trap 'fail "line $LINENO: \"$BASH_COMMAND\" failed"' ERR
}

end_run() {
    # A signal during the clean-up must not cut it short.
    trap '' INT TERM
    trap - ERR
    local command
    for command in "${RUN_ENDS[@]}"; do
        eval "$command" || true
    done
    if declare -F stop_wine >/dev/null; then
        stop_wine
    fi
    stop_xsession
    [ -z "${WORK:-}" ] || rm -rf "$WORK"
}

# fail MESSAGE: the test fails with MESSAGE, and the end of the program's
# output ($WORK/program.log) after it.
fail() {
    printf 'FAIL: %s\n' "$*" >&2
    if [ -s "${WORK:-}/program.log" ]; then
        printf -- '--- end of the program output ---\n' >&2
        tail -n 40 "$WORK/program.log" >&2
    fi
    exit 1
}

# start_xvfb DIR [WIDTHxHEIGHT]: starts Xvfb on a free display (a screen of
# 1280x1024 unless given) and exports DISPLAY.
start_xvfb() {
    local dir=$1 size=${2:-1280x1024}
    [ "$(locale charmap 2>/dev/null)" = UTF-8 ] || fail "the locale C.UTF-8 is missing; it comes with libc-bin"
    : >"$dir/display"
    # -noreset: the server stays up when its last client leaves, so that a
    # program started right after another one ended finds it.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    XSESSION_XVFB_PID=$!
    local tries
    for ((tries = 0; tries < 200; ++tries)); do
        # Xvfb writes the display number and a newline once it accepts clients.
        [ "$(wc -l <"$dir/display")" -ge 1 ] && break
        kill -0 "$XSESSION_XVFB_PID" 2>/dev/null \
            || fail "Xvfb ended before it was ready: $(cat "$dir/xvfb.log")"
        sleep 0.05
    done
    [ "$(wc -l <"$dir/display")" -ge 1 ] || fail "Xvfb gave no display number within 10 s"
    export DISPLAY=":$(head -n 1 "$dir/display")"
    mkdir -p -m 0700 "$dir/runtime"
    export XDG_RUNTIME_DIR="$dir/runtime"
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
}

# start_program PROGRAM LOG: starts the program with its own folder as the
# working directory, where it finds its pictures.
start_program() {
    local program=$1 log=$2
    [ -x "$program" ] || fail "no program at $program"
    start_in_folder "$(dirname "$program")" "$log" "$program"
}

# start_in_folder FOLDER LOG COMMAND [ARGUMENT...]: starts COMMAND, found on
# PATH, with FOLDER as the working directory, as a desktop entry's Path= does.
start_in_folder() {
    local folder=$1 log=$2
    shift 2
    (cd "$folder" && exec "$@") >"$log" 2>&1 </dev/null &
    XSESSION_PROGRAM_PID=$!
}

# find_window TITLE: prints the id of the one visible window with exactly that
# title; Qt's unmapped leader window of the same name is skipped.
find_window() {
    local title=$1 ids tries
    for ((tries = 0; tries < 400; ++tries)); do
        ids=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null || true)
        [ -n "$ids" ] && break
        kill -0 "$XSESSION_PROGRAM_PID" 2>/dev/null || fail "the program ended before its window showed"
        sleep 0.05
    done
    [ -n "$ids" ] || fail "no visible window titled '$title' within 20 s"
    [ "$(wc -l <<<"$ids")" -eq 1 ] || fail "more than one visible window titled '$title': $ids"
    printf '%s\n' "$ids"
}

# wait_for_exit SECONDS: waits for the program to end and sets PROGRAM_EXIT_CODE.
wait_for_exit() {
    local seconds=$1 tries
    for ((tries = 0; tries < seconds * 20; ++tries)); do
        kill -0 "$XSESSION_PROGRAM_PID" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$XSESSION_PROGRAM_PID" 2>/dev/null && fail "the program still runs $seconds s after it was asked to close"
    PROGRAM_EXIT_CODE=0
    wait "$XSESSION_PROGRAM_PID" || PROGRAM_EXIT_CODE=$?
    XSESSION_PROGRAM_PID=
}

# window_manager_running: whether a window manager manages the screen, as it
# owns the screen's WM_S0 selection while it does.
window_manager_running() {
    /usr/bin/python3 -c 'from Xlib import display; d = display.Display(); exit(d.get_selection_owner(d.intern_atom("WM_S0")) == 0)' \
        2>/dev/null
}

# start_window_manager COMMAND [ARGUMENT...]: starts the window manager
# COMMAND, its output in $WORK/COMMAND.log, sets WM_PID and waits up to 10 s
# for it to manage the screen; fails should it end before.
start_window_manager() {
    local log="$WORK/$1.log" tries
    "$@" >"$log" 2>&1 &
    WM_PID=$!
    for ((tries = 0; tries < 100; ++tries)); do
        window_manager_running && break
        kill -0 "$WM_PID" 2>/dev/null || fail "$1 ended: $(cat "$log")"
        sleep 0.1
    done
}

stop_xsession() {
    if [ -n "$XSESSION_PROGRAM_PID" ]; then
        kill "$XSESSION_PROGRAM_PID" 2>/dev/null || true
        wait "$XSESSION_PROGRAM_PID" 2>/dev/null || true
    fi
    if [ -n "$XSESSION_XVFB_PID" ]; then
        kill "$XSESSION_XVFB_PID" 2>/dev/null || true
        wait "$XSESSION_XVFB_PID" 2>/dev/null || true
    fi
    XSESSION_PROGRAM_PID= XSESSION_XVFB_PID=
}

# picture_colour FILE X Y: "#RRGGBB" of a pixel of a picture file.
picture_colour() {
    /usr/bin/convert "$1" -crop "1x1+$2+$3" +repage -depth 8 -format '#%[hex:u.p{0,0}]' info: | tr a-f A-F
}

# The pixels' pictures as assets/ holds them, each a fill inside a rim of one
# pixel: GREEN_FILL and GREEN_RIM of the off picture (IMAGE_GREEN of the
# layout facts), BLACK_FILL and BLACK_RIM of the on picture (IMAGE_BLACK).
if [ -n "${IMAGE_GREEN:-}" ]; then
    PICTURE_SOURCE="$(dirname "${BASH_SOURCE[0]}")/../assets"
    GREEN_FILL=$(picture_colour "$PICTURE_SOURCE/$IMAGE_GREEN" 1 1)
    GREEN_RIM=$(picture_colour "$PICTURE_SOURCE/$IMAGE_GREEN" 0 0)
    BLACK_FILL=$(picture_colour "$PICTURE_SOURCE/$IMAGE_BLACK" 1 1)
    BLACK_RIM=$(picture_colour "$PICTURE_SOURCE/$IMAGE_BLACK" 0 0)
fi

# toolbar_height SHOT: the toolbar height T, read from a picture of the whole
# window. Down the middle of the first toggle of segment 0 the first run of
# GREEN_FILL is the inside of its picture, centred on the toggle, whose top
# lies T below its place in the layout facts. Prints T, or nothing while no
# such run is in the picture (the window may not have painted yet).
toolbar_height() {
    local shot=$1 x y width height
    read -r x y width height <<<"${TOGGLE[0,1,1]}"
    /usr/bin/convert "$shot" -crop "1x$((y + 200))+$((x + width / 2))+0" +repage -depth 8 txt:- \
        | awk -v off="$GREEN_FILL" -v middle=$((2 * y + height - 1)) '
        /^#/ || last != "" { next }
        { split($1, at, /[,:]/); colour = $3 }
        colour == off && first == "" { first = at[2] + 0 }
        colour != off && first != "" { last = at[2] - 1 }
        END {
            if (first == "" || last == "") exit
            # twice the centre of the run, and of the toggle: 2 T + middle
            twice = first + last - middle
            if (twice % 2 == 0) print twice / 2
        }'
}

# shoot WINDOW [NAME]: a picture of the window as $WORK/NAME.png (shot unless
# named) and its pixels as raw 8-bit RGB, for colour_at.
shoot() {
    local name=${2:-shot}
    /usr/bin/import -window "$1" "$WORK/$name.png"
    /usr/bin/convert "$WORK/$name.png" -depth 8 "rgb:$WORK/$name.rgb"
    /usr/bin/identify -format %w "$WORK/$name.png" >"$WORK/$name.width"
}

# colour_at X Y [NAME]: "#RRGGBB" of a pixel of the picture NAME (shot).
colour_at() {
    local name=${3:-shot} width red green blue
    width=$(<"$WORK/$name.width")
    read -r red green blue < <(od -A n -t x1 -j $((($2 * width + $1) * 3)) -N 3 "$WORK/$name.rgb")
    printf '#%s%s%s\n' "${red^^}" "${green^^}" "${blue^^}"
}

# shoot_when_painted WINDOW [NAME]: pictures of the window until two in a row
# agree, as a window may be mapped before all of its paint reached the screen.
shoot_when_painted() {
    local window=$1 name=${2:-shot} tries differing
    /usr/bin/import -window "$window" "$WORK/$name.previous.png"
    for ((tries = 0; tries < 50; ++tries)); do
        sleep 0.2
        shoot "$window" "$name"
        differing=$(/usr/bin/compare -metric AE "$WORK/$name.previous.png" "$WORK/$name.png" null: 2>&1 || true)
        [ "$differing" = 0 ] && return 0
        mv "$WORK/$name.png" "$WORK/$name.previous.png"
    done
    fail "the window did not settle within 10 s"
}

# wait_for_toolbar WINDOW [NAME]: pictures of the window until its toggles
# show; sets TOOLBAR to the toolbar height the picture shows.
wait_for_toolbar() {
    local window=$1 name=${2:-shot} tries
    TOOLBAR=
    for ((tries = 0; tries < 100; ++tries)); do
        shoot "$window" "$name"
        TOOLBAR=$(toolbar_height "$WORK/$name.png")
        [ -n "$TOOLBAR" ] && break
        sleep 0.1
    done
    [ -n "$TOOLBAR" ] || fail "found no toggle of segment 0 showing $GREEN_FILL in the window"
    ((TOOLBAR > 0 && TOOLBAR < 150)) || fail "implausible toolbar height $TOOLBAR"
}

# place_of KIND [SEGMENT [COLUMN ROW]]: "x y width height" of a control in the
# window with the toolbar height TOOLBAR: KIND is TOGGLE, INCLUDE_BOX,
# ACTIVE_OPTION, FRAME or OUTPUT_BOX, as in the layout facts.
place_of() {
    local kind=$1 key x y width height
    shift
    key=$(IFS=,; echo "$*")
    if [ -n "$key" ]; then
        local -n table=$kind
        read -r x y width height <<<"${table[$key]}"
    else
        read -r x y width height <<<"${!kind}"
    fi
    [ -n "$height" ] || fail "the layout facts know no $kind $key"
    echo "$x" $((y + TOOLBAR)) "$width" "$height"
}

# centre_of KIND [SEGMENT [COLUMN ROW]]: "x y" of the middle of that control.
centre_of() {
    local x y width height
    read -r x y width height < <(place_of "$@")
    echo $((x + width / 2)) $((y + height / 2))
}

# click_window X Y: a click of the left button at window coordinates X, Y
# (WINDOW_X and WINDOW_Y are the window's place on the screen).
click_window() {
    xdotool mousemove --sync $((WINDOW_X + $1)) $((WINDOW_Y + $2)) click 1
}

# toolbar_button NAME PICTURES: window coordinates "X Y" of the centre of the
# one toolbar button that shows the picture of the button NAME (newAction,
# copyAction, ...) from the folder PICTURES, in the last picture (shot).
toolbar_button() {
    local name=$1 picture="$2/${TOOLBAR_PICTURE[$1]}" found x y
    found=$(find_picture "$WORK/shot.png" "${CLIENT_WIDTH}x$TOOLBAR+0+0" "$picture")
    [ -n "$found" ] || fail "the picture of \"${TOOLBAR_LABEL[$name]}\" ($picture) shows nowhere in the toolbar"
    [ "$(wc -l <<<"$found")" -eq 1 ] || fail "the picture of \"${TOOLBAR_LABEL[$name]}\" shows more than once:" $found
    read -r x y <<<"$found"
    local size
    size=$(/usr/bin/identify -format %w "$picture[0]")
    echo $((x + size / 2)) $((y + size / 2))
}

# find_picture SHOT REGION PICTURE: where PICTURE (an icon with alpha) shows in
# REGION ("WxH+X+Y") of SHOT. Only the fully opaque pixels of the picture are
# compared, and they must match exactly: what shines through the others
# depends on the background. Prints "X Y" of the top-left corner of each
# match, in SHOT's coordinates, one a line. Leaves scratch files beside SHOT.
find_picture() {
    local shot=$1 region=$2 picture=$3 size
    /usr/bin/convert "$shot" -crop "$region" +repage -depth 8 "rgb:$shot.region.rgb"
    /usr/bin/convert "$picture[0]" -depth 8 "rgba:$shot.picture.rgba"
    size=$(/usr/bin/identify -format '%w %h' "$picture[0]")
    /usr/bin/python3 - "$shot.region.rgb" "$region" "$shot.picture.rgba" $size <<'PYTHON'
import re
import sys

region_file, region, picture_file, width, height = sys.argv[1:6]
width, height = int(width), int(height)
region_width, region_height, left, top = map(int, re.fullmatch(r"(\d+)x(\d+)\+(\d+)\+(\d+)", region).groups())
pixels = open(region_file, "rb").read()
picture = open(picture_file, "rb").read()
if len(pixels) != region_width * region_height * 3 or len(picture) != width * height * 4:
    sys.exit(f"find_picture: region {region} or picture {width}x{height} does not fit its pixel data")
opaque = [(x, y, picture[(y * width + x) * 4:(y * width + x) * 4 + 3])
          for y in range(height) for x in range(width) if picture[(y * width + x) * 4 + 3] == 255]
if not opaque:
    sys.exit("find_picture: the picture has no opaque pixel to look for")
for y0 in range(region_height - height + 1):
    for x0 in range(region_width - width + 1):
        for x, y, colour in opaque:
            at = ((y0 + y) * region_width + x0 + x) * 3
            if pixels[at:at + 3] != colour:
                break
        else:
            print(left + x0, top + y0)
PYTHON
}

# text_contrast SHOT REGION: how readable text in REGION ("WxH+X+Y") of SHOT
# is: the WCAG contrast ratio between the region's most common colour, its
# background, and the pixel that stands out most from it. Prints "RATIO
# #BACKGROUND #TEXT"; a region of one colour has the ratio 1.
text_contrast() {
    /usr/bin/convert "$1" -crop "$2" +repage -depth 8 "rgb:$1.text.rgb"
    /usr/bin/python3 - "$1.text.rgb" <<'PYTHON'
import collections
import sys

data = open(sys.argv[1], "rb").read()
pixels = [data[at:at + 3] for at in range(0, len(data), 3)]

def luminance(pixel):
    def linear(value):
        value /= 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(value) for value in pixel)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue

def ratio(one, other):
    a, b = luminance(one), luminance(other)
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)

background = collections.Counter(pixels).most_common(1)[0][0]
text = max(pixels, key=lambda pixel: ratio(pixel, background))
print(f"{ratio(text, background):.2f} #{background.hex().upper()} #{text.hex().upper()}")
PYTHON
}
