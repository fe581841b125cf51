#!/usr/bin/env bash
# The game's default server, with no server setting: a first run from an empty data folder starts
# the local server, which registers the typed nickname (a row in its database); a second run finds
# that server and logs in; two games at once share it; when the last game is killed the server goes
# after its idle time, and the next game starts it again.
#   default_server.sh GAME DATA_DIR WORK_DIR REGISTER_SCRIPT LOGIN_SCRIPT
set -u
game=$1 data=$2 work=$3 register=$4 login=$5
rm -rf "$work" && mkdir -p "$work"
export XDG_DATA_HOME="$work/xdg"
folder="$XDG_DATA_HOME/skijump/localserver"
server_pid() { grep -o '"pid":[0-9]*' "$folder/address.json" 2>/dev/null | cut -d: -f2; }
trap 'pid=$(server_pid); [ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT
fail() { echo "$1"; echo "--- server"; cat "$folder/server.log" 2>/dev/null; exit 1; }
# play SAVE SCRIPT WHAT: a headless run with its own save folder and no server setting.
play() {
  "$game" --headless --script "$2" --data-dir "$data" --save-dir "$work/$1" --set server.localIdleExit=3 \
    >"$work/$1-$3.log" 2>&1 || { cat "$work/$1-$3.log"; fail "$3 failed"; }
}
users_named() { sqlite3 "$folder/server.sqlite" "SELECT count(*) FROM users WHERE json_extract(record, '\$.name') = '$1'"; }

play a "$register" first
[ "$(users_named TESTER)" = 1 ] || fail "the first run left no registered user in the database"
first=$(server_pid)
[ -n "$first" ] && kill -0 "$first" || fail "no local server runs after the first game"
play a "$login" second
grep -q 'UserRequests.php?t=2 user=.* -> logged in' "$folder/server.log" || fail "the second run did not log in"
[ "$(server_pid)" = "$first" ] || fail "the second run did not find the running server"

# Two games at once, one of them new: both on the one server.
sed 's/^type tester$/type other/; s/ TESTER$/ OTHER/' "$register" >"$work/register-other.txt"
play a "$login" both-a & one=$!
play b "$work/register-other.txt" both-b & two=$!
wait "$one" || fail "the first of two games failed"
wait "$two" || fail "the second of two games failed"
[ "$(server_pid)" = "$first" ] && [ "$(users_named OTHER)" = 1 ] || fail "the two games did not share the server"

# A game killed: no heartbeat keeps the server, which stops after its idle time.
"$game" --headless --frames 100000000 --data-dir "$data" --save-dir "$work/a" --set server.localIdleExit=3 \
  >"$work/killed.log" 2>&1 & killed=$!
for _ in $(seq 100); do grep -q 'answers on port' "$work/killed.log" && break; sleep 0.1; done
kill -9 "$killed"; wait "$killed" 2>/dev/null
for _ in $(seq 200); do kill -0 "$first" 2>/dev/null || break; sleep 0.1; done
kill -0 "$first" 2>/dev/null && fail "the server still runs 20 s after the last game went"
[ -e "$folder/address.json" ] && fail "the server left its address behind"
play a "$login" again
[ -n "$(server_pid)" ] && [ "$(server_pid)" != "$first" ] || fail "the next game did not start the server again"
grep -q 'UserRequests.php?t=2 user=.* -> logged in' "$work/a-again.log" "$folder/server.log" || fail "no log-in after the restart"
echo "registered, logged in, shared by two games, gone when idle, started again"
