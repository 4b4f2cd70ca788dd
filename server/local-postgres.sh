#!/usr/bin/env bash
# A PostgreSQL cluster of the leaderboard's own in a folder: no TCP port, a socket in the folder,
# owned and run by an unprivileged user (PostgreSQL will not run as root: as root, "nobody").
#
#   local-postgres.sh start DIR   creates the cluster on first use, starts it, prints its URL
#   local-postgres.sh stop DIR    stops it
#
# STICKBRAWL_PG_NOSYNC=1 skips the disk syncs, for throwaway clusters in tests.
set -euo pipefail
action=${1:?start or stop}
dir=$(realpath -m "${2:?the cluster folder}")
bin=${STICKBRAWL_PG_BIN:-/usr/lib/postgresql/15/bin}
port=5432

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}

case "$action" in
  start)
    if [ ! -s "$dir/data/PG_VERSION" ]; then
      mkdir -p "$dir"
      [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$dir"
      if ! as_owner test -w "$dir"; then
        echo "local-postgres: $dir cannot be written by $(as_owner id -un), who runs the database;" >&2
        echo "pick a folder it can reach (--database names an existing server instead)" >&2
        exit 1
      fi
      sync_flag=()
      [ "${STICKBRAWL_PG_NOSYNC:-}" = 1 ] && sync_flag=(--no-sync)
      as_owner "$bin/initdb" -D "$dir/data" -U stickbrawl -A trust -E UTF8 --locale=C "${sync_flag[@]}" > "$dir/initdb.log"
    fi
    options="-c listen_addresses='' -k $dir -p $port"
    [ "${STICKBRAWL_PG_NOSYNC:-}" = 1 ] && options+=" -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/postgres.log" -o "$options" -w -s start
    if ! as_owner "$bin/psql" -h "$dir" -p $port -U stickbrawl -d postgres -tAc \
        "SELECT 1 FROM pg_database WHERE datname = 'stickbrawl'" | grep -q 1; then
      as_owner "$bin/createdb" -h "$dir" -p $port -U stickbrawl stickbrawl
    fi
    echo "postgresql://stickbrawl@/stickbrawl?host=$dir&port=$port"
    ;;
  stop)
    [ -s "$dir/data/postmaster.pid" ] && as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w -s stop
    ;;
  *)
    echo "local-postgres: start or stop, not $action" >&2
    exit 2
    ;;
esac
