#!/usr/bin/env bash
# The friends-games screen against the development server: a first run registers in Polish with a
# development social profile, a second one opens the screen from the rivalry menu and gets its list.
#   friends_screen.sh DEVSERVER GAME DATA_DIR WORK_DIR REGISTER_SCRIPT FRIENDS_SCRIPT PROFILE
set -u
server_program=$1 game=$2 data=$3 work=$4 script=$5 friends=$6 profile=$7
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "$0")/server_run.sh"
start_server
polish() {
  "$game" --headless --script "$2" --data-dir "$data" --save-dir "$work/save" "${server_settings[@]}" \
    --set platform.social_profile="$profile" --set platform.language=Polish >"$work/$1.log" 2>&1 || { cat "$work/$1.log"; fail "$3"; }
}
polish first "$script" "the registration failed"
polish friends "$friends" "the friends-games screen failed"
grep -q 'GameRequest.php?t=5 user=' "$work/server.log" || fail "the screen asked for no friends rooms"
echo "registered, the friends-games screen opened with its list"
