# Splits a callgrind profile's instructions (Ir) by where they ran.
#   awk -v frames=N -v exe=/absolute/path/of/program -f callgrind_split.awk callgrind.out
# Prints "group<TAB>instructions per frame" lines: the totals per group of
# objects (self cost), then "calls:NAME" lines with the inclusive cost per
# frame of each of the program's own functions on the frame path, and the heap
# allocations the program's own code asks for directly.
function named(text, table,    id, rest) {
    # "(12) name" defines id 12, "(12)" refers back to it, "name" stands alone.
    if (match(text, /^\([0-9]+\)/)) {
        id = substr(text, 2, RLENGTH - 2)
        rest = substr(text, RLENGTH + 1)
        sub(/^ /, "", rest)
        if (rest != "") {
            table[id] = rest
        }
        return table[id]
    }
    return text
}
function group(object) {
    if (object == exe) return "program's own code"
    if (object ~ /frame_counter/) return "frame counter (measurement)"
    if (object ~ /libglut/) return "GLUT (freeglut)"
    if (object ~ /dri\/|libGL|libglapi|libgallium|libLLVM/ || object == "???")
        return "GL (Mesa llvmpipe, incl. its JIT code)"
    if (object ~ /libX|libxcb|libxshmfence/) return "X libraries"
    if (object ~ /libc\.so|libm\.so|libgcc|ld-linux|libstdc|libpthread/)
        return "C/C++ runtime"
    return "other: " object
}
BEGIN {
    # The demo's and the bare program's functions that the frame path calls.
    own = "^((\\(anonymous namespace\\)::)?(displayScene|animate|display|idle)|view[A-Z])"
}
/^ob=/ { object = named(substr($0, 4), objects); next }
/^cob=/ { named(substr($0, 5), objects); next }
/^fn=/ { function_ = named(substr($0, 4), functions); next }
/^cfn=/ { callee = named(substr($0, 5), functions); next }
/^calls=/ {
    inCall = 1
    # Heap allocations made directly by the program's own code.
    if (object == exe && callee ~ /^(malloc|calloc|realloc|memalign|posix_memalign|aligned_alloc|valloc|operator new)/)
        ownAllocations += substr($1, 7)
    next
}
/^[0-9+*-]/ {
    if (inCall) {
        inCall = 0
        if (callee ~ own) inclusive[callee] += $2
        next
    }
    self[group(object)] += $2
    total += $2
}
END {
    for (g in self) printf "%s\t%.1f\n", g, self[g] / frames
    printf "total\t%.1f\n", total / frames
    printf "allocations by own code\t%.1f\n", ownAllocations / frames
    for (f in inclusive) printf "calls:%s\t%.1f\n", f, inclusive[f] / frames
}
