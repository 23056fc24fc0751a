# Shared settings for every script that runs the plug-in under Wine.
export LC_ALL=C.UTF-8          # Wine takes the ANSI code page from the locale: 1252 here
export WINEDEBUG=-all
export MOVARA_WINE_ROOT=${MOVARA_WINE_ROOT:-$HOME/.cache/movara}
export MOVARA_PREFIX32=$MOVARA_WINE_ROOT/wine32
export MOVARA_PREFIX64=$MOVARA_WINE_ROOT/wine64
