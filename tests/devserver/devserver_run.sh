# Sourced by the development-server road tests; needs $devserver, $game, $data and $work set.
# start_devserver [SERVER OPTIONS...]: starts the server on a free port with its state in
# $work/state.json, sets $address, and stops the server when the test ends.
# play LOG SCRIPT WHAT: one headless run of the game against it, its log in $work/LOG.log.
start_devserver() {
  "$devserver" --port 0 --data-dir "$data" --state "$work/state.json" "$@" >"$work/server.log" 2>&1 &
  server=$!
  trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT
  address=""
  for _ in $(seq 100); do
    address=$(grep -o 'http://127.0.0.1:[0-9]*/' "$work/server.log" | head -n 1)
    [ -n "$address" ] && break
    sleep 0.1
  done
  [ -n "$address" ] || { echo "the development server did not start:"; cat "$work/server.log"; exit 1; }
}
fail() { echo "$1"; echo "--- server"; cat "$work/server.log"; exit 1; }
play() {
  "$game" --headless --script "$2" --data-dir "$data" --save-dir "$work/save" \
    --set server.baseAddress="$address" >"$work/$1.log" 2>&1 || { cat "$work/$1.log"; fail "$3"; }
}
