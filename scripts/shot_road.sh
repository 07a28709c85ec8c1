#!/usr/bin/env bash
# The road of one shot through the game's folders: from the pointer release that launches it to
# the win's flush of the record (GamePlay::StoreWin) when the shot wins, else to the end of its
# aftermath (the sim's `settle`).
#
# How: a copy of the game built in a separate build directory with -finstrument-functions, minus
# platform/ and everything outside the repository (standard library, SDL, Box2D), so only the
# game's own functions announce themselves; a small hook linked into it writes every entry and
# exit into a mapped file (it survives the sim's `crash`). addr2line maps each function to the
# folder of its source file. The trace is replayed on a shadow stack, one call tree per function
# the engine (or the sim) entered: the folder of the innermost game function is where control
# is, and each change of it inside a tree is a move (through platform/ and back is none, nor is
# the engine handing over from one tree to the next). Left out: the sim itself (app/, seen
# through) and its reads of the state (*sim_fields*, *_sim.cpp, with all they call), and every
# tree that the 30 idle frames before the release showed too (same root, same folders), so what
# is left is what the shot set going. Figures: for all trees in order, and for each distinct
# tree once; a move back enters a folder the same tree already visited (a return is one).
#
#   scripts/shot_road.sh --build [SRC [BUILD]]   instrumented popfield in BUILD (SRC/build-road)
#   scripts/shot_road.sh POPFIELD [pop|win|LEVEL [SIM]]
#     pop (default): a shot that pops a group and drops what hung from it (tests/scenarios/clearing)
#     win: a last shot that wins (tests/scenarios/goals, level 4)
#     LEVEL: a shipped level, the shot at the cell ROAD_CELL ("1 3"), or the last shot of SIM,
#     a sim script that ends with `settle` (and `until Win` for a winning shot)
# ROAD_ARGS passes more options to `popfield sim`; ROAD_SRC names the source tree of a build
# directory outside it.
# Needs g++, python3 and addr2line (binutils). A maintainer's tool: not run by CI.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)

hook_source() {
    cat <<'HOOK'
// Records each instrumented function's entry and exit into the file named by POPFIELD_ROAD_OUT.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>
#define NOI __attribute__((no_instrument_function))
static uint32_t* events;
static uint64_t* count;
static uintptr_t base;
static const uint64_t kMax = (1ull << 28) - 4;  // 1 GiB of events, sparse
NOI __attribute__((constructor)) static void road_open(void) {
    const char* out = getenv("POPFIELD_ROAD_OUT");
    if (!out) return;
    int fd = open(out, O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ftruncate(fd, (off_t)((kMax + 4) * 4)) != 0) return;
    void* m = mmap(0, (size_t)((kMax + 4) * 4), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (m == MAP_FAILED) return;
    Dl_info info;
    if (!dladdr((void*)&road_open, &info)) return;
    base = (uintptr_t)info.dli_fbase;
    count = (uint64_t*)m;
    events = (uint32_t*)m + 4;
}
NOI static void road_put(uint32_t e) {
    if (!events || *count >= kMax) return;
    events[*count] = e;
    ++*count;
}
NOI void __cyg_profile_func_enter(void* fn, void* site) {
    (void)site;
    road_put((uint32_t)((uintptr_t)fn - base));
}
NOI void __cyg_profile_func_exit(void* fn, void* site) {
    (void)site;
    road_put((uint32_t)((uintptr_t)fn - base) | 0x80000000u);
}
HOOK
}

if [[ ${1:-} == --build ]]; then
    src=$(cd "${2:-$here/..}" && pwd)
    build=${3:-$src/build-road}
    mkdir -p "$build"
    hook_source >"$build/road_hook.c"
    gcc -O2 -fPIC -c "$build/road_hook.c" -o "$build/road_hook.o"
    flags="-g1 -finstrument-functions -finstrument-functions-exclude-file-list=/platform/,/usr/,/_deps/"
    cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOPFIELD_WERROR=OFF \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="$build/road_hook.o -ldl" \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
    cmake --build "$build" -j"${ROAD_JOBS:-4}" --target popfield
    echo "$build/app/popfield"
    exit 0
fi

bin=${1:?usage: scripts/shot_road.sh POPFIELD [pop|win|LEVEL [SIM]] | --build [SRC [BUILD]]}
level=${2:-pop}
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
nm "$bin" | grep -c " T __cyg_profile_func_enter$" >/dev/null ||
    { echo "$bin has no road hook: build one with scripts/shot_road.sh --build" >&2; exit 2; }
src=${ROAD_SRC:-$(git -C "$(dirname "$bin")" rev-parse --show-toplevel)}
tmp=/dev/shm; [[ -d $tmp && -w $tmp ]] || tmp=/tmp  # the trace is written page by page: memory is quicker
work=$(mktemp -d "$tmp/shot_road.XXXXXX")
trap 'rm -rf "$work"' EXIT
args=()
case $level in
pop)  # three blue pop, the two red balls that hung from them fall
    args=(--level 1 --levels-dir "$src/tests/scenarios/clearing/levels")
    printf 'until PreTutorial 3\ntap PreTutorial\nready\nshoot-cell 1 3\nsettle\n' >"$work/shot.sim" ;;
