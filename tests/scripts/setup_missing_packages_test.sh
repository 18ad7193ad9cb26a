#!/usr/bin/env bash
# scripts/setup.sh as an ordinary user on a machine that lacks packages: with
# no sudo at all, and with a sudo that refuses this user. Each time the script
# must name every missing package, say how to install them, install nothing
# and end with a failure. It runs on a PATH of stand-ins, so the machine's
# packages are neither looked at nor changed, for root as for anyone.
#   setup_missing_packages_test.sh <path of scripts/setup.sh>
set -uo pipefail

setup=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/setup-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

bin=$work/bin
mkdir -p "$bin"
for tool in dirname grep cat; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
stand_in() {
  printf '#!%s\n%s\n' "$(command -v bash)" "$2" >"$bin/$1"
  chmod +x "$bin/$1"
}
stand_in id 'echo 1001'
stand_in dpkg-query 'echo -n "unknown ok not-installed"'
stand_in apt-get 'echo "apt-get $*" >>'"'$work/apt-get-ran'"'; exit 100'

failures=0
fail() {
  echo "FAILED ($1): $2"
  failures=$((failures + 1))
}

check() {
  local name=$1 out status
  out=$(PATH=$bin "$(command -v bash)" "$setup" build 2>&1)
  status=$?
  echo "--- $name: exit $status"
  echo "$out"
  [ "$status" -ne 0 ] || fail "$name" "the script did not fail"
  case "$out" in *"command not found"*) fail "$name" "a command was not found" ;; esac
  for p in cmake qt6-base-dev fonts-wqy-microhei socat python3; do
    grep -q "missing: .*\\b$p\\b" <<<"$out" || fail "$name" "the missing package $p is not named"
  done
  grep -q "su -c 'apt-get update && apt-get install --no-install-recommends cmake " <<<"$out" \
    || fail "$name" "how to install them as root is not said"
  grep -q "sudo apt-get install --no-install-recommends cmake " <<<"$out" \
    || fail "$name" "how to install them with sudo is not said"
  if [ -e "$work/apt-get-ran" ] && grep -q 'install' "$work/apt-get-ran"; then
    fail "$name" "apt-get install ran: $(cat "$work/apt-get-ran")"
  fi
  rm -f "$work/apt-get-ran"
}

check "no sudo"

stand_in sudo 'echo "tester is not in the sudoers file." >&2; exit 1'
check "sudo refuses"

[ "$failures" -eq 0 ] && echo "all cases hold"
exit $((failures > 0))
