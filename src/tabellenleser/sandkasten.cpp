#include "tabellenleser/sandkasten.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <initializer_list>

#include <seccomp.h>

namespace {
// Closes every descriptor above standard error the process inherited (files, sockets, pipes of the
// program that started it), so that nothing but its own input and output is left to it.
bool FremdeSchliessen() {
  if (::close_range(3, ~0U, 0) == 0) return true;
  // Kernels before 5.9: each descriptor up to the process's limit.
  rlimit grenze{};
  if (getrlimit(RLIMIT_NOFILE, &grenze) != 0) return false;
  const rlim_t bis = grenze.rlim_cur == RLIM_INFINITY || grenze.rlim_cur > (1u << 20) ? (1u << 20) : grenze.rlim_cur;
  for (rlim_t fd = 3; fd < bis; ++fd) ::close(static_cast<int>(fd));
  return true;
}
}  // namespace

bool SandkastenBetreten() {
  if (!FremdeSchliessen()) return false;
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
  scmp_filter_ctx filter = seccomp_init(SCMP_ACT_KILL_PROCESS);
  if (!filter) return false;
  // Ending; memory; the waits and signal returns the C library and the threads' locks make by
  // themselves.
  const int erlaubt[] = {SCMP_SYS(exit),           SCMP_SYS(exit_group),  SCMP_SYS(brk),           SCMP_SYS(mmap),   SCMP_SYS(munmap),
                         SCMP_SYS(mremap),         SCMP_SYS(madvise),     SCMP_SYS(mprotect),      SCMP_SYS(futex),  SCMP_SYS(rt_sigreturn),
                         SCMP_SYS(rt_sigprocmask), SCMP_SYS(sigaltstack), SCMP_SYS(clock_gettime), SCMP_SYS(getpid), SCMP_SYS(gettid),
                         SCMP_SYS(sched_yield)};
  bool ok = true;
  for (int aufruf : erlaubt) ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, aufruf, 0) == 0;
  // Reading only the file on standard input; writing only the result and the sanitizers' reports.
  ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(read), 1, SCMP_A0(SCMP_CMP_EQ, 0)) == 0;
  for (int aufruf : {SCMP_SYS(write), SCMP_SYS(writev)})
    for (scmp_datum_t fd : {1, 2}) ok = ok && seccomp_rule_add(filter, SCMP_ACT_ALLOW, aufruf, 1, SCMP_A0(SCMP_CMP_EQ, fd)) == 0;
  ok = ok && seccomp_load(filter) == 0;
  seccomp_release(filter);
  return ok;
}
