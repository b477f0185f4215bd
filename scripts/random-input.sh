#!/usr/bin/env bash
# Feeds the demo's window random real input through xdotool, as a person
# would: keys with every combination of Shift, Ctrl and Alt, drags in every
# mode with the button and the modifiers let go in either order, middle-button
# drags, wheel clicks, window resizes, the right-button menu opened and
# dismissed, and the spin stopped and restarted. Never Escape, never the
# menu's entry: the program must still be running at the end.
#
#   random-input.sh PID WINDOW SEED SECONDS
#
# Stops early, with status 1, if the process PID dies. The seed is printed;
# the same seed gives the same sequence of input.
set -euo pipefail

pid=$1
window=$2
seed=$3
seconds=$4
RANDOM=$seed
echo "random input: seed $seed, $seconds s"

# The window stays at its place; no window manager moves it.
width=400
height=200
actions=0

# Uniform integer in [low, high].
pick() { echo $((RANDOM % ($2 - $1 + 1) + $1)); }

# A random subset of Shift, Ctrl and Alt, as xdotool key names.
modifiers() {
    local set=() bits=$((RANDOM % 8))
    if ((bits & 1)); then set+=(shift); fi
    if ((bits & 2)); then set+=(ctrl); fi
    if ((bits & 4)); then set+=(alt); fi
    echo "${set[@]}"
}

inside() { echo "$(pick 0 $((width - 1))) $(pick 0 $((height - 1)))"; }

# Keys that never quit and that the X server takes for nothing of its own
# with Ctrl+Alt held (no function, keypad or Backspace keys then).
keys=(x y z a q Return Tab Left Right Up Down Prior Next Home End Insert)

alive() { kill -0 "$pid" 2>/dev/null; }

wait_for_menu() { # visible | hidden
    local deadline=$((SECONDS + 120))
    while ((SECONDS < deadline)); do
        alive || return 1
        if xdotool search --onlyvisible --name '^freeglut menu$' >/dev/null 2>&1; then
            [ "$1" = visible ] && return 0
        else
            [ "$1" = hidden ] && return 0
        fi
        sleep 0.05
    done
    echo "random input: the menu never became $1" >&2
    return 1
}

key_tap() {
    local mods key chord
    mods=$(modifiers)
    key=${keys[RANDOM % ${#keys[@]}]}
    if [[ $mods != *ctrl*alt* ]] && ((RANDOM % 4 == 0)); then
        key=F$(pick 1 12)
    fi
    chord=$(echo $mods $key | tr ' ' '+')
    xdotool mousemove --window "$window" $(inside) key "$chord"
}

drag() { # button: 1 left, 2 middle
    local button=$1 mods moves=() i
    mods=$(modifiers)
    for ((i = $(pick 1 8); i > 0; i--)); do
        moves+=(mousemove --window "$window" $(inside))
        # A key in the middle of a drag hands the drag over to its modifiers.
        if ((RANDOM % 6 == 0)); then
            moves+=(key "$(echo $(modifiers) x | tr ' ' '+')")
        fi
    done
    local press=(mousemove --window "$window" $(inside))
    if [ -n "$mods" ]; then
        press+=(keydown $(echo $mods | tr ' ' '+'))
    fi
    press+=(mousedown "$button")
    local release
    if [ -z "$mods" ]; then
        release=(mouseup "$button")
    elif ((RANDOM % 2)); then
        release=(mouseup "$button" keyup $(echo $mods | tr ' ' '+'))
    else
        release=(keyup $(echo $mods | tr ' ' '+') mouseup "$button")
    fi
    xdotool "${press[@]}" "${moves[@]}" "${release[@]}"
}

wheel() { xdotool mousemove --window "$window" $(inside) click "$(pick 4 5)"; }

resize() {
    width=$(pick 120 600)
    height=$(pick 80 400)
    xdotool windowsize "$window" "$width" "$height"
}

menu() {
    # The menu opens with its corner at the pointer and grows right and down;
    # the dismissing click lands up and to the left of it, in the window.
    local x y
    x=$(pick 20 $((width - 1)))
    y=$(pick 20 $((height - 1)))
    xdotool mousemove --window "$window" "$x" "$y" click 3
    wait_for_menu visible
    xdotool mousemove --window "$window" $((x - 15)) $((y - 15)) click 1
    wait_for_menu hidden
}

# Space toggles the spin whatever the modifiers (Ctrl+Space arrives as NUL).
space_chord() { echo $(modifiers) space | tr ' ' '+'; }

pause() { # stop the spin, some keys, restart it
    xdotool mousemove --window "$window" $(inside) key "$(space_chord)"
    key_tap
    xdotool mousemove --window "$window" $(inside) key "$(space_chord)"
}

end=$((SECONDS + seconds))
while ((SECONDS < end)); do
    alive || {
        echo "random input: the program ended after $actions actions" >&2
        exit 1
    }
    roll=$((RANDOM % 100))
    if ((roll < 40)); then
        key_tap
    elif ((roll < 75)); then
        drag 1
    elif ((roll < 82)); then
        drag 2
    elif ((roll < 87)); then
        wheel
    elif ((roll < 93)); then
        resize
    elif ((roll < 97)); then
        menu
    else
        pause
    fi
    actions=$((actions + 1))
done
echo "random input: $actions actions"
alive
