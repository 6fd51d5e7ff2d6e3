#pragma once
// Fonts are named two ways by the game and the layouts: as a file
// ("fonts/DFPYuanW9-GB.TTF") or by a system name ("MarkerFelt", "Arial").
// System names map to a few fonts we ship; when the content tree lacks the
// shipped copy the same file from the Debian font packages is used, so a
// label always has a font to render with.
//
// A font file name may also be an alias of another file: the content ships
// one copy of each font, and the names the layouts use for the same face
// ("fonts/DFPYuanW9-GB.TTF" for the CJK font) are registered by the game at
// launch instead of being copies.
#include <string>

namespace tolvane {

class FileUtils;

// True when fontName names a file (ends in .ttf, .ttc or .otf, any case).
bool isFontFileName(const std::string& fontName);
// The path of the font file to use for fontName; "" only when no fallback font exists on the machine.
std::string resolveFontFile(FileUtils& files, const std::string& fontName);

// From now on the font file name `alias` opens `file` (resolved through the
// search paths like any file font); both must be font file names.
void setFontAlias(const std::string& alias, const std::string& file);
// Forgets every alias (tests and a relaunch start from none).
void clearFontAliases();

}  // namespace tolvane
