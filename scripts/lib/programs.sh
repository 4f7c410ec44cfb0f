# Sourced by the scripts. program BUILD_DIR TARGET prints the path of TARGET as CMake built
# it in BUILD_DIR (written at configure time, see the top CMakeLists.txt) and fails when
# that file is missing, so a script never runs an older copy left elsewhere.
program() {
  local dir=$1 target=$2 path
  if ! path=$(cat "$dir/programs/$target" 2>/dev/null) || [ ! -x "$path" ]; then
    echo "$target was not built in $dir" >&2
    return 1
  fi
  printf '%s\n' "$path"
}
