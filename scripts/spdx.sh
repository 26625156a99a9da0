#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives every source file (C++, CMake, shell, Python) the licence's SPDX line
# in its first comment: the first line, or the one after a "#!" line. Files
# that already carry one are left as they are, so running it again changes
# nothing.
#
#   scripts/spdx.sh           add the line where it is missing
#   scripts/spdx.sh --check   only list the files without it; fails if any
set -euo pipefail
cd "$(dirname "$0")/.."

licence="GPL-3.0-or-later"
check=false
[[ "${1:-}" == "--check" ]] && check=true

# The files of the tree: git's list (new files too) when this is a checkout,
# otherwise every file outside the build folders.
list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard
  else
    find . -path ./build -prune -o -path './build-*' -prune -o -path ./.git -prune \
      -o -type f -printf '%P\0'
  fi
}

# The comment leader of a source file, nothing for any other file.
leader() {
  local path=$1
  case "$path" in
    *.h | *.hpp | *.cpp | *.cc | *.h.in | *.cpp.in) echo "//" ;;
    *CMakeLists.txt | *.cmake | *.sh | *.py) echo "#" ;;
    *)
      # Scripts without an extension, such as .ci/run.
      if head -n 1 "$path" 2>/dev/null | grep -Eq '^#!.*(sh|bash|python3?)( |$)'; then
        echo "#"
      fi
      ;;
  esac
}

missing=()
while IFS= read -r -d '' path; do
  [[ -f "$path" ]] || continue
  mark=$(leader "$path")
  [[ -n "$mark" ]] || continue
  # The line belongs in the first comment, so only the head of a file counts.
  head -n 3 "$path" | grep -q "SPDX-License-Identifier:" && continue
  missing+=("$path")
  $check && continue
  line="$mark SPDX-License-Identifier: $licence"
  if head -n 1 "$path" | grep -q '^#!'; then
    sed -i "1a $line" "$path"
  elif [[ -s "$path" ]]; then
    sed -i "1i $line" "$path"
  else
    echo "$line" >"$path"
  fi
done < <(list_files)

if $check; then
  if [[ ${#missing[@]} -gt 0 ]]; then
    printf 'no SPDX line: %s\n' "${missing[@]}" >&2
    echo "run scripts/spdx.sh to add it" >&2
    exit 1
  fi
  exit 0
fi
[[ ${#missing[@]} -eq 0 ]] || printf 'SPDX line added: %s\n' "${missing[@]}"
