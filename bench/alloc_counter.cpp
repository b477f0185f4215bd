/*
 * Defines malloc and its relatives so that the process's own calls land here: each adds one to a
 * shared counter, then forwards to the glibc entry point behind it. allocationCount reads the
 * running total, so a caller takes one reading before a stretch of work and one after, and
 * subtracts.
 */
#include "alloc_counter.h"

#include <cerrno>
#include <cstddef>

// glibc's own entry points, so the counting versions below can forward to them
// without dlsym (which itself allocates).
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *block, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void *__libc_valloc(size_t size);
void *__libc_pvalloc(size_t size);
}

namespace {

long allocations = 0;

// Rasterizer threads allocate too.
void count() {
    // Relaxed order is enough: only the total matters, and no other data is published through it.
    __atomic_add_fetch(&allocations, 1, __ATOMIC_RELAXED);
}

} // namespace

long allocationCount() {
    return __atomic_load_n(&allocations, __ATOMIC_RELAXED);
}

extern "C" {

void *malloc(size_t size) noexcept {
    count();
    return __libc_malloc(size);
}

void *calloc(size_t count_, size_t size) noexcept {
    count();
    return __libc_calloc(count_, size);
}

void *realloc(void *block, size_t size) noexcept {
    count();
    return __libc_realloc(block, size);
}

void *memalign(size_t alignment, size_t size) noexcept {
    count();
    return __libc_memalign(alignment, size);
}

void *aligned_alloc(size_t alignment, size_t size) noexcept {
    count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void **result, size_t alignment, size_t size) noexcept {
    count();
    // With 8-byte pointers, 4 fails the first test and 24 the second (24 & 23 is 16). On either
    // error *result stays untouched.
    if (alignment % sizeof(void *) != 0 || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    void *block = __libc_memalign(alignment, size);
    if (block == nullptr) {
        return ENOMEM;
    }
    *result = block;
    return 0;
}

void *valloc(size_t size) noexcept {
    count();
    return __libc_valloc(size);
}

void *pvalloc(size_t size) noexcept {
    count();
    return __libc_pvalloc(size);
}
}
