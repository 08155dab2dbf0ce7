#ifndef TESTS_SUPPORT_PROCESSTHREADS_H
#define TESTS_SUPPORT_PROCESSTHREADS_H

// The number of threads this process runs now, or -1 where it is unknown.
int processThreadCount();

#endif // TESTS_SUPPORT_PROCESSTHREADS_H
