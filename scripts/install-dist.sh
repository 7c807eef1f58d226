#!/usr/bin/env bash
# Installs the program into its program folder, keeping what the user made or changed there.
#
#     scripts/install-dist.sh SHIPPED_FOLDER DIST_FOLDER PROGRAM_FILE...
#
# - Each PROGRAM_FILE (the executable, the spreadsheet module) replaces its copy in DIST_FOLDER.
# - Each file of SHIPPED_FOLDER (language files, address files, workbooks, with their
#   subfolders) is copied in when DIST_FOLDER lacks it, and refreshed when the copy there is the
#   one installed last time. A copy the user changed is kept, and said so.
# - A file shipped last time and no longer shipped is removed when the user left it as it was.
# - Every other file of DIST_FOLDER (dravix.ini, files the user added) is left alone.
# What was installed is remembered, path and checksum, in DIST_FOLDER/.shipped.sha256.
set -euo pipefail

if (( $# < 2 )); then
  echo "usage: $0 SHIPPED_FOLDER DIST_FOLDER PROGRAM_FILE..." >&2
  exit 2
fi
shipped=$1
dist=$2
shift 2
[[ -d $shipped ]] || { echo "$0: no folder $shipped" >&2; exit 2; }
mkdir -p "$dist"
record="$dist/.shipped.sha256"
# Our temporary copies, should a copy fail half-way.
trap 'find "$dist" -name ".install.??????" -type f -delete 2>/dev/null || true' EXIT

checksum() { sha256sum -- "$1" | cut -d' ' -f1; }

# Copies through a temporary file and a rename: a reader (or the running program) sees the old
# file or the new one, never half of one.
put() {
  local from=$1 to=$2 tmp
  mkdir -p "$(dirname "$to")"
  tmp=$(mktemp "$(dirname "$to")/.install.XXXXXX")
  cp -- "$from" "$tmp"
  chmod --reference="$from" "$tmp"
  mv -f -- "$tmp" "$to"
}

# What was installed last time: checksum by path.
declare -A before=()
if [[ -f $record ]]; then
  while IFS= read -r line; do
    [[ $line =~ ^([0-9a-f]{64})\ \ (.+)$ ]] && before[${BASH_REMATCH[2]}]=${BASH_REMATCH[1]}
  done <"$record"
fi

declare -A now=()
while IFS= read -r -d '' path; do
  rel=${path#"$shipped"/}
  sum=$(checksum "$path")
  target="$dist/$rel"
  if [[ ! -e $target ]]; then
    put "$path" "$target"
    now[$rel]=$sum
    continue
  fi
  current=$(checksum "$target")
  if [[ $current == "$sum" ]]; then
    now[$rel]=$sum
  elif [[ ${before[$rel]:-} == "$current" ]]; then
    put "$path" "$target"
    now[$rel]=$sum
  else
    echo "Kept $target: it was changed there (the shipped file is $path)." >&2
    [[ -n ${before[$rel]:-} ]] && now[$rel]=${before[$rel]}
  fi
done < <(find "$shipped" -type f -print0 | sort -z)

for rel in "${!before[@]}"; do
  [[ -n ${now[$rel]:-} ]] && continue
  target="$dist/$rel"
  if [[ -f $target && $(checksum "$target") == "${before[$rel]}" ]]; then
    rm -f -- "$target"
  fi
done

for file in "$@"; do
  put "$file" "$dist/$(basename "$file")"
done

tmp=$(mktemp "$dist/.install.XXXXXX")
for rel in "${!now[@]}"; do printf '%s  %s\n' "${now[$rel]}" "$rel"; done | sort -k2 >"$tmp"
mv -f -- "$tmp" "$record"
