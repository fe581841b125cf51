#!/usr/bin/env bash
# The record-beaten scene on the road a player takes: against the development server, whose state
# holds a world record of 10 m on hill 60, a first run registers and a second one jumps there.
#   record_scene.sh DEVSERVER GAME DATA_DIR WORK_DIR FIRST_SCRIPT RECORD_SCRIPT
set -u
devserver=$1 game=$2 data=$3 work=$4 script=$5 record=$6
rm -rf "$work" && mkdir -p "$work"
cat >"$work/state.json" <<'JSON'
{"users":[],"rooms":[],"world_records":[{"hill_id":"60","distance":10,"name":"KARI HOLM","profile":{"head":1,"torso":1,"foot":1}}],"team_records":[],"next_room_id":1}
JSON
"$devserver" --port 0 --data-dir "$data" --state "$work/state.json" >"$work/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT
address=""
for _ in $(seq 100); do
  address=$(grep -o 'http://127.0.0.1:[0-9]*/' "$work/server.log" | head -n 1)
  [ -n "$address" ] && break
  sleep 0.1
done
[ -n "$address" ] || { echo "the development server did not start:"; cat "$work/server.log"; exit 1; }
fail() { echo "$1"; echo "--- server"; cat "$work/server.log"; exit 1; }
"$game" --headless --script "$script" --data-dir "$data" --save-dir "$work/save" \
  --set server.baseAddress="$address" >"$work/first.log" 2>&1 || { cat "$work/first.log"; fail "the first run failed"; }
"$game" --headless --script "$record" --data-dir "$data" --save-dir "$work/save" \
  --set server.baseAddress="$address" >"$work/second.log" 2>&1 || { cat "$work/second.log"; fail "the record run failed"; }
echo "the world record beaten on the road"
