#!/usr/bin/env bash
# Prepares a Debian machine to build and run the plug-in: cross compilers,
# Wine with its 32-bit loader, the i386 emulator step, a virtual display and
# one Wine prefix for both architectures. Every step is skipped when already
# done.
#   scripts/parts/setup.sh           all of it, in order
#   scripts/parts/setup.sh packages  the packages and the emulator step
#   scripts/parts/setup.sh prefix    the Wine prefix (after the packages)
#   scripts/parts/setup.sh side      the test command's copy of the prefix
# The main job and the test command make the prefix while they build: the
# build needs no Wine, and the prefix takes minutes on a fresh machine.
set -euo pipefail
step=${1:-all}

here=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=env.sh
. "$here/scripts/parts/env.sh"

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

# The loaders come from wine64 and wine32, the server from their libwine; the
# "wine" package would add only the command wrappers, which nothing here runs.
packages=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine64 wine32:i386
          qemu-user-static xvfb libstb-dev googletest cmake ninja-build
          clang libclang-rt-14-dev fonts-wine python3 cmark-gfm)
if [ "$step" != prefix ]; then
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
fi
[ "$step" = packages ] && exit 0

# The copy is made once, from the finished prefix, in seconds; the mark
# is written last, so a copy cut short is made again.
if [ "$step" = side ]; then
  if [ ! -f "$MOVARA_SIDE_PREFIX/.movara-copy" ]; then
    echo "setup: copying the Wine prefix for the suite that runs beside the 32-bit one (seconds)"
    rm -rf "$MOVARA_SIDE_PREFIX"
    cp -a "$MOVARA_PREFIX" "$MOVARA_SIDE_PREFIX"
    touch "$MOVARA_SIDE_PREFIX/.movara-copy"
  fi
  # The suite's copy named movara-e2e-xp.exe is told that Windows is XP:
  # Wine reports the version its prefix sets for the program's name.
  if ! grep -qs 'AppDefaults\\\\movara-e2e-xp.exe' "$MOVARA_SIDE_PREFIX/user.reg"; then
    echo "setup: Windows XP for the suite's copy movara-e2e-xp.exe in $MOVARA_SIDE_PREFIX (seconds)"
    WINEPREFIX=$MOVARA_SIDE_PREFIX /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\AppDefaults\movara-e2e-xp.exe' \
      /v Version /d winxp64 /f >/dev/null 2>&1
    WINEPREFIX=$MOVARA_SIDE_PREFIX "$MOVARA_WINESERVER" -w || true
  fi
  exit 0
fi

# One prefix for both architectures, kept between runs. Its first start runs
# the 32-bit half of its set-up under the emulator: minutes.
prefix=$MOVARA_PREFIX
export WINEPREFIX=$prefix
if [ ! -f "$prefix/system.reg" ] || [ ! -d "$prefix/drive_c/windows/syswow64" ]; then
  echo "setup: creating the Wine prefix $prefix for 32-bit and 64-bit programs (three to four and a half minutes; its 32-bit half runs under the i386 emulator)"
  mkdir -p "$prefix"
  WINEDLLOVERRIDES="mscoree,mshtml=" /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
fi
if ! grep -qs '^"Managed"="N"' "$prefix/user.reg"; then
  # There is no window manager on the virtual display: without this, Wine
  # waits two seconds for one every time a window is shown. HKCU is one for
  # both architectures, so the 64-bit reg sets it, outside the emulator.
  echo "setup: switching off the wait for a window manager (a few seconds)"
  /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
fi
# Caption buttons are drawn with Marlett glyphs, which this Wine does not
# find outside the prefix's own font folder.
if [ ! -f "$prefix/drive_c/windows/Fonts/marlett.ttf" ]; then
  mkdir -p "$prefix/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/"
fi
# The registry reaches its files when the server ends.
"$MOVARA_WINESERVER" -w || true
if [ ! -d "$prefix/drive_c/windows/syswow64" ] || ! grep -qs '^"Managed"="N"' "$prefix/user.reg"; then
  echo "setup: the Wine prefix $prefix is incomplete; remove it and run this again"
  exit 1
fi
echo "setup: ready"
