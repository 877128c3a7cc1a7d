#!/bin/sh
# Runs the secret-store tests of the test program given against GNOME Keyring
# in a private D-Bus session and a temporary HOME, after storing
# "LoginPassPhrase" with the line the README gives administrators; then
# locks the collection that holds it and runs the tests of a locked one
# (without a display, so that no unlock prompt can appear).
set -eu
program="$1"
readme="$2"
line='secret-tool store --label="Tarvo <name>" user <name> server Tarvo type plaintext'
grep -qF "$line" "$readme" || { echo "The README no longer gives: $line"; exit 1; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export TARVO_SECRET_SERVICE=3141592653

exec dbus-run-session -- sh -c '
  # A keyring password unlocks the new login keyring without a prompt.
  printf tarvo | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  printf %s "$TARVO_SECRET_SERVICE" |
    secret-tool store --label="Tarvo LoginPassPhrase" user LoginPassPhrase server Tarvo type plaintext
  "$0" --gtest_filter="SecretService.*" || exit 1
  dbus-send --session --dest=org.freedesktop.secrets --type=method_call \
    /org/freedesktop/secrets org.freedesktop.Secret.Service.Lock \
    array:objpath:/org/freedesktop/secrets/collection/login
  unset DISPLAY WAYLAND_DISPLAY
  TARVO_SECRET_SERVICE_LOCKED=1 exec "$0" --gtest_filter="SecretServiceLocked.*"
' "$program"
