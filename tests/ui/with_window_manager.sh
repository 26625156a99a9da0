#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a window test on a private X server with a real window manager
# (openbox), where windows get title bars and frames only after they are
# shown, as on a desktop: with_window_manager.sh TEST-BINARY [ARGS...]
# Exits 77 (skipped) when the X server or the window manager is missing.
set -uo pipefail
for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "with_window_manager: $tool is not installed; skipped" >&2
    exit 77
  fi
done
work=$(mktemp -d)
xserver="" wm=""
stop() {
  [[ -n "$wm" ]] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [[ -n "$xserver" ]] && kill "$xserver" 2>/dev/null && wait "$xserver" 2>/dev/null
  xserver="" wm=""
}
trap 'stop; rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# One X server and its window manager; false when either does not come up.
start() {
  : >"$work/display"
  # The server picks a free display itself and writes its number, with a
  # line end, to fd 3 once it takes clients: parallel runs never race for one.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  xserver=$!
  for _ in $(seq 100); do
    [[ $(wc -l <"$work/display") -ge 1 ]] && break
    sleep 0.1
  done
  [[ $(wc -l <"$work/display") -ge 1 ]] || return 1
  export DISPLAY=":$(head -n1 "$work/display")"
  HOME="$work/home" XDG_CONFIG_HOME="$work/home" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  # Ready once it has announced itself on the root window.
  for _ in $(seq 100); do
    wm_ready && return 0
    kill -0 "$wm" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

started=false
for attempt in 1 2 3; do
  if start; then
    started=true
    break
  fi
  echo "with_window_manager: attempt $attempt to start Xvfb and openbox failed" >&2
  cat "$work/xvfb.log" "$work/openbox.log" >&2
  stop
done
$started || exit 1
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "$@"
