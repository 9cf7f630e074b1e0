#!/usr/bin/env bash
# The CI pass over the fuzz targets: each runs every seed, every saved crash input and the
# generated hostile files once, then mutates for a few seconds. A reader that crashes, stalls
# or trips a sanitizer on a known input fails the run. Builds with clang in <build>-fuzz.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${FUZZ_REGRESSION_SECONDS:-3}"
# shellcheck source=fuzz-common.sh
source "$root/scripts/fuzz-common.sh"

start=$(date +%s)
fuzz_prepare

# Hostile files too large, too repetitive or too binary to keep as text: the tag shapes that
# once hid their depth from the nesting guard, each before 40,000 open elements, and a text
# cut inside a character.
generated="$fuzz_build/regression-generated"
rm -rf "$generated"
mkdir -p "$generated"
python3 - "$generated" <<'PY'
import sys
out = sys.argv[1]
tail = "<a>" * 40000
shapes = ['<">', '</"><c>', "<'><c><A>", '<1 ">', '<r><">',
          "<?xml version='>' encoding='<b c=\"' ?>", "<r>&#x<b>x1;"]
for i, shape in enumerate(shapes):
    with open(f"{out}/hidden-depth-{i}.xml", "w") as f:
        f.write(shape + tail)
with open(f"{out}/plain-depth.xml", "w") as f:
    f.write("<r>" + tail)
# Characters claiming more UTF-8 bytes than the file holds: TinyXML read past an unpadded text.
with open(f"{out}/cut-character.xml", "wb") as f:
    f.write(b"<\rateteals><?xmlteririals><Mate>ria&\xff\xff\xff\xff\xff\x01\xf82\xff>$atzr"
            + b"\xf4" * 69 + b"i")
PY
# Binary inputs that once failed: a serialised tree with no corners (null handed to memcpy),
# a WAV whose format chunk claims 4 GB (the decoder allocated it), an Ogg whose first page is
# followed by 20,000 empty first pages of other streams (the open check took minutes).
binary="$fuzz_build/regression-binary"
rm -rf "$binary"
mkdir -p "$binary/tree_collision" "$binary/audio"
python3 - "$binary" <<'PY'
import struct, sys
out = sys.argv[1]
with open(f"{out}/tree_collision/empty-tree", "wb") as f:
    f.write(struct.pack("<7I", 0x52544B50, 1, 0, 0, 0, 0, 0x811C9DC5))
samples = bytes(400)
fmt = struct.pack("<HHIIHH", 1, 1, 8000, 16000, 2, 16)
with open(f"{out}/audio/huge-format-chunk.wav", "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVE")
    f.write(b"fmt " + struct.pack("<I", 0xFFFFFFF0) + fmt)
    f.write(b"data" + struct.pack("<I", len(samples)) + samples)

table = []
for i in range(256):
    value = i << 24
    for _ in range(8):
        value = ((value << 1) ^ 0x04C11DB7) if value & 0x80000000 else value << 1
    table.append(value & 0xFFFFFFFF)

def crc(data):
    value = 0
    for byte in data:
        value = ((value << 8) & 0xFFFFFFFF) ^ table[(value >> 24) ^ byte]
    return value

def page(flags, serial, number, packets):
    lacing = b"".join(bytes([255] * (len(p) // 255) + [len(p) % 255]) for p in packets)
    head = b"OggS" + struct.pack("<BBqIIIB", 0, flags, 0, serial, number, 0, len(lacing)) + lacing
    body = b"".join(packets)
    value = crc(head + body)
    return head[:22] + struct.pack("<I", value) + head[26:] + body

ident = b"\x01vorbis" + struct.pack("<IBIiiiBB", 0, 1, 22050, 0, 64000, 0, 0xB8, 1)
empty = [page(2, 0x40000000 + i, 0, []) for i in range(20000)]
with open(f"{out}/audio/twenty-thousand-empty-first-pages.ogg", "wb") as f:
    f.write(page(2, 0x11111111, 0, [ident]) + b"".join(empty))
PY

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run_one() {
  local name="$1" extra=""
  case "$name" in
    binary_buffer|msh|preprocess|mesh_shape) ;;
    audio|tree_collision) extra="$binary/$name" ;;
    *) extra="$generated" ;;
  esac
  mkdir -p "$work/$name"
  # The first folder takes what the short run adds, so seeds and saved inputs stay as they are.
  # A fixed seed makes the mutations the same sequence every run: the pass checks what is known,
  # and finding new inputs is the long runs' work (scripts/fuzz.sh).
  # shellcheck disable=SC2046
  (cd "$work/$name" && ASAN_OPTIONS=detect_leaks=0 "$fuzz_build/fuzz_$name" \
    -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=25 -max_len=262144 \
    $(fuzz_options "$name") \
    "$work/$name" "$fuzz_build/seeds/$name" $(fuzz_saved "$name") $extra \
    >"$work/$name.log" 2>&1)
  # The sound wrapper's known inputs once more with leaks on: the suppressions of what
  # libvorbisfile itself drops (tests/support/lsan.supp) must hold for them.
  if [ "$name" = audio ]; then
    mkdir -p "$work/$name-leaks"
    # shellcheck disable=SC2046
    (cd "$work/$name-leaks" && ASAN_OPTIONS=detect_leaks=1 \
      LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp" "$fuzz_build/fuzz_$name" \
      -runs=0 "$work/$name-leaks" "$fuzz_build/seeds/$name" $(fuzz_saved "$name") $extra \
      >>"$work/$name.log" 2>&1)
  fi
}

# A few targets at a time; each is mostly one core.
jobs="${FUZZ_JOBS:-4}"
pids=()
names=()
failed=0
for name in "${fuzz_targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
  run_one "$name" &
  pids+=($!)
  names+=("$name")
done
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz regression: ${names[$i]} ok"
  else
    echo "fuzz regression: ${names[$i]} FAILED" >&2
    tail -40 "$work/${names[$i]}.log" >&2
    failed=1
  fi
done
echo "fuzz regression: ${#names[@]} targets in $(( $(date +%s) - start )) s"
exit $failed
