#pragma once
// The files a run writes (--journal, --screenshot, --audio-log, --audio-out)
// are checked before the run starts, so a slip of the keyboard never costs
// the player something: a path that is one of the profile's own files (by
// device and inode, so a link or a second name counts too) is refused, and
// so is one that holds something other than an earlier file of its kind (a
// journal, an audio log, a WAV file; a screenshot may replace anything), and
// two options naming one file. An empty file or an old one of its kind may be
// overwritten; that is what rerunning a command does.
#include <string>

#include "Options.h"

// False with a one-line reason when a file the run would write must not be written; profileFolder is the profile's.
bool checkOutputFiles(const Options& options, const std::string& profileFolder, std::string& error);
