#pragma once
// Fonts are named two ways by the game and the layouts: as a file
// ("fonts/DFPYuanW9-GB.TTF") or by a system name ("MarkerFelt", "Arial").
// System names map to a few fonts we ship; when the content tree lacks the
// shipped copy the same file from the Debian font packages is used, so a
// label always has a font to render with.
#include <string>

namespace tolvane {

class FileUtils;

// True when fontName names a file (ends in .ttf, .ttc or .otf, any case).
bool isFontFileName(const std::string& fontName);
// The path of the font file to use for fontName; "" only when no fallback font exists on the machine.
std::string resolveFontFile(FileUtils& files, const std::string& fontName);

}  // namespace tolvane
