// The reader process can do nothing but what reading a file from standard input, allocating memory
// and writing the result to standard output need: no new privileges, and a seccomp filter that
// ends the process at any other system call.
#pragma once

// Installs both for the rest of the process's life; false when the system refuses (the caller then
// does not read at all).
bool SandkastenBetreten();
