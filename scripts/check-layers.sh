#!/usr/bin/env bash
# Fails when an engine module or a game folder includes a module or folder that
# scripts/layers.txt does not allow, and when the game's code is not where its folders say,
# listing each finding with its file and line.
#
# layers.txt: one allowed pair a line, "FROM TO"; "#" starts a comment. FROM and TO are engine
# modules (the folders under core2/include) or game/<folder> (a folder under kaz-source/game;
# files directly in kaz-source/game are game/.). TO may be "vyr": every engine module, but for
# the game's folders every module but impl (the back ends: the game reaches them only through
# the engine's own headers, so a game include of impl/ needs its own pair). A module may always
# include itself. Scanned: core2/include/<m>/, core2/sources/<m>/ and kaz-source/game/
# (recursively), for #include "<x>/..." where <x> is an engine module or a game folder.
# kaz-source/launcher/ is scanned as the module "launcher". An include the table would not see
# fails on its own: a relative one ("../core/KazBase.h", "./x/y.h"), one of a game folder in
# angle brackets, and in the game and the launcher one of an engine module in angle brackets.
#
# The game's .cpp files are checked for what the include table cannot see:
# - a function or class declared in a .cpp (a class, an extern declaration, the prototype of a
#   function that is not static) outside an anonymous namespace: what other files call belongs
#   in a header;
# - a member cKazX::... or iKazX::... defined in a folder other than the one whose header
#   declares class cKazX;
# - a free function defined in a folder other than the one whose header declares it;
# - a .cpp directly in kaz-source/game other than GameMain.cpp, GameSetup.cpp and main.cpp;
# - a .cpp without a header of its own that is not a part of a class: named <Class>_<Part>.cpp
#   beside <Class>.h, its first line a comment naming a class that header holds.
# In the engine, the game and the launcher alike, two file names of a folder must differ by more
# than an underscore.
#
# With --pairs it prints every include pair in use instead ("FROM TO", sorted), for writing the
# table.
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
    -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^">]*/' "$path" 2>/dev/null || true; } |
    awk -v from="$from" -v modules="${modules[*]}" -v folders="${game_folders[*]:-}" '
      BEGIN {
        n = split(modules, m, " "); for (i = 1; i <= n; ++i) mod[m[i]] = 1
        n = split(folders, g, " "); for (i = 1; i <= n; ++i) game[g[i]] = 1
        ours = (from ~ /^game\// || from == "launcher")
      }
      {
        # FILE:LINE:TEXT; the file names here hold no colon.
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2)
        line = rest; sub(/:.*/, "", line)
        text = substr(rest, length(line) + 2)
        sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*/, "", text)
        angle = (substr(text, 1, 1) == "<")
        text = substr(text, 2); sub(/[">].*/, "", text)
        first = text; sub(/\/.*/, "", first)
        # Findings the table cannot hold: "! FILE LINE TEXT".
        if (text ~ /(^|\/)\.\.?\//)
          print "!", file, line, "a relative include \"" text "\": write it from its module or folder (core/KazBase.h)"
        else if (angle && (first in game))
          print "!", file, line, "an angle-bracket include of the game folder " first ": write it in quotes"
        else if (angle && ours && (first in mod))
          print "!", file, line, "an angle-bracket include of the engine module " first ": write it in quotes"
        else if (angle) next
        else if (first in mod) print from, first, file, line
        else if (first in game) print from, "game/" first, file, line
      }'
  return 0
}

if [ "${1:-}" = "--pairs" ]; then
  scan | awk '$1 != "!" && $1 != $2 { print $1, $2 }' | sort -u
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
written=0
declare -A used=()
while read -r from to file line; do
  if [ "$from" = "!" ]; then
    # to and file hold the place, line the finding.
    echo "$to:$file: $line"
    written=1
    continue
  fi
  [ "$from" = "$to" ] && continue
  used["$from $to"]=1
  [ -n "${allowed["$from $to"]:-}" ] && continue
  if [ -n "${allowed["$from vyr"]:-}" ] && ! [[ "$to" == game/* ]] &&
    ! { [[ "$from" == game/* ]] && [ "$to" = impl ]; }; then
    continue
  fi
  echo "$file:$line: $from includes $to, which scripts/layers.txt does not allow"
  bad=1
done < <(scan)

if [ "$bad" != 0 ]; then
  echo "check-layers: add the pair to scripts/layers.txt if the new layer is meant" >&2
fi
if [ "$written" != 0 ]; then
  echo "check-layers: write a module's or game folder's include in quotes from its root, so the table sees it" >&2
  bad=1
fi

# The table claims only what is used: a pair no include needs is a layer nobody relies on.
# "vyr" lines stand for a module set, not one include, and are not counted.
unused=0
for pair in "${!allowed[@]}"; do
  [[ "$pair" == *" vyr" ]] && continue
  [ -n "${used["$pair"]:-}" ] && continue
  echo "scripts/layers.txt: $pair is allowed but no include uses it"
  unused=1
done
if [ "$unused" != 0 ]; then
  echo "check-layers: remove the unused pairs from scripts/layers.txt" >&2
  bad=1
fi

# Reads the game's .cpp files; prints "FILE:LINE: finding" for a function or class declared in a
# .cpp, for a member defined outside its class's folder and for a function defined outside the
# folder whose header declares it; fails when it printed any.
# classes: a file of "NAME FOLDER" lines; functions: a file of "NAME FOLDER" lines, NAME with its
# namespaces (KazFoo::Bar).
# With mode=decl it reads the game's headers instead and prints those function lines.
decls_awk="$(
  cat <<'AWK'
BEGIN {
  if (mode != "decl") {
    while ((getline l < classes) > 0) { split(l, a, " "); home[a[1]] = a[2] }
    while ((getline l < functions) > 0) { split(l, a, " "); fhome[a[1]] = fhome[a[1]] " " a[2] " " }
  }
}
FNR == 1 {
  depth = 0; incomment = 0; stmt = ""; stmtline = 0
  folder = FILENAME; sub(/^kaz-source\/game\//, "", folder)
  if (folder ~ /\//) sub(/\/.*/, "", folder); else folder = "."
}
{
  line = $0
  # Comments, strings and characters out, so their braces and semicolons do not count.
  if (incomment) {
    if (index(line, "*/") == 0) next
    line = substr(line, index(line, "*/") + 2); incomment = 0
  }
  gsub(/"([^"\\]|\\.)*"/, "\"\"", line)
  gsub(/'([^'\\]|\\.)*'/, "' '", line)
  gsub(/\/\*([^*]|\*+[^*\/])*\*+\//, " ", line)
  sub(/\/\/.*/, "", line)
  if (index(line, "/*")) { line = substr(line, 1, index(line, "/*") - 1); incomment = 1 }
  if (line ~ /^[ \t]*#/) { stmt = ""; next }
  # A macro use on a line of its own (VYR_SERIALIZE_VAR(...)) ends nothing and declares nothing.
  if (atscope() && trim(stmt) == "" && line ~ /^[ \t]*[A-Z][A-Z0-9_]*\(.*\)[ \t]*$/) next
  # Inside a body only its braces count.
  scope = atscope()
  if (!scope && line !~ /[{}]/) next
  n = length(line)
  for (i = 1; i <= n; ++i) {
    c = substr(line, i, 1)
    if (c == "{") {
      kind = "block"
      if (atscope()) {
        s = trim(stmt)
        nsname = ""
        if (s ~ /^namespace[ \t]*$/) kind = "anon"
        else if (s ~ /^(inline[ \t]+)?namespace[ \t]+[A-Za-z_][A-Za-z0-9_:]*$/ || s ~ /^extern[ \t]*""$/) {
          kind = "ns"
          if (s ~ /namespace/) { nsname = s; sub(/.*namespace[ \t]+/, "", nsname) }
        }
        else { checkdef(s, 1) }
      }
      kinds[++depth] = kind
      names[depth] = nsname
      stmt = ""
    } else if (c == "}") {
      if (depth > 0) --depth
      stmt = ""
    } else if (c == ";") {
      if (atscope()) checkdef(trim(stmt), 0)
      stmt = ""
    } else {
      if (atscope()) {
        if (trim(stmt) == "" && c !~ /[ \t]/) stmtline = FNR
        stmt = stmt c
      }
    }
  }
  if (atscope()) stmt = stmt " "
}
function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); gsub(/[ \t]+/, " ", s); return s }
# True where a declaration names something of the file's scope: only namespaces around it.
function atscope(   k) {
  for (k = 1; k <= depth; ++k) if (kinds[k] != "ns" && kinds[k] != "anon") return 0
  return 1
}
function local(   k) {
  for (k = 1; k <= depth; ++k) if (kinds[k] == "anon") return 1
  return 0
}
# The named namespaces around the current scope, "A::B::" (empty at the top).
function nspath(   k, p) {
  p = ""
  for (k = 1; k <= depth; ++k) if (kinds[k] == "ns" && names[k] != "") p = p names[k] "::"
  return p
}
function report(msg) { printf "%s:%d: %s\n", FILENAME, stmtline, msg; bad = 1 }
# s: a statement of the file's scope, ended by "{" (abBody) or ";".
function checkdef(s, abBody,   head, q, cls, fn) {
  if (s == "") return
  if (mode == "decl") {
    # A header's prototype of a free function: where it is declared.
    if (!abBody && s !~ /^(using|typedef|return|friend|static_assert|static|extern) / &&
        s ~ /^[A-Za-z_][A-Za-z0-9_:<>,*& ]* [*&]?[A-Za-z_][A-Za-z0-9_]*\(.*\)( const)?( noexcept)?$/) {
      fn = substr(s, 1, index(s, "(") - 1); sub(/.* [*&]?/, "", fn)
      print nspath() fn, folder
    }
    return
  }
  if (s ~ /^(template ?<[^>]*> ?)?(class|struct) [A-Za-z_]/ && s !~ /[(=]/) {
    if (!local()) report("a class declared in a .cpp: " s)
    return
  }
  if (!abBody && s ~ /^extern /) { report("an extern declaration in a .cpp: " s); return }
  head = s
  if (index(head, "(")) head = substr(head, 1, index(head, "(") - 1)
  else if (index(head, "=")) head = substr(head, 1, index(head, "=") - 1)
  else if (!abBody) head = ""
  head = trim(head)
  if (head == "" || s ~ /^(using|typedef|return|friend|static_assert) /) return
  # A free function a header declares is defined in that header's folder.
  if (abBody && index(s, "(") && !local() && s !~ /^static / &&
      match(head, /[A-Za-z_][A-Za-z0-9_:]*$/)) {
    fn = nspath() substr(head, RSTART, RLENGTH)
    if ((fn in fhome) && index(fhome[fn], " " folder " ") == 0) {
      q = fhome[fn]; gsub(/^ +| +$/, "", q); gsub(/  +/, "/, ", q)
      report("a function declared in a header of " q "/ defined in " folder "/: " fn)
      return
    }
  }
  # A member defined: the class's header must be in this folder.
  if (match(head, /[A-Za-z_][A-Za-z0-9_]*::~?[A-Za-z_][A-Za-z0-9_]*[ ]*$/)) {
    q = substr(head, RSTART, RLENGTH); cls = q; sub(/::.*/, "", cls)
    if ((cls in home) && home[cls] != folder)
      report("a member of " cls " defined outside " home[cls] "/, where its header is: " trim(q))
    return
  }
  if (abBody || local() || s ~ /^static / || s ~ /=/) return
  # A prototype of a function with external linkage: it belongs in a header.
  if (s ~ /^[A-Za-z_][A-Za-z0-9_:<>,*& ]* [*&]?[A-Za-z_][A-Za-z0-9_]*\(.*\)( const)?( noexcept)?$/)
    report("a function declared in a .cpp: " s)
}
END { exit bad }
AWK
)"