win)  # the last move frees the sixth top cell
    args=(--level 4 --levels-dir "$src/tests/scenarios/goals/levels")
    printf 'until PreTutorial 5\ntap PreTutorial\nshoot-cell 0 1\nsettle\nshoot-cell 1 7\nsettle 10\nuntil Win 3\n' \
        >"$work/shot.sim" ;;
*)
    args=(--level "$level")
    if [[ -n ${3:-} ]]; then
        cp "$3" "$work/shot.sim"
    else
        printf 'until PreTutorial 3\ntap PreTutorial\nready\nshoot-cell %s\nsettle\n' \
            "${ROAD_CELL:-1 3}" >"$work/shot.sim"
    fi ;;
esac
echo crash >>"$work/shot.sim"
# The inner shell reports the kill that `crash` is, into sim.out.
# shellcheck disable=SC2086
POPFIELD_ROAD_OUT=$work/trace SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    sh -c '"$@"; :' sh "$bin" sim "${args[@]}" ${ROAD_ARGS:-} "$work/shot.sim" >"$work/sim.out" 2>&1
nm -C "$bin" >"$work/symbols"
python3 - "$bin" "$src" "$work" <<'PY'
import array, collections, os, re, subprocess, sys
binary, src, work = sys.argv[1], sys.argv[2].rstrip("/") + "/", sys.argv[3]
with open(work + "/trace", "rb") as trace:
    count = int.from_bytes(trace.read(16)[:8], "little")
    ev = array.array("I")
    ev.frombytes(trace.read(4 * count))
if not count:
    sys.exit("no trace: did the sim run? " + open(work + "/sim.out").read()[-2000:])

# The markers, by name: the launch, the win's store, and the controller's frame.
pie = open(binary, "rb").read(18)[16] == 3  # ELF type DYN
base = 0 if pie else 0x400000
marks = collections.defaultdict(set)
for line in open(work + "/symbols"):
    parts = line.rstrip("\n").split(" ", 2)
    if len(parts) < 3 or parts[1] not in "tTwW":
        continue
    name = parts[2]
    for key, pat in (("swish", r"(\(anonymous namespace\)::)?PlaySwish\(\)"),
                     ("trylaunch", r"ball::TryLaunch\(\)"),
                     ("storewin", r"GamePlay::StoreWin\(\)"),
                     ("frame", r"mainscript::Update\(\)")):
        if re.fullmatch(pat, name):
            marks[key].add(int(parts[0], 16) - base)
for key in ("swish", "trylaunch", "storewin", "frame"):
    if not marks[key]:
        sys.exit("no function for the marker " + key + " in " + binary)

n = len(ev)
swish = max((i for i in range(n) if ev[i] in marks["swish"]), default=None)
if swish is None:
    sys.exit("the sim launched no shot:\n" + open(work + "/sim.out").read()[-2000:])
start = max(i for i in range(swish) if ev[i] in marks["trylaunch"])
stop = next((i for i in range(start, n) if ev[i] & 0x7FFFFFFF in marks["storewin"]
             and ev[i] & 0x80000000), n - 1)
