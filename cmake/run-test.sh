#!/usr/bin/env bash
# Runs one test executable in a world of its own: fresh data, settings and
# runtime folders, no display, no session bus unless the test starts one.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch"/{home,config,data,runtime}
chmod 700 "$scratch/runtime"
export QUILLORA_HOME="$scratch/home"
export XDG_CONFIG_HOME="$scratch/config"
export XDG_DATA_HOME="$scratch/data"
export XDG_RUNTIME_DIR="$scratch/runtime"
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox ${QTWEBENGINE_CHROMIUM_FLAGS:-}"
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
# In a sanitized run: the web engine library, built without the sanitizer,
# frees some objects of its own with the size of another type. Only the
# programs that load it skip that one check.
if [[ -n "${ASAN_OPTIONS:-}" ]] && readelf -d "$1" | grep -q 'libQt6WebEngineCore'; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:new_delete_type_mismatch=0"
fi
exec "$@"
