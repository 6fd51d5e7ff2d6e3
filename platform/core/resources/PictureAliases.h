#pragma once
// Pictures of one set that are byte for byte another picture of the same set
// (the rest pose that opens every gesture, a frame held for a beat) are
// shipped once. The set keeps a short list, kPictureAliasesFile at the set's
// root, that names each such picture and its original; the file lookup opens
// the original for the listed name, so callers still ask by the name they
// always used and the texture cache, keyed by the file it opened, makes one
// texture for both.
//
// A list holds one line per name, "NAME<TAB>ORIGINAL", both relative to the
// set's root ("animation/woman/CP1.png\tanimation/woman/BC1.png"), sorted by
// name; lines starting with '#' and blank lines are comments. A list belongs
// to its set alone: a name listed in the 3x set says nothing about the 1x set.
//
// Rejected: links in the tree (the install and some archivers copy them back
// into files) and one list for all sets (a name's twin can differ per set).
#include <map>
#include <string>
#include <vector>

namespace tolvane {

// File name of a set's list, at the set's root.
inline constexpr const char* kPictureAliasesFile = "picture-aliases.txt";

// Listed names and their originals, relative to the set's root.
using PictureAliases = std::map<std::string, std::string>;

// The entries of a list's text; each malformed line (no tab, an empty side, a
// name that leaves the tree, a name listed twice) is skipped and described in *faults.
PictureAliases parsePictureAliases(const std::string& text, std::vector<std::string>* faults);

// The text of the list of aliases in the set of scale, in the format parsePictureAliases reads. The
// comment at its top names the set, so the lists of sets with the same copies are not copies themselves.
std::string formatPictureAliases(const PictureAliases& aliases, int scale);

}  // namespace tolvane
