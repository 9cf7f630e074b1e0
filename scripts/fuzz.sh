#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for a given time each, several at once.
#   bash scripts/fuzz.sh [seconds per target, default 300] [target ...]
# FUZZ_JOBS targets run at a time (default 4, at most 6). The corpus each target grows is kept
# in <build>-fuzz/corpus/<target>, findings go to <build>-fuzz/findings/<target>/, and the
# figures (executions, coverage) of every run are printed at the end.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-300}"
shift || true
jobs="${FUZZ_JOBS:-4}"
[ "$jobs" -le 6 ] || jobs=6
# shellcheck source=fuzz-common.sh
source "$root/scripts/fuzz-common.sh"

fuzz_prepare
[ $# -eq 0 ] || fuzz_targets=("$@")

run_one() {
  local name="$1"
  local corpus="$fuzz_build/corpus/$name" findings="$fuzz_build/findings/$name"
  mkdir -p "$corpus" "$findings"
  local log="$fuzz_build/findings/$name.log"
  # shellcheck disable=SC2046
  (cd "$findings" && ASAN_OPTIONS=detect_leaks=0 "$fuzz_build/fuzz_$name" \
    -max_total_time="$seconds" -timeout=25 -max_len=65536 -print_final_stats=1 \
    $(fuzz_options "$name") -artifact_prefix="$findings/" \
    "$corpus" "$fuzz_build/seeds/$name" $(fuzz_saved "$name") >"$log" 2>&1) || true
  local stats
  stats="$(grep -E '^#[0-9]+' "$log" | tail -1 | sed -E 's/^#([0-9]+)[^c]*cov: ([0-9]+) ft: ([0-9]+).*/execs \1, cov \2, ft \3/')"
  local found
  found="$(find "$findings" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)"
  printf '%-14s %s, corpus %s, findings %s\n' "$name" "$stats" "$(ls "$corpus" | wc -l)" "$found"
}
export -f run_one fuzz_options fuzz_saved
export root fuzz_build seconds
printf '%s\n' "${fuzz_targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
