#!/usr/bin/env bash
# Installs every Debian package that building, running and testing need.
# Idempotent: asks apt only for what is missing, and updates its lists only then.
set -euo pipefail

packages=(
    # build
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev libpulse-dev libgl-dev libxcb1-dev libfontconfig-dev
    # Qt's own dialogs (save, print, the overwrite question) and its file errors in Chinese
    qt6-translations-l10n
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev clang-format git python3
    # the clock: sd-bus to ask timedated, and a private bus daemon for its tests
    libsystemd-dev dbus-daemon
    # the equation solver's exact rational arithmetic (GMP's C++ interface)
    libgmp-dev
    # running: fonts that stand in for Arial, Impact and the CJK faces
    fonts-liberation2 fonts-droid-fallback fonts-dejavu-core fonts-dejavu-extra python3-fonttools
    # voice samples and the resource module that carries them
    espeak-ng sox binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
    # real sound in tests: a PulseAudio server with a null sink
    pulseaudio pulseaudio-utils
    # looking at windows (xprop reads a window's class and icon) and timing whole runs
    xvfb xauth xdotool x11-utils imagemagick time bc
    # the accessibility bus and its Python client: the screen-reader test reads the window through them
    at-spi2-core python3-pyatspi
    # the window manager our boxes are tested under: it says what it allows on each window
    openbox
    # reading printed pages back: pdftotext in the print test, pdftoppm to look at them
    poppler-utils
    # desktop integration: the icon's sizes, the AppStream and desktop entry checks, the
    # Debian package, its checks by lintian and its manual pages read with man
    librsvg2-bin appstream desktop-file-utils dpkg-dev lintian man-db
    # hardening-check, run on every ELF file of the package
    devscripts
    # the locales the figure tests run the program and the command line under
    locales
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "setup: run as root to install packages" >&2
        exit 1
    fi
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locales the tests run under, generated once: Chinese, English, and the two
# comma-decimal ones (German groups with ".", French with a space).
test_locales=(zh_CN.UTF-8 zh_TW.UTF-8 en_US.UTF-8 de_DE.UTF-8 fr_FR.UTF-8)
missing_locales=()
for l in "${test_locales[@]}"; do
    locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}" || missing_locales+=("$l")
done
if ((${#missing_locales[@]})); then
    echo "setup: generating locales ${missing_locales[*]}"
    if [ "$(id -u)" -ne 0 ]; then
        echo "setup: run as root to generate locales" >&2
        exit 1
    fi
    for l in "${missing_locales[@]}"; do
        sed -i "s/^# *\(${l//./\\.} UTF-8\)/\1/" /etc/locale.gen
        grep -qx "${l//./\\.} UTF-8" /etc/locale.gen || echo "$l UTF-8" >>/etc/locale.gen
    done
    locale-gen >/dev/null
fi
