# Shared by scripts/fuzz.sh and scripts/run-fuzz-regression.sh (sourced, not run): builds the
# fuzz targets with clang in a build folder of their own and writes their seed corpora.
# Needs: root (the checkout). Sets: fuzz_build, fuzz_targets (names without "fuzz_").

fuzz_build="${FUZZ_BUILD_DIR:-${BUILD_DIR:-$root/build}-fuzz}"

fuzz_prepare() {
  command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (scripts/install-deps.sh)" >&2; return 1; }
  # Configured every time, so that a changed flag reaches an existing build folder.
  cmake -S "$root/fuzz" -B "$fuzz_build" -G Ninja -DVYR_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  # Quiet when it builds; the whole output when it does not (ninja reports on stdout).
  local log="$fuzz_build/build.log"
  if ! cmake --build "$fuzz_build" --parallel "${FUZZ_BUILD_JOBS:-$(nproc)}" >"$log" 2>&1; then
    cat "$log" >&2
    echo "fuzz: the fuzz targets did not build" >&2
    return 1
  fi
  rm -rf "$fuzz_build/seeds"
  ASAN_OPTIONS=detect_leaks=0 "$fuzz_build/fuzz_seeds" "$fuzz_build/seeds" "$fuzz_build/content"
  fuzz_targets=()
  for t in "$fuzz_build"/fuzz_*; do
    name="$(basename "$t")"
    name="${name#fuzz_}"
    [ "$name" = seeds ] || fuzz_targets+=("$name")
  done
}

# The options a target runs with: XML readers get the XML dictionary. The physics kit logs
# every refused tree on stderr: the target's stderr is closed (libFuzzer keeps its own).
fuzz_options() {
  case "$1" in
    binary_buffer|msh|preprocess|audio|mesh_shape|oggenc_wav) echo "" ;;
    tree_collision) echo "-close_fd_mask=2" ;;
    journal_text) echo "-dict=$root/fuzz/dict/journal.dict" ;;
    *) echo "-dict=$root/fuzz/dict/xml.dict" ;;
  esac
}

# The saved inputs of a target (fuzz/crashes/<target>/, text files; see fuzz/README.md).
fuzz_saved() {
  if [ -d "$root/fuzz/crashes/$1" ]; then echo "$root/fuzz/crashes/$1"; fi
}
