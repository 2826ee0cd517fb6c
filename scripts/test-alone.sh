#!/usr/bin/env bash
# Runs the built test suite as a clone of the project alone would run it: with
# the shared folder hidden (RIREZOD_SHARED pointing at an empty folder). Every
# test must pass, or skip with a reason that names the hidden folder; anything
# else fails. scripts/test-alone.sh [BUILD FOLDER] (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:-build}"
hidden="$(mktemp -d)"
trap 'rmdir "$hidden"' EXIT
log="$folder/test-alone.log"

status=0
RIREZOD_SHARED="$hidden" ctest --test-dir "$folder" -j2 -V >"$log" 2>&1 || status=$?

# The summary lists tests that did not pass as "<number> - <name> (<why>)".
listed() { sed -n -E "s/^[[:space:]]+([0-9]+) - .* \\(($1)\\)\$/\\1/p" "$log"; }
skipped=$(listed 'Skipped')
others=$(sed -n -E 's/^[[:space:]]+[0-9]+ - (.*)$/\1/p' "$log" | grep -v -E ' \(Skipped\)$' || true)

bad=0
if [ "$status" -ne 0 ] || [ -n "$others" ]; then
  echo "Tests failed or did not run with the shared folder hidden:" >&2
  printf '%s\n' "$others" >&2
  bad=1
fi
# ctest -V puts each test's number before every line of its output.
for number in $skipped; do
  if ! grep -q -F -e "$hidden" <(grep -E "^$number: " "$log"); then
    echo "Test $number skipped without naming the shared folder:" >&2
    grep -E "^$number: " "$log" | tail -n 5 >&2
    bad=1
  fi
done

total=$(sed -n -E 's/.* tests failed out of ([0-9]+).*/\1/p' "$log" | tail -n 1)
failed=$(sed -n -E 's/.* ([0-9]+) tests failed out of .*/\1/p' "$log" | tail -n 1)
count=$(wc -w <<<"$skipped")
echo "alone: $((${total:-0} - ${failed:-0} - count)) passed, $count skipped, ${failed:-?} failed (log: $log)"
exit "$bad"