frames = [i for i in range(start) if ev[i] in marks["frame"]]
idle_from = frames[-30] if len(frames) >= 30 else 0

# Function -> folder of its source file.
offsets = sorted({e & 0x7FFFFFFF for e in ev[idle_from:stop + 1]})
out = subprocess.run(["addr2line", "-f", "-C", "-e", binary] + ["%x" % (o + base) for o in offsets],
                     capture_output=True, text=True, check=True).stdout.split("\n")
name, folder = {}, {}
for k, o in enumerate(offsets):
    name[o] = out[2 * k]
    path = os.path.normpath(out[2 * k + 1].split(":")[0])
    rel = path[len(src):] if path.startswith(src) else path
    folder[o] = rel.split("/")[0] if "/" in rel else "?" + rel
    if rel.startswith("app/"):
        folder[o] = "(app)"  # the sim driving the game: seen through, like platform/
    elif re.search(r"sim_fields|_sim\.", rel):
        folder[o] = "(sim)"  # the sim's reads of the state: left out with all they call

def trees(lo, hi):
    """Call trees of game functions entered from the engine (or the sim), in order."""
    stack, cur, insim = [], None, 0
    for i in range(lo, hi + 1):
        e = ev[i]
        o = e & 0x7FFFFFFF
        f = folder[o]
        if f == "(app)":
            continue
        if not e & 0x80000000:
            if not stack:
                cur = [o, [], collections.Counter()]
            elif not insim and f != "(sim)" and folder[stack[-1]] != f:
                cur[2][folder[stack[-1]] + " -> " + f] += 1
            stack.append(o)
            insim += f == "(sim)"
            if not insim and (not cur[1] or cur[1][-1] != f):
                cur[1].append(f)
        else:
            if o in stack:
                while True:
                    top = stack.pop()
                    insim -= folder[top] == "(sim)"
                    if top == o:
                        break
            if stack and not insim and cur[1] and cur[1][-1] != folder[stack[-1]]:
                cur[1].append(folder[stack[-1]])
            if not stack and cur:
                if folder[cur[0]] != "(sim)":
                    yield cur
                cur = None

idle = {(r, tuple(road)) for r, road, _ in trees(idle_from, start - 1)}
kept, calls = [], collections.Counter()
for r, seg, edges in trees(start, stop):
    if seg and (r, tuple(seg)) not in idle:
        kept.append((r, seg))
        calls.update(edges)

def figures(trees):
    moves = back = 0
    entries = collections.Counter()
    for _, seg in trees:
        moves += len(seg) - 1
        back += sum(1 for i, f in enumerate(seg) if f in seg[:i])
        entries.update(seg)
    return "%d moves, %d back into a folder already visited; entries: %s" % (
        moves, back, ", ".join("%s %d" % e for e in sorted(entries.items(), key=lambda e: (-e[1], e[0]))))

folded = []  # consecutive equal call trees as one, with a count
for r, seg in kept:
    if folded and folded[-1][0] == r and folded[-1][1] == seg:
        folded[-1][2] += 1
    else:
        folded.append([r, seg, 1])
short = lambda r: re.sub(r"\(.*", "", name[r]).replace("(anonymous namespace)::", "")
print("shot traced from %s to %s" % (name[ev[start]], "the win's store (%s)" % name[ev[stop] & 0x7FFFFFFF]
                                       if stop < n - 1 else "the shot's end"))
print("road, one call tree a line (entered from the engine; N x: that many times in a row):")
for r, seg, times in folded:
    print("  %s%s: %s" % ("%d x " % times if times > 1 else "", short(r), " -> ".join(seg)))
print("road:", " | ".join(("(%s) x %d" if t > 1 else "%s") % ((" -> ".join(s), t) if t > 1 else " -> ".join(s))
                          for _, s, t in folded))
print("all call trees (%d):" % len(kept), figures(kept))
distinct = list({(r, tuple(s)): (r, s) for r, s in kept}.values())
print("distinct call trees (%d):" % len(distinct), figures(distinct))
print("calls from folder to folder:", ", ".join("%s %d" % c for c in sorted(calls.items())))
PY
