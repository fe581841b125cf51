# Sourced by the local-server road tests; needs $server_program, $game, $data and $work set.
# start_server [SERVER OPTIONS...]: starts the server with its state imported from $work/state.json,
# sets $server_settings (the game's options that lead to it), and stops the server when the test ends.
#   By default the server runs on a free port, its database in memory, and the game is given its
#   address. With SKIJUMP_ROAD_SERVER=local it runs as the game's local server of $work/localserver
#   (database on disk, address file) and the game, given no address, finds it as it finds its own.
# play LOG SCRIPT WHAT: one headless run of the game against it, its log in $work/LOG.log.
start_server() {
  local folder="$work/localserver" mode=()
  [ "${SKIJUMP_ROAD_SERVER:-}" = local ] && mode=(--folder "$folder" --idle-exit 600) || mode=(--port 0)
  "$server_program" "${mode[@]}" --data-dir "$data" --state "$work/state.json" "$@" >"$work/server.log" 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT
  address=""
  for _ in $(seq 100); do
    address=$(grep -o 'http://127.0.0.1:[0-9]*/' "$work/server.log" | head -n 1)
    [ -n "$address" ] && break
    sleep 0.1
  done
  [ -n "$address" ] || { echo "the local server did not start:"; cat "$work/server.log"; exit 1; }
  if [ "${SKIJUMP_ROAD_SERVER:-}" = local ]; then
    server_settings=(--set server.localFolder="$folder" --set server.localProgram="$server_program")
  else
    server_settings=(--set server.baseAddress="$address")
  fi
}
fail() { echo "$1"; echo "--- server"; cat "$work/server.log"; exit 1; }
play() {
  "$game" --headless --script "$2" --data-dir "$data" --save-dir "$work/save" \
    "${server_settings[@]}" >"$work/$1.log" 2>&1 || { cat "$work/$1.log"; fail "$3"; }
}
