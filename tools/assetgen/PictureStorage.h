#pragma once
// How the generator stores a picture it drew: in the smallest file that keeps
// what the picture must keep.
//
// Every picture is encoded losslessly twice, as PNG (cairo's) and as lossless
// WebP (libwebp at a quick setting, and at its most thorough one for large
// pictures, where that pays; with the colour under clear
// pixels kept, since linear filtering mixes it into their neighbours), and
// the smaller file is kept. A soft effect (PictureLook::SoftEffect) may be
// stored as lossy WebP instead, at the lowest of a ladder of qualities whose
// picture keeps a visiblePsnrDb of at least kMinLossyPsnrDb against the
// lossless one, when that file is smaller still. The alpha channel of a lossy
// file is stored losslessly, so only colour may move, and only where the
// picture shows.
//
// The measure, visiblePsnrDb, compares premultiplied colour and alpha (what
// reaches the screen) over the pixels where either picture is not fully
// clear: an effect mostly made of clear pixels cannot hide its errors in them.
//
// Rejected: palette PNGs (lossless WebP already indexes a picture of at most
// 256 colours, and none of our flat art has that few once its edges are
// smoothed) and sheets of animation frames (frames are decoded one by one as
// they come due; a sheet decodes whole, which at the densest set is tens of
// megabytes, and the frames' differences do not pack better side by side).
#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PictureSets.h"

namespace assetgen {

// A picture's straight (not premultiplied) ARGB words, row after row: what a decoder hands out.
struct StraightPixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
};

// The straight pixels of a cairo ARGB32 surface, as cairo's PNG writer rounds them.
StraightPixels straightPixelsOf(cairo_surface_t* surface);

// The peak signal-to-noise ratio of b against a in dB, over premultiplied colour and alpha of the pixels where
// either is not fully clear; infinite when they are equal there, 0 when their sizes differ.
double visiblePsnrDb(const StraightPixels& a, const StraightPixels& b);

// A picture's file: its bytes and the extension its name takes (".png" or ".webp").
struct StoredPicture {
    std::string bytes;
    std::string extension;
    bool lossy = false;
    double psnrDb = 0;  // of a lossy file against the lossless picture
    // Which picture it is (the hash of its pixels and density): pictures of one identity are copies.
    std::string identity;
};

// Whether pictures are stored in the smallest file their look allows (the game's content) or every picture as
// PNG (cairo's, which costs no search): the lossless reference a content test measures lossy files against.
enum class Storage { Smallest, Lossless };
void setStorage(Storage storage);

// Keeps every stored file in folder by the hash of its pixels, look, density and the storage rules, and
// takes it from there when the same picture comes again (another run, another set); "" keeps none. The
// rules' version and libwebp's are in the hash, so a change of either stores anew.
void setStorageCache(const std::string& folder);
// Removes the folder's entries this run neither made nor took (after a run that drew every picture).
void pruneStorageCache();

// The file for the picture on surface; density ("" when it is the set's scale) is declared in it. Nothing
// (logged, naming what) when an encoder fails.
std::optional<StoredPicture> storePicture(cairo_surface_t* surface, tolvane::game::PictureLook look,
                                          const std::string& density, const std::string& what);

// True when bytes are a lossy WebP file.
bool isLossyWebp(const std::string& bytes);

// The straight pixels of a PNG or WebP file's bytes; nothing when they are neither or do not decode.
std::optional<StraightPixels> decodePicture(const std::string& bytes);

// A cairo ARGB32 surface (premultiplied) of the picture at path (a picture name's WebP twin when it is stored
// so), or null when it cannot be read.
cairo_surface_t* loadPictureSurface(const std::string& path);

}  // namespace assetgen
