#pragma once
// Runs the Debian tools (espeak-ng, sox, lame) without a shell, so spoken
// lines and paths need no quoting.

#include <string>
#include <vector>

// Runs `argv` (argv[0] looked up on PATH) with its output discarded; true when
// it exits with status 0, otherwise false with a one-line reason in `error`.
bool runProgram(const std::vector<std::string>& argv, std::string& error);
