#!/usr/bin/env bash
# Runs one fuzz target briefly over a fresh copy of its seeds, the same inputs
# on every run: a fixed seed and a bounded count of inputs, with a time limit
# only as a guard for a slow machine. Inputs the run finds go into the copy,
# never into the seeds; a crash, a leak, undefined behaviour or an input that
# takes too long fails the run and is kept under <artifacts>/.
#   run_briefly.sh <target> <seeds> <work> <artifacts> <runs> <seconds>
set -euo pipefail

target=$1 seeds=$2 work=$3 artifacts=$4 runs=$5 seconds=$6

rm -rf "$work"
mkdir -p "$work" "$artifacts"
cp -R "$seeds"/. "$work"/

# Undefined behaviour stops the run as a crash does, instead of a line of
# output the run would pass over. Qt's log lines for damaged inputs are left
# out: thousands of them would only slow the run.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}
export QT_LOGGING_RULES='*.warning=false'
# Inputs up to 300 KB: a seed of a few hundred kilobytes (a deeply nested
# document) is run whole, not cut to the length of the small ones. A report's
# frames of template code run to thousands of characters a line, and a stack
# overflow has hundreds of them: each long line keeps its start and its end
# (function and source line), so a failed run's output stays readable.
"$target" -seed=1 -runs="$runs" -max_total_time="$seconds" -max_len=300000 -rss_limit_mb=2048 \
    -timeout=25 -print_final_stats=1 -artifact_prefix="$artifacts/$(basename "$target")-" "$work" 2>&1 |
    awk '{ if (length($0) > 400) print substr($0, 1, 200) " ... " substr($0, length($0) - 150); else print }'
