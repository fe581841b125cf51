#!/usr/bin/env bash
# A friends game between the two development profiles, played to its end: both register in Polish,
# Jonas opens the friends-games screen once (so the server knows his social id), Anna creates a game
# of one hill inviting him and jumps its first series, both screens list the room; Jonas joins from
# its tile through the room summary and jumps both series, Anna jumps her second one the same way and
# takes her prizes in the room, and Jonas takes his from the finished tile.
#   friends_create.sh DEVSERVER GAME DATA_DIR WORK_DIR REGISTER_SCRIPT SCREEN_SCRIPT CREATE_SCRIPT LIST_SCRIPT
#                     JOIN_SCRIPT TURN_SCRIPT FINISHED_SCRIPT ANNA JONAS
set -u
server_program=$1 game=$2 data=$3 work=$4 script=$5 screen=$6 create=$7 list=$8 join=$9 turn=${10} finished=${11}
anna=${12} jonas=${13}
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "$0")/server_run.sh"
start_server
# as PROFILE LOG SCRIPT WHAT: a headless run as that profile, in Polish, with its own save folder.
as() {
  "$game" --headless --script "$3" --data-dir "$data" --save-dir "$work/save-$(basename "$1" .json)" \
    "${server_settings[@]}" --set platform.social_profile="$1" --set platform.language=Polish \
    >"$work/$2.log" 2>&1 || { cat "$work/$2.log"; fail "$4"; }
}
as "$anna" anna-register "$script" "Anna's registration failed"
# Nicknames are unique on the server: Jonas registers under his own.
sed 's/^type tester$/type jonas/; s/ TESTER$/ JONAS/' "$script" >"$work/register-jonas.txt"
as "$jonas" jonas-register "$work/register-jonas.txt" "Jonas's registration failed"
as "$jonas" jonas-screen "$screen" "Jonas's friends-games screen failed"
as "$anna" anna-create "$create" "Anna's friends game was not made"
grep -q 'GameRequest.php?t=4 user=.* -> friends room [0-9]* with 2 players' "$work/server.log" || fail "no friends room of two players"
grep -q 'GameRequest.php?t=8 user=.* -> move in series 0' "$work/server.log" || fail "the first series was not jumped"
as "$jonas" jonas-list "$list" "Jonas's screen did not list the game"
as "$anna" anna-list "$list" "Anna's screen did not list the game"
[ "$(grep -c 'GameRequest.php?t=5 user=.* -> 1 friends rooms' "$work/server.log")" -ge 2 ] || fail "the room was not listed to both"
as "$jonas" jonas-join "$join" "Jonas did not jump both series from the room summary"
[ "$(grep -c 'GameRequest.php?t=8 user=.* -> move in series 1' "$work/server.log")" -eq 1 ] || fail "Jonas's second series was not sent"
as "$anna" anna-turn "$turn" "Anna's last series did not end the game with her prizes"
grep -q 'GameRequest.php?t=7 user=.* -> room [0-9]* state 4' "$work/server.log" || fail "the room did not finish"
as "$jonas" jonas-finished "$finished" "Jonas did not reach his prizes from the finished tile"
[ "$(grep -c 'GameRequest.php?t=6 user=.* -> room [0-9]* forgotten' "$work/server.log")" -eq 2 ] || fail "the finished room was not forgotten by both"
echo "a friends game made between the two profiles, listed on both screens, played to its end and its prizes taken"
