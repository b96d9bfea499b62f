#!/bin/sh
# Installs the Debian packages listed in one or more package list files
# (default: tools/debian-packages.txt, what building and running need) that
# dpkg does not report as installed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || set -- "$here/debian-packages.txt"

missing=""
for pkg in $(cat "$@" | grep -v '^[[:space:]]*#' | tr -s ' \t' '\n\n'); do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q '^install ok installed'; then
        missing="$missing $pkg"
    fi
done

[ -z "$missing" ] && exit 0

echo "setup: installing missing Debian packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "setup: not root and sudo is not available." >&2
    echo "setup: ask an administrator to run, as root:" >&2
    echo "    apt-get update && apt-get install -y --no-install-recommends$missing" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get update || ! $SUDO apt-get install -y --no-install-recommends $missing; then
    echo "setup: installing the packages failed; run as root:" >&2
    echo "    apt-get update && apt-get install -y --no-install-recommends$missing" >&2
    exit 1
fi
