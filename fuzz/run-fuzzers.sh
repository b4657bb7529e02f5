#!/usr/bin/env bash
# Runs fuzz targets one after another, each on a working copy of its corpus, and keeps the
# figures. Usage: fuzz/run-fuzzers.sh BUILD_DIR LOG_DIR TARGET...   (TARGET without "fuzz_").
# New inputs go to LOG_DIR/corpus/TARGET, never into the repository; fold them in afterwards with
#   BUILD_DIR/bin/fuzz_TARGET -merge=1 fuzz/corpus/TARGET LOG_DIR/corpus/TARGET
# RUNS and SECONDS_PER_TARGET change the limits (10 million executions or 30 minutes).
set -u
build=$1 logs=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
for target in "$@"; do
  mkdir -p "$logs/corpus/$target" "$logs/crashes"
  "$build/bin/fuzz_$target" "$logs/corpus/$target" "$here/corpus/$target" \
    -runs="${RUNS:-10000000}" -max_total_time="${SECONDS_PER_TARGET:-1800}" \
    -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$logs/crashes/$target-" >"$logs/$target.log" 2>&1
  echo "$target exit $? $(date -u +%H:%M:%S)" >>"$logs/summary.txt"
done