placed=0
if [ -d kaz-source/game ]; then
  for f in kaz-source/game/*.cpp; do
    [ -e "$f" ] || continue
    case "${f##*/}" in GameMain.cpp | GameSetup.cpp | main.cpp) continue ;; esac
    echo "$f:1: a .cpp directly in kaz-source/game; only GameMain.cpp, GameSetup.cpp and main.cpp live there"
    placed=1
  done
  # The folder of every game class's header: "NAME FOLDER".
  classes="$(mktemp)"
  trap 'rm -f "$classes"' EXIT
  { grep -rHoE --include='*.h' '^[[:space:]]*(class|struct)[[:space:]]+[ci]Kaz[A-Za-z0-9_]*[^;]*$' \
    kaz-source/game || true; } |
    awk '{ f = $0; sub(/:.*/, "", f); sub(/^kaz-source\/game\//, "", f)
           d = "."; if (f ~ /\//) { d = f; sub(/\/.*/, "", d) }
           t = substr($0, index($0, ":") + 1); sub(/^[ \t]*(class|struct)[ \t]+/, "", t)
           sub(/[^A-Za-z0-9_].*/, "", t); print t, d }' | sort -u >"$classes"
  # Where every free function of a game header is declared.
  functions="$(mktemp)"
  trap 'rm -f "$classes" "$functions"' EXIT
  find kaz-source/game -name '*.h' -print0 | sort -z |
    xargs -0 awk -v mode=decl "$decls_awk" | sort -u >"$functions"
  if ! find kaz-source/game -name '*.cpp' -print0 | sort -z |
    xargs -0 awk -v classes="$classes" -v functions="$functions" "$decls_awk"; then
    placed=1
  fi
