#!/usr/bin/env bash
# Runs a command on a private virtual X server with a real desktop on it:
#   scripts/with-desktop.sh openbox|icewm|weston -- COMMAND [ARG...]
# openbox, icewm: that window manager runs on the X server, and the command's
# DISPLAY is that server.
# weston: the Wayland compositor runs nested in the X server, with Xwayland.
# DISPLAY is the host server, where input and screenshots go, so they pass
# through the compositor as a person's do; TORUS_DISPLAY is the Xwayland
# display where the program under test runs, and WAYLAND_DISPLAY (with its
# XDG_RUNTIME_DIR) weston's own, for Wayland clients. TORUS_WESTON_SCALE=2
# gives weston's output a scale of 2 (HiDPI: a window's buffer has twice its
# size in pixels), TORUS_WESTON_SHELL=kiosk-shell.so another shell.
# Everything started here is stopped again when the command ends; its exit
# status is the command's.
set -euo pipefail

usage() {
  echo "usage: $0 openbox|icewm|weston -- COMMAND [ARG...]" >&2
  exit 2
}
[ $# -ge 3 ] && [ "$2" = "--" ] || usage
desktop=$1
shift 2
case "$desktop" in
  openbox | icewm | weston) ;;
  *) usage ;;
esac

export LIBGL_ALWAYS_SOFTWARE=1
work=$(mktemp -d)
pids=()
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Waits until a command succeeds, at most $1 tenths of a second.
wait_for() {
  local tries=$1
  shift
  for ((; tries > 0; tries--)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# A cookie of our own: other users of the machine cannot reach the server.
# -displayfd: the server takes a free display number itself and writes it
# once it accepts connections, so servers started at once never collide.
export XAUTHORITY=$work/Xauthority
cookie=$(mcookie)
touch "$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$work/display-number" >"$work/xvfb.log" 2>&1 &
pids+=($!)
if ! wait_for 100 grep -q '[0-9]' "$work/display-number"; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=:$(tr -dc '0-9' <"$work/display-number")
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$cookie"

case "$desktop" in
  openbox | icewm)
    "$desktop" >"$work/$desktop.log" 2>&1 &
    pids+=($!)
    # A window manager announces itself on the root window once it manages it.
    if ! wait_for 100 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
      echo "$desktop did not start:" >&2
      cat "$work/$desktop.log" >&2
      exit 1
    fi
    ;;
  weston)
    mkdir -m 700 "$work/runtime"
    scale=${TORUS_WESTON_SCALE:-1}
    XDG_RUNTIME_DIR=$work/runtime weston --backend=x11-backend.so --use-pixman --xwayland \
      --socket=wayland-torus --width=$((800 / scale)) --height=$((600 / scale)) --scale="$scale" \
      --shell="${TORUS_WESTON_SHELL:-desktop-shell.so}" \
      --log="$work/weston.log" >"$work/weston.out" 2>&1 &
    pids+=($!)
    if ! wait_for 150 grep -q 'xserver listening on display' "$work/weston.log"; then
      echo "weston did not start:" >&2
      cat "$work/weston.log" >&2
      exit 1
    fi
    TORUS_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -n1)
    export TORUS_DISPLAY WAYLAND_DISPLAY=wayland-torus XDG_RUNTIME_DIR=$work/runtime
    # Xwayland starts with its first client; its window manager comes with it.
    if ! wait_for 150 sh -c 'DISPLAY=$TORUS_DISPLAY xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
      echo "Xwayland did not start:" >&2
      cat "$work/weston.log" "$work/weston.out" >&2
      exit 1
    fi
    ;;
esac

status=0
"$@" || status=$?
exit "$status"
