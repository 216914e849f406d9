#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Payquill needs to build, run and test. Safe to run again: it only
# installs what is missing.
set -euo pipefail

packages=(
    # build, and the formatting the sources keep
    cmake ninja-build g++ pkg-config clang-format
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-qpa-plugins
    # the journal of printed checks: Qt SQL's SQLite driver
    libqt6sql6-sqlite
    # the printer asks the print spooler whether it took a job
    libcups2-dev
    # fonts the screens and the printed checks are drawn with
    fontconfig fonts-liberation2 fonts-dejavu-core
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev libicu-dev
    libpoppler-cpp-dev poppler-utils
    xvfb xauth x11-utils xdotool strace
    # the screens read over a private accessibility bus, as a screen reader reads them
    at-spi2-core dbus-daemon dbus-bin python3-gi gir1.2-atspi-2.0
    # an independent CSV reader for the exported check history
    python3
    clang
    # the print spooler the end-to-end print test goes through
    cups cups-client cups-filters
    # desktop integration checks, and the Debian package with its checks
    appstream desktop-file-utils dpkg-dev lintian
)

sudo=()
updated=false
installMissing() {
    local missing=() p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    if ! $updated; then
        "${sudo[@]}" apt-get update -q
        updated=true
    fi
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

installMissing "${packages[@]}"
# The sanitizer and fuzzer runtimes are named after the clang of this release.
clangMajor=$(clang -dumpversion | cut -d. -f1)
installMissing "libclang-rt-$clangMajor-dev"
