#!/usr/bin/env bash
# What verifying runs costs the leaderboard: the CPU time one re-simulation takes per minute of
# play, the runs a second one worker and four workers get through, and from these the worker
# cores a million players sending five runs a day each would keep busy.
#   bench/leaderboard_bench.sh [BUILD_DIR] [RUNS]     (build/release, 16)
# Runs on a throwaway PostgreSQL cluster and the bot's survival runs (seeds 1 to RUNS).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-16}
game=$build/stickbrawl
server=$build/stickbrawl-server
work=$(mktemp -d)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  server/local-postgres.sh stop "$work/db" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "recording $runs survival runs of the bot..."
seq 1 "$runs" | xargs -P 4 -I{} sh -c "'$game' --autoplay survival1 --seed {} --record '$work/run-{}.replay' >/dev/null 2>&1"

# The CPU seconds (user and system) of one re-simulation of a file, as a worker's child runs it.
cpu_of() {
  local TIMEFORMAT='%U %S'
  { time "$server" --verify --width "${2:-480}" < "$1" >/dev/null 2>/dev/null; } 2>&1 | awk '{print $1 + $2}'
}
total_cpu=0
total_minutes=0
for file in "$work"/run-*.replay; do
  frames=$(sed -n 's/^end \([0-9]*\) .*/\1/p' "$file")
  cpu=$(cpu_of "$file")
  total_cpu=$(echo "$total_cpu + $cpu" | bc -l)
  total_minutes=$(echo "$total_minutes + $frames / 3600" | bc -l)
done
# The part that does not grow with the run: starting, building the stage, one second of play (at
# the other width the bot's runs part from the recording at the first checkpoint, and stop there).
fixed=$(cpu_of "$work/run-1.replay" 568)
per_run=$(echo "$total_cpu / $runs" | bc -l)
printf "re-simulation: %.3f CPU s per run of %.2f min of play on average (%.3f CPU s per minute of play):\n" \
  "$per_run" "$(echo "$total_minutes / $runs" | bc -l)" "$(echo "$total_cpu / $total_minutes" | bc -l)"
printf "  %.3f s to start and build the stage, then %.3f CPU s per minute of play\n" \
  "$fixed" "$(echo "($total_cpu - $runs * $fixed) / $total_minutes" | bc -l)"

url=$(STICKBRAWL_PG_NOSYNC=1 server/local-postgres.sh start "$work/db")
for workers in 1 4; do
  psql -q "$url" -c "DROP TABLE IF EXISTS runs, players" 2>/dev/null
  "$server" --database "$url" --port 0 --workers 0 --submits-per-address 100000 > "$work/front.log" 2>&1 &
  pids+=($!)
  sleep 1
  port=$(sed -n 's|.*listening on http://[^:]*:\([0-9]*\)/.*|\1|p' "$work/front.log")
  for file in "$work"/run-*.replay; do
    n=$(basename "$file" .replay | tr -dc 0-9)
    curl -s -o /dev/null -H "Content-Type: application/octet-stream" -H "X-Stickbrawl-Name: Bench $n" \
      -H "X-Stickbrawl-Token: $(printf '%032x' "$n")" --data-binary @"$file" "http://127.0.0.1:$port/api/runs"
  done
  start=$(date +%s.%N)
  "$server" --database "$url" --worker-only --workers "$workers" > /dev/null 2>&1 &
  pids+=($!)
  while [ "$(psql -tAq "$url" -c "SELECT count(*) FROM runs WHERE state IN ('queued', 'claimed')")" != 0 ]; do sleep 0.05; done
  elapsed=$(echo "$(date +%s.%N) - $start" | bc -l)
  verified=$(psql -tAq "$url" -c "SELECT count(*) FROM runs WHERE state = 'verified'")
  printf "%d worker(s): %d runs (%d verified) in %.2f s: %.2f runs/s\n" "$workers" "$runs" "$verified" "$elapsed" \
    "$(echo "$runs / $elapsed" | bc -l)"
  kill "${pids[@]}" 2>/dev/null || true
  wait "${pids[@]}" 2>/dev/null || true
  pids=()
done

# A million players, five runs a day each, spread over the day; a busy evening hour is about
# three times the average.
daily=5000000
per_second=$(echo "$daily / 86400" | bc -l)
printf "a million players x 5 runs a day: %.1f runs/s on average, %.1f worker cores busy (%.0f at an evening peak of 3x)\n" \
  "$per_second" "$(echo "$per_second * $per_run" | bc -l)" "$(echo "$per_second * $per_run * 3 + 0.999" | bc -l | cut -d. -f1)"
