#!/usr/bin/env bash
# Prepares a Debian machine to build and run the plug-in: cross compilers,
# Wine with its 32-bit loader, the i386 emulator step, a virtual display and a
# Wine prefix per architecture. Every step is skipped when already done.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=env.sh
. "$here/scripts/env.sh"

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64 wine32:i386
          qemu-user-static xvfb xauth libstb-dev googletest cmake ninja-build
          clang libclang-rt-14-dev fonts-wine python3 cmark-gfm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]} (about two minutes)"
  dpkg --print-foreign-architectures | grep -qx i386 || as_root dpkg --add-architecture i386
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Wine's 32-bit loader is a 32-bit Linux program, which this kernel cannot run
# itself: hand such programs to qemu's i386 emulator.
binfmt=/proc/sys/fs/binfmt_misc
if [ ! -e "$binfmt/register" ]; then
  as_root mount -t binfmt_misc binfmt_misc "$binfmt"
fi
if [ ! -e "$binfmt/qemu-i386" ]; then
  printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
    | as_root tee "$binfmt/register" >/dev/null
fi

# One prefix per architecture, kept between runs; the first start of each
# is slow (minutes for the 32-bit one under the emulator).
make_prefix() {
  local prefix=$1 loader=$2 creating=$3 starting=$4
  if [ ! -f "$prefix/system.reg" ]; then
    echo "setup: creating Wine prefix $prefix ($creating)"
    mkdir -p "$prefix"
    WINEPREFIX=$prefix WINEDLLOVERRIDES="mscoree,mshtml=" "$loader" wineboot --init >/dev/null 2>&1 || true
  fi
  if [ ! -f "$prefix/.movara-unmanaged" ]; then
    # There is no window manager on the virtual display: without this, Wine
    # waits two seconds for one every time a window is shown.
    echo "setup: switching off the wait for a window manager in $prefix ($starting)"
    WINEPREFIX=$prefix "$loader" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 &&
      touch "$prefix/.movara-unmanaged"
  fi
  # Caption buttons are drawn with Marlett glyphs, which this Wine does not
  # find outside the prefix's own font folder.
  if [ ! -f "$prefix/drive_c/windows/Fonts/marlett.ttf" ]; then
    mkdir -p "$prefix/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/"
  fi
  WINEPREFIX=$prefix wineserver -w || true
}
make_prefix "$MOVARA_PREFIX64" /usr/lib/wine/wine64 "about 10 seconds" "a few seconds"
make_prefix "$MOVARA_PREFIX32" /usr/lib/wine/wine "about three minutes under the i386 emulator" \
  "about a minute under the i386 emulator"
echo "setup: ready"
