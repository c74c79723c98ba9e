#!/usr/bin/env bash
# Installs the Debian 12 packages the station needs to build, run and be tested.
# Only what is missing is installed, so a second run costs nothing.
set -euo pipefail

build_pkgs=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-odbc libqt6opengl6-dev
            unixodbc-dev libsqlite3-dev libpq-dev libx11-dev libxtst-dev libxcb1-dev libx11-xcb-dev libglib2.0-dev
            libqrencode-dev libsystemd-dev dpkg-dev debhelper file)
run_pkgs=(odbcinst unixodbc libsqliteodbc odbc-postgresql tdsodbc libxtst6 sqlite3
          fonts-noto-cjk fonts-arphic-ukai fonts-arphic-uming fontconfig libqt6sql6-sqlite
          qt6-translations-l10n libqrencode4)
# Both input-method frameworks with pinyin, and fcitx5's Qt 6 plugin (Qt 6
# brings its IBus plugin itself). The package test boots the machine in a
# container (systemd-nspawn) and runs the session's real Xorg there, on its
# dummy video driver. The failover test cuts a server's link with nftables.
test_pkgs=(postgresql-15 nftables iproute2 xvfb xdotool x11-utils imagemagick dbus-x11 dbus-daemon at-spi2-core python3-pyatspi unicode-data
           fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6 ibus ibus-libpinyin
           g++-mingw-w64-x86-64-posix lintian zbar-tools
           systemd-container xserver-xorg-core xserver-xorg-video-dummy xserver-xorg-input-libinput xauth
           clang libclang-rt-14-dev # libFuzzer and the sanitizers' runtime for scripts/fuzz.sh
           clang-format # scripts/check-format.sh
           orca speech-dispatcher faketime)

want=("${build_pkgs[@]}" "${run_pkgs[@]}")
if [ "${1:-}" = "--tests" ]; then want+=("${test_pkgs[@]}"); fi

missing=()
for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then as_root=(sudo -E); fi
export DEBIAN_FRONTEND=noninteractive
echo "installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
