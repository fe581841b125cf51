#!/usr/bin/env bash
# The record-beaten scene on the road a player takes: against the development server, whose state
# holds a world record of 10 m on hill 60, a first run registers and a second one jumps there.
#   record_scene.sh DEVSERVER GAME DATA_DIR WORK_DIR FIRST_SCRIPT RECORD_SCRIPT
set -u
server_program=$1 game=$2 data=$3 work=$4 script=$5 record=$6
rm -rf "$work" && mkdir -p "$work"
cat >"$work/state.json" <<'JSON'
{"users":[],"rooms":[],"world_records":[{"hill_id":"60","distance":10,"name":"KARI HOLM","profile":{"head":1,"torso":1,"foot":1}}],"team_records":[],"next_room_id":1}
JSON
. "$(dirname "$0")/server_run.sh"
start_server
play first "$script" "the first run failed"
play second "$record" "the record run failed"
echo "the world record beaten on the road"
