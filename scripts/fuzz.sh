#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets of fuzz/ with clang (in build/fuzz) and runs
# each for SECONDS, FUZZ_JOBS of them at once (8 unless set), then prints per
# target the inputs run and the crashes found. Name targets to run only those:
#   scripts/fuzz.sh 600
#   scripts/fuzz.sh 60 score_file pgn_file
# Each target keeps its growing corpus in build/fuzz/runs/<target>/corpus,
# starting from the committed seeds and crash inputs; the inputs of the last
# run that crash (or time out, or run out of memory) land in
# build/fuzz/runs/<target>/found.
# Commit a crash input under fuzz/regressions/<target>/ once its fault is
# mended (the ctest replay then runs it), under fuzz/pending/<target>/ before.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
jobs=${FUZZ_JOBS:-8}
build=build/fuzz

missing=()
for p in clang libclang-rt-14-dev; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  sudo=()
  if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
  echo "fuzz: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKRONOPAX_FUZZ=ON -DKRONOPAX_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for f in fuzz/*.cpp; do
    name=$(basename "$f" .cpp)
    [[ "$name" == replay_main ]] || targets+=("$name")
  done
fi

# The readers' files go to memory where the system has it.
scratch_base=/dev/shm
[[ -d "$scratch_base" ]] || scratch_base=${TMPDIR:-/tmp}

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run() {
  local name=$1 work="$build/runs/$1"
  rm -rf "$work/found"
  mkdir -p "$work/corpus" "$work/found"
  local seeds=()
  for d in fuzz/corpus/"$name" fuzz/regressions/"$name"; do
    [[ -d "$d" ]] && seeds+=("$d")
  done
  local scratch
  scratch=$(mktemp -d "${scratch_base}/kronopax-fuzz-$name.XXXXXX")
  # One worker that restarts after a crash, so a run lasts its whole time.
  KRONOPAX_FUZZ_SCRATCH="$scratch" "$build/fuzz/fuzz_$name" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -artifact_prefix="$work/found/" "$work/corpus" "${seeds[@]}" >"$work/log" 2>&1 || true
  rm -rf "$scratch"
}

pids=()
for name in "${targets[@]}"; do
  while [[ $(jobs -rp | wc -l) -ge $jobs ]]; do wait -n || true; done
  run "$name" &
  pids+=($!)
done
wait

printf '%-16s %14s %8s %9s %6s\n' target inputs crashes timeouts ooms
for name in "${targets[@]}"; do
  work="$build/runs/$name"
  inputs=$(grep -oE '^#[0-9]+' "$work/log" | tail -1 | tr -d '#' || true)
  count() { find "$work/found" -name "$1-*" | wc -l; }
  printf '%-16s %14s %8s %9s %6s\n' "$name" "${inputs:-0}" "$(count crash)" "$(count timeout)" \
    "$(count oom)"
done