fi

# A .cpp with no header of its own is a part of a class: <Class>_<Part>.cpp beside <Class>.h, its
# first line a comment that names a class <Class>.h holds ("// cKazJournal: ...").
if [ -d kaz-source/game ]; then
  while IFS= read -r f; do
    [ -e "${f%.cpp}.h" ] && continue
    dir="${f%/*}" stem="${f##*/}"
    stem="${stem%.cpp}" owner=""
    prefix="$stem"
    while [[ "$prefix" == *_* ]]; do
      prefix="${prefix%_*}"
      if [ -e "$dir/$prefix.h" ]; then
        owner="$dir/$prefix.h"
        break
      fi
    done
    if [ -z "$owner" ]; then
      echo "$f:1: a .cpp without a header is a part of a class, named <Class>_<Part>.cpp beside <Class>.h"
      placed=1
      continue
    fi
    cls="$(sed -n '1s#^//[[:space:]]*\([ci]Kaz[A-Za-z0-9_]*\).*#\1#p' "$f")"
    if [ -z "$cls" ] || ! grep -qE "^[[:space:]]*(class|struct)[[:space:]]+$cls([^A-Za-z0-9_;][^;]*)?$" "$owner"; then
      echo "$f:1: a part of a class opens with a line naming a class of ${owner##*/} (// cKaz...: what this part does)"
      placed=1
    fi
  done < <(find kaz-source/game -mindepth 2 -name '*.cpp' | sort)
fi

# Two names in a folder that differ only by an underscore (JournalText.h, Journal_Text.cpp) read
# as one: a class's file and its part are told apart by what they hold, not by a "_".
while IFS= read -r dup; do
  echo "$dup"
  placed=1
done < <(find core2/include core2/sources kaz-source -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null |
  sed -E 's/\.(h|cpp)$//' | sort -u |
  awk '{ d = $0; sub(/\/[^\/]*$/, "", d); n = substr($0, length(d) + 2); k = d "/" n; gsub(/_/, "", n)
         k2 = d "/" n
         if (k2 in seen) print k ".*: its name differs from " seen[k2] ".* only by an underscore"
         else seen[k2] = k }')

if [ "$placed" != 0 ]; then
  echo "check-layers: the code must sit where its folders say, under names that tell it apart (see the header of this script)" >&2
fi
[ "$bad" = 0 ] && [ "$placed" = 0 ] || exit 1
echo "check-layers: every include stays within the allowed layers, and the game's code is where its folders say"
