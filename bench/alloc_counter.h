// Counts every heap allocation made in the process (malloc and its relatives,
// which operator new also goes through), by interposing on glibc's allocator.
#ifndef BENCH_ALLOC_COUNTER_H
#define BENCH_ALLOC_COUNTER_H

long allocationCount();

#endif
