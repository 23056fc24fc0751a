# Shared settings for every script that runs the plug-in under Wine.
export LC_ALL=C.UTF-8          # Wine takes the ANSI code page from the locale: 1252 here
export WINEDEBUG=-all
export MOVARA_WINE_ROOT=${MOVARA_WINE_ROOT:-$HOME/.cache/movara}
# One prefix for both architectures: made by the 64-bit wineboot, which sets
# up the 32-bit side beside it, so a 32-bit program runs in it as well and its
# helper processes (services, the desktop) stay 64-bit, outside the emulator.
export MOVARA_PREFIX=${MOVARA_PREFIX:-$MOVARA_WINE_ROOT/wine64}
# A copy of it for the test command's 64-bit suite, which runs beside the
# 32-bit one: in one prefix the two would share the foreground window and
# the registry.
export MOVARA_SIDE_PREFIX=$MOVARA_WINE_ROOT/wine64-side
# The 64-bit server: the only one a prefix with both sides may have. From
# libwine, which the loaders need anyway.
export MOVARA_WINESERVER=/usr/lib/wine/wineserver
