# Sourced by the main job and the test command: the steps both take.

# Installs what the machine lacks, then builds with `scripts/parts/build.sh ARGS`
# while the Wine prefix is made beside it: neither needs the other. Fails
# when either fails; the build's output is kept back unless it failed.
movara_prepare() {
  bash scripts/parts/setup.sh packages || return 1
  bash scripts/parts/setup.sh prefix &
  local prefix_job=$!
  local log
  log=$(mktemp)
  bash scripts/parts/build.sh "$@" >"$log" 2>&1
  local built=$?
  wait "$prefix_job" || { rm -f "$log"; return 1; }
  [ "$built" = 0 ] || { echo "the build failed:"; cat "$log"; }
  rm -f "$log"
  return "$built"
}

# Packs the release from the 32-bit build and prints the archive's path.
movara_pack_release() {
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/win32/CMakeCache.txt)
  (cd build/win32 && cpack -G ZIP >/dev/null) || return 1
  echo "build/Movara-$version.zip"
}

# A 32-bit program spends about a minute starting under the i386 emulator
# before its first line of code. It is started early, beside other work,
# and waits for its turn (a line on its standard input, hostsim/turn.h)
# before it loads the plug-in or makes a window:
#   movara_start_awaiting_turn WORK COMMAND...   output to WORK/run.txt
#   movara_give_turn WORK                        its turn: its output as it
#                                                comes, then its status
movara_start_awaiting_turn() {
  local work=$1; shift
  mkfifo "$work/turn"
  exec 3<>"$work/turn"
  (MOVARA_AWAIT_TURN=1 "$@" <"$work/turn" >"$work/run.txt" 2>&1; echo $? >"$work/status") &
  movara_awaiting_job=$!
}
movara_give_turn() {
  local work=$1
  echo go >&3
  tail -n +1 -f --pid="$movara_awaiting_job" "$work/run.txt"
  wait "$movara_awaiting_job"
  exec 3>&-
  return "$(cat "$work/status" 2>/dev/null || echo 1)"
}
