#!/usr/bin/env bash
# Fails when an engine module or a game folder includes a module or folder that
# scripts/layers.txt does not allow, listing each such include with its file and line.
#
# layers.txt: one allowed pair a line, "FROM TO"; "#" starts a comment. FROM and TO are engine
# modules (the folders under core2/include) or game/<folder> (a folder under kaz-source/game;
# files directly in kaz-source/game are game/.). TO may be "vyr": every engine module. A module
# may always include itself. Scanned: core2/include/<m>/, core2/sources/<m>/ and
# kaz-source/game/ (recursively), for #include "<x>/..." where <x> is an engine module or a
# game folder. kaz-source/launcher/ is scanned as the module "launcher".
#
# With --pairs it prints every pair in use instead ("FROM TO", sorted), for writing the table.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
table="$root/scripts/layers.txt"
cd "$root"

modules=()
for d in core2/include/*/; do modules+=("$(basename "$d")"); done
game_folders=()
if [ -d kaz-source/game ]; then
  while IFS= read -r d; do game_folders+=("$(basename "$d")"); done \
    < <(find kaz-source/game -mindepth 1 -maxdepth 1 -type d | sort)
fi

# Every include of a module or game folder: "FROM TO FILE LINE".
scan() {
  local from dir
  for m in "${modules[@]}"; do
    for dir in "core2/include/$m" "core2/sources/$m"; do
      [ -d "$dir" ] && list_includes "$m" "$dir"
    done
  done
  if [ -d kaz-source/game ]; then
    # Files directly in the game folder belong to game/.; each folder below it to game/<folder>.
    while IFS= read -r f; do
      from="game/."
      rel="${f#kaz-source/game/}"
      case "$rel" in */*) from="game/${rel%%/*}" ;; esac
      list_includes "$from" "$f"
    done < <(find kaz-source/game -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.hpp' -o -name '*.inl' \) | sort)
  fi
  if [ -d kaz-source/launcher ]; then
    list_includes launcher kaz-source/launcher
  fi
}

list_includes() {
  local from="$1" path="$2"
  # A file without such includes makes grep fail; that must not end the scan (pipefail).
  { grep -rnH --include='*.h' --include='*.cpp' --include='*.hpp' --include='*.inl' \
    -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' "$path" 2>/dev/null || true; } |
    awk -v from="$from" -v modules="${modules[*]}" -v folders="${game_folders[*]:-}" '
      BEGIN {
        n = split(modules, m, " "); for (i = 1; i <= n; ++i) mod[m[i]] = 1
        n = split(folders, g, " "); for (i = 1; i <= n; ++i) game[g[i]] = 1
      }
      {
        # FILE:LINE:TEXT; the file names here hold no colon.
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2)
        line = rest; sub(/:.*/, "", line)
        text = substr(rest, length(line) + 2)
        sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*"/, "", text)
        sub(/\/.*/, "", text)
        if (text in mod) print from, text, file, line
        else if (text in game) print from, "game/" text, file, line
      }'
  return 0
}

if [ "${1:-}" = "--pairs" ]; then
  scan | awk '$1 != $2 { print $1, $2 }' | sort -u
  exit 0
fi

[ -f "$table" ] || { echo "check-layers: $table is missing" >&2; exit 1; }
declare -A allowed=()
while IFS= read -r raw; do
  entry="${raw%%#*}"
  read -r from to extra <<<"$entry" || true
  [ -z "${from:-}" ] && continue
  if [ -z "${to:-}" ] || [ -n "${extra:-}" ]; then
    echo "check-layers: bad line in scripts/layers.txt: $raw" >&2
    exit 1
  fi
  allowed["$from $to"]=1
done <"$table"

bad=0
while read -r from to file line; do
  [ "$from" = "$to" ] && continue
  [ -n "${allowed["$from $to"]:-}" ] && continue
  if [ -n "${allowed["$from vyr"]:-}" ] && ! [[ "$to" == game/* ]]; then
    continue
  fi
  echo "$file:$line: $from includes $to, which scripts/layers.txt does not allow"
  bad=1
done < <(scan)

if [ "$bad" != 0 ]; then
  echo "check-layers: add the pair to scripts/layers.txt if the new layer is meant" >&2
  exit 1
fi
echo "check-layers: every include stays within the allowed layers"
