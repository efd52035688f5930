#include "tabellenleser/sandkasten.h"

#include <sys/prctl.h>

#include <seccomp.h>

bool SandkastenBetreten() {
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
  scmp_filter_ctx filter = seccomp_init(SCMP_ACT_KILL_PROCESS);
  if (!filter) return false;
  // Reading, writing and ending; memory; the waits and signal returns the C library and the
  // threads' locks make by themselves.
  const int erlaubt[] = {SCMP_SYS(read),          SCMP_SYS(write),  SCMP_SYS(writev),       SCMP_SYS(exit),           SCMP_SYS(exit_group),
                         SCMP_SYS(brk),           SCMP_SYS(mmap),   SCMP_SYS(munmap),       SCMP_SYS(mremap),         SCMP_SYS(madvise),
                         SCMP_SYS(mprotect),      SCMP_SYS(futex),  SCMP_SYS(rt_sigreturn), SCMP_SYS(rt_sigprocmask), SCMP_SYS(sigaltstack),
                         SCMP_SYS(clock_gettime), SCMP_SYS(getpid), SCMP_SYS(gettid),       SCMP_SYS(sched_yield)};
  bool ok = true;
  for (int aufruf : erlaubt) ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, aufruf, 0) == 0;
  ok = ok && seccomp_load(filter) == 0;
  seccomp_release(filter);
  return ok;
}
