#!/usr/bin/env bash
# include_direction.sh ROOT [LEVELS_SOURCE...]: fails when a file includes a header of a layer above
# its own. platform/ is the engine and knows no game folder; content/art and content/sound make
# pictures and sounds from platform/ alone; no game folder includes content/ or app/; levels/
# headers and the game_levels sources (LEVELS_SOURCE, relative to levels/) are data only;
# state/ (the level's record) and parallax/ use platform/ alone. The level's folders stand in one
# order (`layers` below): each includes only folders under it.
set -uo pipefail
root=${1:?usage: include_direction.sh ROOT [LEVELS_SOURCE...]}
shift
game="state sound levels levelplay field shooting clearing scoring progress ui parallax ads"
layers="state sound levels progress field shooting clearing scoring levelplay ui"
failures=0

# check WHAT FORBIDDEN FILE...: every include of a FORBIDDEN folder in FILE is a failure. One grep
# over all the files: the check runs in CI beside everything else.
check() {
  local what=$1 forbidden=$2
  shift 2
  local pattern existing=() f
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($(echo "$forbidden" | tr ' ' '|'))/"
  for f in "$@"; do [[ -f $f ]] && existing+=("$f"); done
  ((${#existing[@]} > 0)) || return 0
  while IFS= read -r hit; do
    # hit: FILE:LINE:"HEADER"
    local file=${hit%%:*} rest=${hit#*:}
    local line=${rest%%:*} header=${rest#*:}
    local rel=${file#"$root"/}
    echo "include_direction: $rel:$line: ${what#layer:} must not include $header" >&2
    failures=$((failures + 1))
  done < <(grep -HnE "$pattern" "${existing[@]}" |
    sed -E 's/^([^:]*):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*("[^"]*").*/\1:\2:\3/')
}

sources() { find "$@" -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) 2>/dev/null | sort; }

mapfile -t files < <(sources "$root/platform")
check "platform/" "$game content app" "${files[@]}"
mapfile -t files < <(sources "$root/content/art" "$root/content/sound")
check "content/art and content/sound" "$game content/scenes content/assets app" "${files[@]}"
for dir in $game; do
  mapfile -t files < <(sources "$root/$dir")
  check "$dir/" "content app" "${files[@]}"
done
# The level's shared record sits under every game folder: it uses the engine alone.
mapfile -t files < <(sources "$root/state")
check "state/" "sound levels levelplay field shooting clearing scoring progress ui parallax ads" "${files[@]}"
# The parallax needs nothing of the game: only the engine.
mapfile -t files < <(sources "$root/parallax")
check "parallax/" "levels levelplay field shooting clearing scoring progress ui ads" "${files[@]}"
# The level's folders, bottom to top.
read -ra order <<<"$layers"
for ((i = 0; i < ${#order[@]}; i++)); do
  above="${order[*]:i+1}"
  [[ -n $above ]] || continue
  mapfile -t files < <(sources "$root/${order[i]}")
  check "layer:${order[i]}/" "$above" "${files[@]}"
done
files=("$root"/levels/*.hpp)
for s in "$@"; do files+=("$root/levels/$s"); done
check "levels/ (data only)" "levelplay field shooting clearing scoring progress ui" "${files[@]}"

if ((failures > 0)); then
  echo "include_direction: $failures include(s) run the wrong way" >&2
  exit 1
fi
echo "include_direction: every include runs downward"
