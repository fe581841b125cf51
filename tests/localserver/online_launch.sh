#!/usr/bin/env bash
# The game against the running development server: a first run registers through the nickname
# scene and reaches the main menu; a second run logs the known user in and reaches the main menu
# too. The server runs on a free port and is stopped at the end.
#   online_launch.sh DEVSERVER GAME DATA_DIR WORK_DIR FIRST_SCRIPT SECOND_SCRIPT [QUICK_GAME_SCRIPT [TOURNAMENT_SCRIPT]]
# With a third script, a third run plays into a quick game (the room fills with bots after 5 s); with
# a fourth, a fourth run signs up for an online tournament (the price is 1 skill point).
set -u
server_program=$1 game=$2 data=$3 work=$4 script=$5 login=$6 quick=${7:-} tournament=${8:-}
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "$0")/server_run.sh"
start_server --fill-after 5 --tournament-price 1

play first "$script" "the first run failed"
grep -q 'UserRequests.php?t=1 user=.* -> registered' "$work/server.log" || fail "the first run did not register"

play second "$login" "the second run failed"
grep -q 'UserRequests.php?t=2 user=.* -> logged in' "$work/server.log" || fail "the second run did not log in"
grep -q 'Loading scene MainMenu' "$work/second.log" || { cat "$work/second.log"; fail "the second run did not reach the main menu"; }
if grep -q 'ServerCommunication' "$work/second.log"; then cat "$work/second.log"; fail "the log-in reply did not read"; fi
if [ -n "$quick" ]; then
  play quick "$quick" "the quick game failed"
  grep -q 'GameRequest.php?t=1 user=.* -> ' "$work/server.log" || fail "the lobby asked for no game"
  grep -q 'GameRequest.php?t=3 user=.* -> move in series 0' "$work/server.log" || fail "the first jump reached no room"
fi
if [ -n "$tournament" ]; then
  play tournament "$tournament" "the tournament sign-up failed"
  grep -q 'TournamentsRequest.php?t=2 user=.* -> joined tournament' "$work/server.log" || fail "the sign-up reached no tournament"
fi
echo "registered, logged in, main menu reached${quick:+, a quick game jumped}${tournament:+, a tournament joined}"
