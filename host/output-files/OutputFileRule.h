#pragma once
// The rule for the files a program writes on request (the game's --journal,
// --screenshot, --audio-log and --audio-out, the rules console's duel
// --journal), checked before any work starts so that a slip of the keyboard
// never costs the player anything:
//
// - a path that is one of the profile's own files is refused, by device and
//   inode, so a link or a second name counts too;
// - so is any file named as the profile names its files, wherever it lies,
//   even before it exists: "profile.sqlite-wal" written while a game runs
//   would be taken by SQLite for the game's own log;
// - a journal, an audio log or a WAV file is never written over a file that
//   holds something other than an earlier one of its kind. An empty file or an
//   old one of its kind may be overwritten (that is what rerunning a command
//   does), and a device or a pipe is written to, never read (/dev/stdout,
//   /dev/null); a picture may replace anything else.
//
// Both programs use this one rule; the console, which opens no profile, keeps
// off the profile a game would use by default.
#include <string>
#include <string_view>

namespace tolvane::output_files {

enum class OutputKind {
    Journal,   // one JSON line per event: only an earlier journal may be overwritten
    AudioLog,  // one JSON line per sound: only an earlier audio log
    Wav,       // a mix: only an earlier WAV file
    Other,     // a picture: only the profile's files are protected
};

// Why option must not write path, as one line ("--journal: \"p/profile.sqlite\" is the profile's own file ...");
// empty when it may. profileFolder is the profile the program plays on or would play on by default.
std::string refusal(std::string_view option, const std::string& path, const std::string& profileFolder,
                    OutputKind kind);

// True when two paths name one file: existing ones by device and inode, ones still to be made by their folders.
bool nameOneFile(const std::string& a, const std::string& b);

}  // namespace tolvane::output_files
