#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages named as arguments that are missing, when run
# as root; otherwise names them with the command that installs them and fails.
#
#   scripts/ensure-packages.sh cmake g++ wine32:i386 ...
set -euo pipefail

have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
for pkg in "$@"; do have_pkg "$pkg" || missing+=("$pkg"); done
[ ${#missing[@]} -gt 0 ] || exit 0

install="dpkg --add-architecture i386 && apt-get update && apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them as root with:" >&2
    echo "  $install" >&2
    exit 1
fi
echo "== installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
dpkg --add-architecture i386
# Another apt-get or dpkg (an unattended upgrade, a parallel job) may hold the
# lock: wait for it rather than fail.
apt-get update -qq -o DPkg::Lock::Timeout=600
apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}" >/dev/null
